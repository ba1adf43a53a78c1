// One TrueType font drawing labels: white text on transparent, broken into
// lines and aligned by the labels' layout rules, sized in points of one
// pixel each as the desktop's text library sizes them.
#pragma once

#include "engine_backend/PixelSource.hpp"

#include <stb_truetype.h>

#include <string>
#include <string_view>

namespace engine_stb::detail {

class TrueTypeText {
public:
    // False when the bytes are no font stb can read.
    bool load(std::string bytes);
    bool render(const engine::TextRequest& request, engine_backend::RgbaImage& image) const;

private:
    struct Metrics {
        float scale = 0;
        int ascent = 0;
        int height = 0;   // ascent to descent
        int lineSkip = 0; // from one baseline to the next
    };

    Metrics metrics(int pointSize) const;
    int measure(std::string_view text, const Metrics& m) const;
    void drawLine(std::string_view line, float x, int baseline, const Metrics& m,
                  engine_backend::RgbaImage& image) const;

    std::string m_bytes;
    stbtt_fontinfo m_font{};
};

} // namespace engine_stb::detail

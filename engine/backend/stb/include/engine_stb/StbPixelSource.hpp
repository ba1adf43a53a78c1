// Pictures and texts as RGBA pixels through the stb decoders: pictures from
// PNG and JPEG files under the engine's size cap, read from the header
// before decoding, and text from one TrueType font file laid out by the
// labels' rules.
#pragma once

#include "engine_backend/PixelSource.hpp"

#include <memory>
#include <string>

namespace engine_stb {

namespace detail {
class TrueTypeText;
}

// The picture in the file's bytes; false, with the reason as a clause in
// why, when there is none or it is too large.
bool decodePicture(const std::string& bytes, engine_backend::RgbaImage& image, std::string& why);

class StbPixelSource final : public engine_backend::PixelSource {
public:
    // Every text is drawn with the font in fontFile, whatever family a label
    // names; it is read at the first text. Without it texts draw nothing
    // (logged once).
    explicit StbPixelSource(std::string fontFile);
    ~StbPixelSource() override;

    bool loadPicture(const std::string& path, engine_backend::RgbaImage& image, std::string& why) override;
    bool renderText(const engine::TextRequest& request, engine_backend::RgbaImage& image) override;

private:
    std::string m_fontFile;
    std::unique_ptr<detail::TrueTypeText> m_font;
    bool m_fontTried = false;
};

} // namespace engine_stb

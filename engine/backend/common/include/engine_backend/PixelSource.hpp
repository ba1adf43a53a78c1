// Pictures and texts as plain RGBA pixels, for render devices that upload
// pixels themselves (the GLES 2 one) and get them from decoders of their
// choice.
#pragma once

#include "engine/RenderDevice.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace engine_backend {

// RGBA bytes, rows from the top; colours not multiplied by alpha.
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    // Out-of-range pixels read as transparent black.
    engine::Color4B pixel(int x, int y) const;
};

class PixelSource {
public:
    virtual ~PixelSource() = default;
    // False, with the reason as a clause ("it is missing", "it claims ...")
    // in why, when the file gives no picture.
    virtual bool loadPicture(const std::string& path, RgbaImage& image, std::string& why) = 0;
    // White text on transparent, laid into the request's box when it has
    // one. False (logged) when no text can be drawn.
    virtual bool renderText(const engine::TextRequest& request, RgbaImage& image) = 0;
};

} // namespace engine_backend

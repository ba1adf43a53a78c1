/*
 * Looks up single pixels in a tightly packed RGBA buffer.
 */
#include "engine_backend/PixelSource.hpp"

namespace engine_backend {

engine::Color4B RgbaImage::pixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width || y >= height)
        return {};
    // Pixel (1, 2) of a picture 10 wide starts at byte (2 * 10 + 1) * 4 = 84.
    const std::uint8_t* p = &rgba[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4];
    return {p[0], p[1], p[2], p[3]};
}

} // namespace engine_backend

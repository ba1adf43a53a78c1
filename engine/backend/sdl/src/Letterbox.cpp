/*
 * Fits the design's frame into a window, centred and in proportion, and maps window pixels back
 * into it. The y axis is turned over, and points in the bars land on the nearest edge.
 */
#include "engine_sdl/Letterbox.hpp"

#include "engine_sdl/SdlRenderDevice.hpp"

#include <algorithm>
#include <cmath>

namespace engine_sdl {

PixelBox designBox(int width, int height)
{
    if (width <= 0 || height <= 0)
        return {};
    // The tighter side decides: a window of 2 * kWidth by kHeight gets scale 1 and bars kWidth / 2
    // wide.
    const double scale = std::min(double(width) / SdlRenderDevice::kWidth, double(height) / SdlRenderDevice::kHeight);
    const int boxWidth = std::clamp(int(std::lround(SdlRenderDevice::kWidth * scale)), 1, width);
    const int boxHeight = std::clamp(int(std::lround(SdlRenderDevice::kHeight * scale)), 1, height);
    return {(width - boxWidth) / 2, (height - boxHeight) / 2, boxWidth, boxHeight};
}

engine::Vec2 windowToDesign(engine::Vec2 pixel, engine::Size windowSize)
{
    const PixelBox box = designBox(int(windowSize.width), int(windowSize.height));
    if (box.width <= 0)
        return {};
    const float width = SdlRenderDevice::kWidth;
    const float height = SdlRenderDevice::kHeight;
    const float x = (pixel.x - float(box.x)) * width / float(box.width);
    const float y = height - (pixel.y - float(box.y)) * height / float(box.height);
    return {std::clamp(x, 0.0f, width), std::clamp(y, 0.0f, height)};
}

} // namespace engine_sdl

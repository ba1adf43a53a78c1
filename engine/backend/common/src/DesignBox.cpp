/*
 * Scales the design surface by the tighter of the two side ratios and centres it. The way back
 * recomputes the same box for each point, so the two functions share no state.
 */
#include "engine_backend/DesignBox.hpp"

#include <algorithm>
#include <cmath>

namespace engine_backend {

PixelBox designBox(int width, int height)
{
    if (width <= 0 || height <= 0)
        return {};
    // A 1000 x 800 target gives ratios 2.08 and 1, so the box is 480 x 800 at x = 260.
    const double scale = std::min(double(width) / kDesignWidth, double(height) / kDesignHeight);
    const int boxWidth = std::clamp(int(std::lround(kDesignWidth * scale)), 1, width);
    const int boxHeight = std::clamp(int(std::lround(kDesignHeight * scale)), 1, height);
    return {(width - boxWidth) / 2, (height - boxHeight) / 2, boxWidth, boxHeight};
}

engine::Vec2 windowToDesign(engine::Vec2 pixel, engine::Size windowSize)
{
    const PixelBox box = designBox(int(windowSize.width), int(windowSize.height));
    // An empty window gives (0, 0) here, before the box's sides are divided by.
    if (box.width <= 0)
        return {};
    const float width = kDesignWidth;
    const float height = kDesignHeight;
    const float x = (pixel.x - float(box.x)) * width / float(box.width);
    // In a 960 x 1600 window pixel y 400 becomes 800 - 400 * 800 / 1600 = 600.
    const float y = height - (pixel.y - float(box.y)) * height / float(box.height);
    return {std::clamp(x, 0.0f, width), std::clamp(y, 0.0f, height)};
}

} // namespace engine_backend

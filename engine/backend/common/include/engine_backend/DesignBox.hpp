// Where the 480 x 800 design surface stands in a target of any shape (a
// window, a canvas): as large as fits, its 3:5 shape kept, centred, with
// black bars filling the rest. Every device draws through it and the mouse
// and touches map back through it, so a click lands on what was drawn under
// it.
#pragma once

#include "engine/Geometry.hpp"

namespace engine_backend {

constexpr int kDesignWidth = 480;
constexpr int kDesignHeight = 800;

// A box in target pixels, origin top left.
struct PixelBox {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    constexpr bool operator==(const PixelBox&) const = default;
};

// The design surface's box in a target of width x height pixels; empty for
// an empty target.
PixelBox designBox(int width, int height);

// Target pixels (origin top left) to design points (y up) through the
// surface's box. A point on a bar lands on the surface's nearest edge.
engine::Vec2 windowToDesign(engine::Vec2 pixel, engine::Size windowSize);

} // namespace engine_backend

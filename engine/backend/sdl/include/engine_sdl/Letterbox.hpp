// Where the 480 x 800 design surface stands in a window of any shape: as
// large as fits, its 3:5 shape kept, centred, with black bars filling the
// rest. Drawing and the mouse both go through it, so a click lands on what
// was drawn under it.
#pragma once

#include "engine/Geometry.hpp"

namespace engine_sdl {

// A box in window pixels, origin top left.
struct PixelBox {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// The design surface's box in a window of width x height pixels; empty for
// an empty window.
PixelBox designBox(int width, int height);

// Window pixels (origin top left) to design points (y up) through the
// surface's box. A point on a bar lands on the surface's nearest edge.
engine::Vec2 windowToDesign(engine::Vec2 pixel, engine::Size windowSize);

} // namespace engine_sdl

// How a node's quad lands on a y-down target of design pixels: either as
// one rotated, scaled and possibly mirrored copy of the texture (the fast
// path), or, when the transform skews the quad, as four free corners. Every
// render device places quads this way, so they all show the same pixels.
#pragma once

#include "engine/Geometry.hpp"

#include <array>

namespace engine_backend {

struct CopyPlacement {
    // The unrotated destination rectangle on the target, y down.
    float x = 0, y = 0, width = 0, height = 0;
    // Clockwise degrees about the rectangle's centre.
    double angle = 0;
    bool flipX = false;
    bool flipY = false;
};

enum class QuadFit { Copy, Geometry, Empty };

// Fits the quad (0,0)-(width,height) under m (to design space) onto a target of the
// given height. flipX/flipY mirror the texture inside the quad. Fills
// placement only for QuadFit::Copy.
QuadFit fitCopy(const engine::Affine& m, float width, float height, bool flipX, bool flipY, float targetHeight,
                CopyPlacement& placement);

// The quad's corners on the target, y down, in the order top left, top
// right, bottom right, bottom left of the texture as it is shown.
std::array<engine::Vec2, 4> targetCorners(const engine::Affine& m, float width, float height, float targetHeight);

} // namespace engine_backend

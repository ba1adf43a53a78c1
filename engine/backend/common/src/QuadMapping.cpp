#include "engine_backend/QuadMapping.hpp"

#include <cmath>

namespace engine_backend {

namespace {

engine::Vec2 toTarget(const engine::Affine& toDesign, engine::Vec2 local, float targetHeight)
{
    const engine::Vec2 design = toDesign.apply(local);
    return {design.x, targetHeight - design.y};
}

} // namespace

QuadFit fitCopy(const engine::Affine& m, float width, float height, bool flipX, bool flipY, float targetHeight,
                CopyPlacement& placement)
{
    // On the y-down target the texture's x axis runs along (a, -b) and its
    // y axis (downwards in the picture) along (-c, d), each times the quad
    // side. A copy can show them only while they stay perpendicular.
    const float lenX = std::hypot(m.a, m.b);
    const float lenY = std::hypot(m.c, m.d);
    const float drawnWidth = std::fabs(width) * lenX;
    const float drawnHeight = std::fabs(height) * lenY;
    if (drawnWidth < 1e-4f || drawnHeight < 1e-4f)
        return QuadFit::Empty;
    const float skew = std::fabs(m.a * m.c + m.b * m.d);
    if (skew > 1e-4f * lenX * lenY)
        return QuadFit::Geometry;

    // A mirrored transform is a rotation followed by mirroring the
    // picture's y axis; it combines with the quad's own mirroring.
    const bool mirrored = (m.a * m.d - m.b * m.c) * width * height < 0;
    const float signX = width < 0 ? -1.0f : 1.0f;
    const engine::Vec2 centre = toTarget(m, {width / 2, height / 2}, targetHeight);
    // Every edge lands on a whole pixel, rounded the same way wherever it
    // lies: SDL cuts a rectangle's parts towards zero one by one, so quads
    // meeting at a fractional edge above the target's top would otherwise
    // both cover the row at the edge (a bright line under additive blending).
    const auto snap = [](float v) { return std::floor(v + 0.5f); };
    const float left = snap(centre.x - drawnWidth / 2);
    const float top = snap(centre.y - drawnHeight / 2);
    placement.x = left;
    placement.y = top;
    placement.width = snap(centre.x + drawnWidth / 2) - left;
    placement.height = snap(centre.y + drawnHeight / 2) - top;
    placement.angle = std::atan2(-m.b * signX, m.a * signX) * 180.0 / 3.14159265358979323846;
    placement.flipX = flipX;
    placement.flipY = flipY != mirrored;
    return QuadFit::Copy;
}

std::array<engine::Vec2, 4> targetCorners(const engine::Affine& m, float width, float height, float targetHeight)
{
    return {toTarget(m, {0, height}, targetHeight), toTarget(m, {width, height}, targetHeight),
            toTarget(m, {width, 0}, targetHeight), toTarget(m, {0, 0}, targetHeight)};
}

} // namespace engine_backend

// Plain value types of design space: points, sizes, rectangles, colours and
// the 2D affine transform that maps a node's space into its parent's.
#pragma once

#include <cstdint>

namespace engine {

struct Vec2 {
    float x = 0;
    float y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(float ax, float ay) : x(ax), y(ay) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr bool operator==(const Vec2&) const = default;
};
using Point = Vec2;

struct Size {
    float width = 0;
    float height = 0;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr bool operator==(const Size&) const = default;
};

struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr float minX() const { return origin.x; }
    constexpr float maxX() const { return origin.x + size.width; }
    constexpr float minY() const { return origin.y; }
    constexpr float maxY() const { return origin.y + size.height; }
    // Edges count as inside.
    constexpr bool containsPoint(Vec2 p) const
    {
        return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY();
    }
    // Two rectangles overlap unless one lies strictly beside the other, so
    // rectangles that only touch overlap.
    constexpr bool intersectsRect(const Rect& o) const
    {
        return !(maxX() < o.minX() || o.maxX() < minX() || maxY() < o.minY() || o.maxY() < minY());
    }
    constexpr bool operator==(const Rect&) const = default;
};

struct Color3B {
    std::uint8_t r = 255, g = 255, b = 255;
    constexpr bool operator==(const Color3B&) const = default;
};

struct Color4B {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    constexpr bool operator==(const Color4B&) const = default;
};

// x' = a x + c y + tx,  y' = b x + d y + ty
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static constexpr Affine identity() { return {}; }
    constexpr Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // (this * o): apply o first, then this.
    constexpr Affine operator*(const Affine& o) const
    {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    Affine inverted() const;
    constexpr bool operator==(const Affine&) const = default;
};

} // namespace engine

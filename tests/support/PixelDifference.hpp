// How far two pictures of one size are apart, the measure the renderer
// comparisons judge by: per pixel the largest of the colour channels'
// differences.
#pragma once

#include "engine/Geometry.hpp"

#include <algorithm>
#include <cstdlib>

namespace cbtest {

// Pixels further apart than this count as far: a picture moved or missing
// there, not a rounding.
inline constexpr int kFarLevels = 24;

struct PixelDifference {
    int most = 0;        // levels apart at the pixel furthest apart
    double farShare = 0; // of the pixels, those more than kFarLevels apart
    double mean = 0;     // levels apart per pixel
};

// Both pictures have width, height and pixel(x, y); each(x, y, levels) is
// told every pixel's difference.
template <class A, class B, class Each>
PixelDifference pixelDifference(const A& a, const B& b, Each&& each)
{
    int far = 0;
    int most = 0;
    double total = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            const engine::Color4B p = a.pixel(x, y);
            const engine::Color4B q = b.pixel(x, y);
            const int d = std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
            total += d;
            far += d > kFarLevels ? 1 : 0;
            most = std::max(most, d);
            each(x, y, d);
        }
    const double pixels = double(a.width) * a.height;
    return {most, far / pixels, total / pixels};
}

template <class A, class B>
PixelDifference pixelDifference(const A& a, const B& b)
{
    return pixelDifference(a, b, [](int, int, int) {});
}

} // namespace cbtest

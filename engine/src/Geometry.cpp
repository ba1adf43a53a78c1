#include "engine/Geometry.hpp"

namespace engine {

Affine Affine::inverted() const
{
    const float det = a * d - b * c;
    // A node scaled to zero has no inverse; the identity keeps the numbers
    // finite for callers that convert points through it.
    if (det == 0)
        return identity();
    const float inv = 1.0f / det;
    Affine r;
    r.a = d * inv;
    r.b = -b * inv;
    r.c = -c * inv;
    r.d = a * inv;
    r.tx = (c * ty - d * tx) * inv;
    r.ty = (b * tx - a * ty) * inv;
    return r;
}

} // namespace engine

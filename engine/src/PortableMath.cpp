#include "engine/PortableMath.hpp"

#include <cmath>
#include <cstdint>
#include <limits>

// A fused multiply-add rounds once where the written expression rounds
// twice; letting the compiler fuse would make the bits depend on the target.
// The build compiles this file with contraction off; clang also takes the
// pragma.
#ifdef __clang__
#pragma STDC FP_CONTRACT OFF
#endif

namespace engine::portable {

namespace {

// pi/2 in three parts of 33 bits and the rest: k times each of the first
// two is exact for the k that reduce angles up to about a million radians.
constexpr double kHalfPi1 = 1.5707963267341256;
constexpr double kHalfPi2 = 6.077100506303966e-11;
constexpr double kHalfPi3 = 2.0222662487959506e-21;
constexpr double kTwoOverPi = 0.6366197723675814;
// Each angle as the double nearest it plus what that leaves out.
constexpr double kHalfPiHi = 1.5707963267948966;
constexpr double kHalfPiLo = 6.123233995736766e-17;
constexpr double kQuarterPiHi = 0.7853981633974483;
constexpr double kQuarterPiLo = 3.061616997868383e-17;
constexpr double kPiHi = 3.141592653589793;
constexpr double kPiLo = 1.2246467991473532e-16;
constexpr double kTanThreeEighthsPi = 2.414213562373095;
constexpr double kTanEighthPi = 0.41421356237309503;

bool isNan(double x)
{
    return x != x;
}

// sin r on |r| <= pi/4: the series to r^19, whose next term is below
// 1e-19 of r there.
double sinKernel(double r)
{
    const double z = r * r;
    double sum = 0;
    for (int n = 19; n >= 3; n -= 2)
        sum = z / double(n * (n - 1)) * (1.0 - sum);
    return r - r * sum;
}

// cos r on |r| <= pi/4: the series to r^18.
double cosKernel(double r)
{
    const double z = r * r;
    double sum = 0;
    for (int n = 18; n >= 2; n -= 2)
        sum = z / double(n * (n - 1)) * (1.0 - sum);
    return 1.0 - sum;
}

// atan t on |t| <= tan(pi/8): the series to t^43, whose next term is below
// 1e-17 of t there.
double atanKernel(double t)
{
    const double z = t * t;
    double sum = 0;
    for (int n = 43; n >= 3; n -= 2)
        sum = z * (1.0 / double(n) - sum);
    return t - t * sum;
}

// The angle reduced into [-pi/4, pi/4] and which quarter turn it was in.
double reduce(double x, int& quarter)
{
    const double k = std::floor(x * kTwoOverPi + 0.5);
    quarter = int(std::int64_t(std::fmod(k, 4.0)) & 3);
    return ((x - k * kHalfPi1) - k * kHalfPi2) - k * kHalfPi3;
}

double atanOfPositive(double a)
{
    if (a > kTanThreeEighthsPi)
        return kHalfPiHi - (atanKernel(1.0 / a) - kHalfPiLo);
    if (a > kTanEighthPi)
        return kQuarterPiHi + (atanKernel((a - 1.0) / (a + 1.0)) + kQuarterPiLo);
    return atanKernel(a);
}

// sin of the angle reduced to r in the given quarter turn.
double sinInQuarter(double r, int quarter)
{
    switch (quarter & 3) {
    case 0: return sinKernel(r);
    case 1: return cosKernel(r);
    case 2: return -sinKernel(r);
    default: return -cosKernel(r);
    }
}

} // namespace

double sin(double radians)
{
    if (isNan(radians) || std::isinf(radians))
        return std::numeric_limits<double>::quiet_NaN();
    int quarter = 0;
    const double r = reduce(radians, quarter);
    return sinInQuarter(r, quarter);
}

// cos x is sin(x + pi/2): the same reduced angle a quarter turn on.
double cos(double radians)
{
    if (isNan(radians) || std::isinf(radians))
        return std::numeric_limits<double>::quiet_NaN();
    int quarter = 0;
    const double r = reduce(radians, quarter);
    return sinInQuarter(r, quarter + 1);
}

double atan(double x)
{
    if (isNan(x))
        return x;
    if (std::isinf(x))
        return x > 0 ? kHalfPiHi : -kHalfPiHi;
    const double a = atanOfPositive(std::fabs(x));
    return std::signbit(x) ? -a : a;
}

double atan2(double y, double x)
{
    if (isNan(x) || isNan(y))
        return std::numeric_limits<double>::quiet_NaN();
    const bool negativeY = std::signbit(y);
    const auto withSignOfY = [negativeY](double angle) { return negativeY ? -angle : angle; };
    if (y == 0)
        return withSignOfY(std::signbit(x) ? kPiHi : 0.0);
    if (x == 0)
        return withSignOfY(kHalfPiHi);
    if (std::isinf(x)) {
        if (std::isinf(y))
            return withSignOfY(x > 0 ? kQuarterPiHi : 3 * kQuarterPiHi);
        return withSignOfY(x > 0 ? 0.0 : kPiHi);
    }
    if (std::isinf(y))
        return withSignOfY(kHalfPiHi);
    const double ratio = std::fabs(y / x);
    const double a = std::isinf(ratio) ? kHalfPiHi : atanOfPositive(ratio);
    return withSignOfY(x > 0 ? a : kPiHi - (a - kPiLo));
}

double hypot(double x, double y)
{
    if (std::isinf(x) || std::isinf(y))
        return std::numeric_limits<double>::infinity();
    if (isNan(x) || isNan(y))
        return std::numeric_limits<double>::quiet_NaN();
    double big = std::fabs(x);
    double small = std::fabs(y);
    if (small > big)
        std::swap(big, small);
    if (big == 0)
        return 0;
    // Powers of two scale exactly, so the squares neither overflow nor
    // lose their digits below the smallest normal number. (Beside a larger
    // side, a side whose square underflows adds nothing.)
    double scale = 1;
    if (big > 0x1p500) {
        scale = 0x1p600;
        big *= 0x1p-600;
        small *= 0x1p-600;
    } else if (big < 0x1p-450) {
        scale = 0x1p-600;
        big *= 0x1p600;
        small *= 0x1p600;
    }
    return std::sqrt(big * big + small * small) * scale;
}

} // namespace engine::portable

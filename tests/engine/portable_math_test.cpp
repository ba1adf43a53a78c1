/*
 * Compares the engine's own sin, cos, atan, atan2 and hypot with the system library, then pins
 * their exact bits. Random samples bound the error in units of the last place, and a table of
 * special values covers zeros, infinities, NaN and extreme sizes. The last test folds results into
 * one digest, so a change in a single bit shows. All random inputs come from a generator with a
 * fixed seed, which makes a failure repeatable.
 */
#include "engine/PortableMath.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

namespace {

namespace portable = engine::portable;

// How many doubles lie between a and b.
std::int64_t ulpsApart(double a, double b)
{
    // Zero and minus zero compare equal, so they count as no distance at all.
    if (a == b)
        return 0;
    // Read as integers, positive doubles are already in order, but negative ones run backwards.
    // Subtracting from the minimum turns them round: minus zero becomes 0 and the smallest
    // negative number -1, so neighbours are always 1 apart.
    const auto ordered = [](double v) {
        const auto bits = std::bit_cast<std::int64_t>(v);
        return bits < 0 ? std::numeric_limits<std::int64_t>::min() - bits : bits;
    };
    const std::int64_t d = ordered(a) - ordered(b);
    return d < 0 ? -d : d;
}

// Inputs drawn the same way on every machine: the generator is defined bit
// for bit by the standard, and the doubles are made from its integers.
std::vector<double> samples(double low, double high, int count)
{
    std::mt19937_64 generator(20);
    std::vector<double> values;
    // Shifting by 11 leaves 53 bits, which a double holds exactly. Scaled by 2 to the power -53
    // they give a value from 0 up to but not including 1, which is then stretched to the range.
    for (int i = 0; i < count; ++i)
        values.push_back(low + (high - low) * (double(generator() >> 11) * 0x1p-53));
    return values;
}

TEST(PortableMath, StaysWithinAnUlpOrTwoOfTheSystemLibrary)
{
    struct Range {
        const char* name;
        double low, high;
        std::int64_t allowed;
    };
    const Range ranges[] = {{"game angles", -8, 8, 1}, {"many turns", -1e4, 1e4, 2}, {"small", -1e-3, 1e-3, 1}};
    for (const Range& range : ranges) {
        SCOPED_TRACE(range.name);
        // Only the worst distance is kept, so a bad function gives one failure per range instead
        // of thousands.
        std::int64_t worstSin = 0, worstCos = 0, worstAtan = 0;
        for (const double x : samples(range.low, range.high, 100000)) {
            worstSin = std::max(worstSin, ulpsApart(portable::sin(x), std::sin(x)));
            worstCos = std::max(worstCos, ulpsApart(portable::cos(x), std::cos(x)));
            worstAtan = std::max(worstAtan, ulpsApart(portable::atan(x), std::atan(x)));
        }
        EXPECT_LE(worstSin, range.allowed);
        EXPECT_LE(worstCos, range.allowed);
        EXPECT_LE(worstAtan, range.allowed);
    }
    const std::vector<double> xs = samples(-1000, 1000, 50000);
    const std::vector<double> ys = samples(-3, 3, 50000);
    std::int64_t worstAtan2 = 0, worstHypot = 0;
    // Dividing x by 300 brings it to about 3.3 either way, close to the range of y, so the angles
    // spread over all quadrants. hypot gets the undivided x and so sees sides of very different
    // length.
    for (std::size_t i = 0; i < xs.size(); ++i) {
        worstAtan2 =
            std::max(worstAtan2, ulpsApart(portable::atan2(ys[i], xs[i] / 300), std::atan2(ys[i], xs[i] / 300)));
        worstHypot = std::max(worstHypot, ulpsApart(portable::hypot(xs[i], ys[i]), std::hypot(xs[i], ys[i])));
    }
    EXPECT_LE(worstAtan2, 2);
    EXPECT_LE(worstHypot, 1);
}

TEST(PortableMath, TreatsTheSpecialValuesAsTheCLibraryDoes)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double values[] = {0.0, -0.0, 1.0, -1.0, inf, -inf, nan, 1e300, -1e-300, 0x1p-1074};
    for (const double x : values) {
        SCOPED_TRACE(x);
        // NaN never equals itself, so it's matched separately. An infinity must match exactly; a
        // finite result may be 2 steps off.
        const auto same = [](double ours, double theirs) {
            return (std::isnan(ours) && std::isnan(theirs)) ||
                   (ours == theirs && std::signbit(ours) == std::signbit(theirs)) ||
                   (std::isfinite(theirs) && ulpsApart(ours, theirs) <= 2);
        };
        // Leaves out sine and cosine of 1e300, but still checks them for infinities and NaN.
        if (std::fabs(x) < 1e6 || !std::isfinite(x)) {
            EXPECT_TRUE(same(portable::sin(x), std::sin(x))) << portable::sin(x);
            EXPECT_TRUE(same(portable::cos(x), std::cos(x))) << portable::cos(x);
        }
        EXPECT_TRUE(same(portable::atan(x), std::atan(x))) << portable::atan(x);
        for (const double y : values) {
            EXPECT_TRUE(same(portable::atan2(y, x), std::atan2(y, x))) << "y " << y;
            EXPECT_TRUE(same(portable::hypot(x, y), std::hypot(x, y))) << "y " << y;
        }
    }
    // Squaring 1e300 overflows although the result, about 1.4e300, fits. Squaring 3e-310 gives 0
    // although the result is 5e-310. Both need scaling before the squares.
    EXPECT_EQ(portable::hypot(1e300, 1e300), std::hypot(1e300, 1e300));
    EXPECT_EQ(portable::hypot(3e-310, 4e-310), std::hypot(3e-310, 4e-310));
}

// The same inputs give the same bits on every machine: this digest of the
// results is the one the browser's smoke page prints (tests/web/smoke.mjs
// compares them). A change to the maths changes it on purpose only.
TEST(PortableMath, GivesTheBitsTheBrowserGives)
{
    std::mt19937_64 generator(20);
    std::uint64_t digest = 1469598103934665603ull;
    // Each value's bits are mixed in and multiplied on, so the digest depends on the order as
    // well. The calls below, and x being drawn before y, must keep their order.
    const auto mix = [&digest](double v) { digest = (digest ^ std::bit_cast<std::uint64_t>(v)) * 1099511628211ull; };
    for (int i = 0; i < 100000; ++i) {
        // Gives values from -10 up to 10.
        const double x = (double(generator() >> 11) * 0x1p-53 - 0.5) * 20;
        const double y = (double(generator() >> 11) * 0x1p-53 - 0.5) * 20;
        mix(portable::sin(x));
        mix(portable::cos(x));
        mix(portable::atan(x));
        mix(portable::atan2(y, x));
        mix(portable::hypot(x, y));
    }
    EXPECT_EQ(digest, 0x02e95b860784a069u);
}

} // namespace

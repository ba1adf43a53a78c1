// Small helpers every screen shares: the millisecond clock and random
// fractions.
#pragma once

#include <cstdint>

class UtilTool {
public:
    UtilTool() = delete;

    // Wall-clock milliseconds in 32-bit arithmetic: the value wraps, so only
    // differences of two readings mean anything.
    static std::int32_t millisecondNow();
    // lrand48() / 2^31 in single precision: in [0, 1], and 1 in rare cases.
    static float randomFraction();
};

// Milliseconds from one clock reading to a later one. The clock wraps, so
// the difference is taken modulo 2^32, as 32-bit signed arithmetic gives it.
inline std::int32_t millisecondsBetween(std::int32_t earlier, std::int32_t later)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(later) - static_cast<std::uint32_t>(earlier));
}

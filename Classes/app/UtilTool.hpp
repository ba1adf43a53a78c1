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

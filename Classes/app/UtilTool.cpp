/*
 * Reads the engine's clock as wrapping milliseconds and scales lrand48 draws to fractions.
 */
#include "app/UtilTool.hpp"

#include "engine/Clock.hpp"
#include "engine/Director.hpp"

#include <cstdlib>

std::int32_t UtilTool::millisecondNow()
{
    std::int64_t seconds = 0;
    std::int64_t micros = 0;
    engine::Director::instance().clock().timeOfDay(seconds, micros);
    // Unsigned arithmetic gives the 32-bit wrap-around without overflow.
    const auto wrapped = static_cast<std::uint32_t>(seconds) * 1000u + static_cast<std::uint32_t>(micros / 1000);
    return static_cast<std::int32_t>(wrapped);
}

float UtilTool::randomFraction()
{
    // Draws from 2147483584 up round to 2^31 as a float, which gives exactly 1.
    return static_cast<float>(lrand48()) / 2147483648.0f;
}

// printf-style formatting into a string, for names made from numbers
// ("enemy_s_0%d_%d.png", "current_levels%d") and log lines alike.
#pragma once

#include <cstdarg>
#include <string>

namespace engine {

[[gnu::format(printf, 1, 2)]] std::string formatText(const char* format, ...);

std::string formatTextList(const char* format, va_list args);

} // namespace engine

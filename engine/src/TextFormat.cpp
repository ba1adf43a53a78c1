/*
 * Formats printf-style arguments into a string of exactly the needed length, measuring first and
 * writing second.
 */
#include "engine/TextFormat.hpp"

#include <cstdio>

namespace engine {

std::string formatText(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string text = formatTextList(format, args);
    va_end(args);
    return text;
}

std::string formatTextList(const char* format, va_list args)
{
    va_list copy;
    // Measuring uses up an argument list, so it works on a copy and leaves args for the write.
    va_copy(copy, args);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (length <= 0)
        return {};
    std::string text(std::size_t(length), '\0');
    std::vsnprintf(text.data(), text.size() + 1, format, args);
    return text;
}

} // namespace engine

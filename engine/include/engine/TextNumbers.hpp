// The one way a number is read from a whole text that someone gave us: a
// scenario script, an option, the settings file, a frame list, a level file
// under the checker, a dump path, a picture's text entry. One syntax
// everywhere: the whole text and nothing else (no blanks around it), an
// optional minus sign, then decimal digits; numbers may add a fraction and
// an exponent. No plus sign (no writer of ours writes one), hexadecimal,
// infinity or not-a-number.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

namespace engine {

// The whole text as an integer in [minimum, maximum], or nothing.
std::optional<std::int64_t> readInteger(std::string_view text, std::int64_t minimum, std::int64_t maximum);

// The whole text as an integer that fits T, or nothing.
template <class T>
std::optional<T> readInteger(std::string_view text)
{
    static_assert(std::numeric_limits<T>::is_integer && sizeof(T) <= sizeof(std::int64_t));
    const std::int64_t maximum = std::numeric_limits<T>::max() > std::numeric_limits<std::int64_t>::max()
                                     ? std::numeric_limits<std::int64_t>::max()
                                     : std::int64_t(std::numeric_limits<T>::max());
    const auto value = readInteger(text, std::int64_t(std::numeric_limits<T>::min()), maximum);
    if (!value)
        return std::nullopt;
    return T(*value);
}

// The whole text as a finite number, or nothing.
std::optional<double> readNumber(std::string_view text);

} // namespace engine

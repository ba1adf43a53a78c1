#include "engine/TextNumbers.hpp"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace engine {

namespace {

bool isDigit(char c)
{
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// Skips a run of digits at pos and says how many there were.
std::size_t skipDigits(std::string_view text, std::size_t& pos)
{
    const std::size_t start = pos;
    while (pos < text.size() && isDigit(text[pos]))
        ++pos;
    return pos - start;
}

bool hasSign(std::string_view text)
{
    return !text.empty() && text[0] == '-';
}

// Decimal syntax only: [-] digits [. digits] [e [sign] digits], with
// digits on at least one side of the point. strtod alone would also take
// blanks, hexadecimal and the names of infinity.
bool isDecimalNumber(std::string_view text)
{
    std::size_t pos = hasSign(text) ? 1 : 0;
    std::size_t digits = skipDigits(text, pos);
    if (pos < text.size() && text[pos] == '.') {
        ++pos;
        digits += skipDigits(text, pos);
    }
    if (digits == 0)
        return false;
    if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
        ++pos;
        if (pos < text.size() && (text[pos] == '-' || text[pos] == '+'))
            ++pos;
        if (skipDigits(text, pos) == 0)
            return false;
    }
    return pos == text.size();
}

} // namespace

std::optional<std::int64_t> readInteger(std::string_view text, std::int64_t minimum, std::int64_t maximum)
{
    // from_chars alone would take a lone "-" as nothing read at all.
    const std::size_t digitsAt = hasSign(text) ? 1 : 0;
    if (text.size() <= digitsAt || !isDigit(text[digitsAt]))
        return std::nullopt;
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < minimum || value > maximum)
        return std::nullopt;
    return value;
}

std::optional<double> readNumber(std::string_view text)
{
    if (!isDecimalNumber(text))
        return std::nullopt;
    // The text is short and checked; strtod wants it ended by a NUL. The
    // engine never changes the C locale, so the point is always '.'.
    const std::string copy(text);
    const double value = std::strtod(copy.c_str(), nullptr);
    if (!std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace engine

// UTF-8 text, decoded one way for everything that reads it: the checks of
// the XML files and settings keys, the JSON writer and the font fallback.
// Strict: overlong forms, surrogates, code points above U+10FFFF and
// sequences cut short are not UTF-8.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace engine {

struct Utf8Char {
    char32_t codePoint = 0;
    // Bytes of the sequence, 1 to 4.
    std::size_t length = 0;
};

// The character whose sequence starts at text[at] (at < text.size()), or
// nothing when the bytes there are not one.
std::optional<Utf8Char> decodeUtf8(std::string_view text, std::size_t at);

bool isValidUtf8(std::string_view text);

} // namespace engine

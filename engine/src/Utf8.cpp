/*
 * Strictly decodes one UTF-8 sequence at a given offset, and validates a whole text by stepping
 * through it by each decoded length.
 */
#include "engine/Utf8.hpp"

namespace engine {

// The caller must keep `at` below text.size(), because the lead byte is read unchecked.
std::optional<Utf8Char> decodeUtf8(std::string_view text, std::size_t at)
{
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[at + k]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80)
        return Utf8Char{lead, 1};
    // The allowed range of the second byte excludes overlong forms,
    // surrogates (ED A0..BF) and code points above U+10FFFF.
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;
    char32_t code = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0F;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        // Stray continuation bytes (80..BF), C0, C1 and F5..FF cannot lead a sequence.
        return std::nullopt;
    }
    // The length test comes first, so a sequence cut short by the end of the text is refused
    // before byte(1) is read.
    if (text.size() - at < length || byte(1) < low || byte(1) > high)
        return std::nullopt;
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(k) & 0xC0) != 0x80)
            return std::nullopt;
        // E2 82 AC goes 0x2, 0x82, 0x20AC.
        code = (code << 6) | (byte(k) & 0x3F);
    }
    return Utf8Char{code, length};
}

bool isValidUtf8(std::string_view text)
{
    for (std::size_t i = 0; i < text.size();) {
        const auto next = decodeUtf8(text, i);
        if (!next)
            return false;
        // The length is at least 1, so the loop ends; an empty text is valid.
        i += next->length;
    }
    return true;
}

} // namespace engine

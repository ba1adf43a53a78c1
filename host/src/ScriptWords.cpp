/*
 * Splits, trims and checks lines of script text. Blanks between words are spaces and tabs, while
 * trimming also drops carriage returns and newlines.
 */
#include "host/ScriptWords.hpp"

#include <algorithm>

namespace host {

namespace {

constexpr std::string_view kBlanks = " \t";
constexpr std::string_view kBlanksAndLineEnds = " \t\r\n";

} // namespace

std::optional<unsigned char> controlCharacterIn(std::string_view line, bool inDataBlock)
{
    for (const char c : line) {
        const auto byte = static_cast<unsigned char>(c);
        // A tab passes everywhere, a carriage return just in data blocks. Comparing the unsigned
        // byte lets bytes from 0x80 up, as in UTF-8 text, through.
        if ((byte < 0x20 && c != '\t' && !(inDataBlock && c == '\r')) || byte == 0x7F)
            return byte;
    }
    return std::nullopt;
}

std::vector<std::string> splitWords(std::string_view line)
{
    std::vector<std::string> words;
    std::size_t start = line.find_first_not_of(kBlanks);
    while (start != std::string_view::npos) {
        // The last word has no blank after it, and min turns that npos into the line's length.
        const std::size_t end = std::min(line.find_first_of(kBlanks, start), line.size());
        words.emplace_back(line.substr(start, end - start));
        start = line.find_first_not_of(kBlanks, end);
    }
    return words;
}

std::string trimLine(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(kBlanksAndLineEnds);
    if (first == std::string_view::npos)
        return {};
    const std::size_t last = text.find_last_not_of(kBlanksAndLineEnds);
    return std::string(text.substr(first, last - first + 1));
}

} // namespace host

/*
 * Breaks text greedily: each pass measures how many characters fit, scans that far for a line
 * break or the last blank, stores the line and drops it from the front. Steps go by decoded
 * character, so a valid multi-byte one is not split.
 */
#include "engine_backend/TextLayout.hpp"

#include "engine/Utf8.hpp"

namespace engine_backend {

namespace {

bool isBlank(char32_t c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// One character's bytes: a byte that is not UTF-8 stands alone.
std::size_t charLength(std::string_view text, std::size_t at)
{
    const auto character = engine::decodeUtf8(text, at);
    return character ? character->length : 1;
}

// How many characters from the start fit within width (at least one).
std::size_t charactersThatFit(std::string_view text, int width, const MeasureText& measure)
{
    // Each step measures the whole prefix, so widths need not be the sum of single characters.
    std::size_t count = 0;
    for (std::size_t at = 0; at < text.size();) {
        at += charLength(text, at);
        if (measure(text.substr(0, at)) > width)
            break;
        ++count;
    }
    // With 0 the count in breakLines would never match, and a line starting with a too wide
    // character would run on to the next line break or the end.
    return count > 0 ? count : 1;
}

} // namespace

std::vector<std::string> breakLines(std::string_view text, int wrapWidth, const MeasureText& measure)
{
    std::vector<std::string> lines;
    while (!text.empty()) {
        // Without wrapping the byte count serves as the limit: there are never more characters
        // than bytes.
        const std::size_t fit = wrapWidth > 0 ? charactersThatFit(text, wrapWidth, measure) : text.size();
        std::size_t at = 0;
        std::size_t afterBlank = 0;
        std::size_t end = text.size();
        bool hardBreak = false;
        for (std::size_t count = 0; at < text.size();) {
            const char c = text[at];
            at += charLength(text, at);
            ++count;
            // A lone "\r" breaks the line too; one followed by "\n" is left for the "\n" to
            // handle.
            if (c == '\n' || (c == '\r' && (at >= text.size() || text[at] != '\n'))) {
                end = at - 1;
                // "\r\n" is one line break.
                if (c == '\n' && end > 0 && text[end - 1] == '\r')
                    --end;
                hardBreak = true;
                break;
            }
            if (wrapWidth > 0 && isBlank(char32_t(c)))
                afterBlank = at;
            if (count == fit) {
                end = at;
                break;
            }
        }
        std::size_t next = hardBreak ? at : end;
        // With room for 4 characters, "ab cd ef" stops after "c" and goes back to the blank: "ab
        // ", "cd ", "ef". A rest that fits whole is not cut back.
        if (!hardBreak && end < text.size() && afterBlank > 0) {
            end = afterBlank;
            next = afterBlank;
        }
        lines.push_back(std::string(text.substr(0, end)));
        text.remove_prefix(std::min(next, text.size()));
    }
    // Empty text still gives one empty line, while a line break at the very end adds none: "a\n"
    // is just "a".
    if (lines.empty())
        lines.emplace_back();
    return lines;
}

// A span longer than its box starts before it when centred or right-aligned: 14 in 10, centred,
// gives -2.
int alignSpan(int outer, int inner, engine::TextAlignment alignment)
{
    switch (alignment) {
    case engine::TextAlignment::Left: return 0;
    case engine::TextAlignment::Center: return (outer - inner) / 2;
    case engine::TextAlignment::Right: return outer - inner;
    }
    return 0;
}

int alignSpan(int outer, int inner, engine::VerticalAlignment alignment)
{
    switch (alignment) {
    case engine::VerticalAlignment::Top: return 0;
    case engine::VerticalAlignment::Center: return (outer - inner) / 2;
    case engine::VerticalAlignment::Bottom: return outer - inner;
    }
    return 0;
}

} // namespace engine_backend

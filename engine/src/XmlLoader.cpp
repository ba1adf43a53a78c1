#include "engine/XmlLoader.hpp"

#include "engine/FileUtils.hpp"
#include "engine/Log.hpp"
#include "engine/Utf8.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

namespace engine {

namespace {

constexpr const char* kTag = "Xml";

// The blanks allowed inside tags; the reader takes them all as blanks too.
// (It also takes \v, \f and, in UTF-8, byte-order marks as blanks: those
// are refused inside tags.)
bool isTagBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool isAsciiLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isHexDigit(char c)
{
    return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool isNameStart(char c)
{
    return isAsciiLetter(c) || c == '_';
}

bool isNameChar(char c)
{
    return isNameStart(c) || isDigit(c) || c == '-' || c == '.' || c == ':';
}

// The number of the line byte `at` is on.
std::size_t lineOf(std::string_view text, std::size_t at)
{
    return std::size_t(std::count(text.begin(), text.begin() + std::ptrdiff_t(std::min(at, text.size())), '\n')) + 1;
}

// Said of a text that stops before it is complete; the reader names no line
// for what it finds missing at the very end.
std::string endsEarly(std::string_view text)
{
    const std::size_t last = text.empty() ? 1 : lineOf(text, text.size() - 1);
    return "the file ends at line " + std::to_string(last) + " before it is complete";
}

// Finds how deep elements nest, and refuses everything it cannot follow.
//
// Sound by construction: the text is taken apart into pieces whose end the
// reader finds exactly where this scan finds it. Text runs to the next '<';
// a comment to the first "-->", CDATA to the first "]]>", other "<!" and
// "<?" markup to the first '>'; an element's start tag is an ASCII name,
// then name="value" pairs, then '>' or "/>"; an end tag is "</", a name,
// blanks and '>'; a quoted value runs to the next quote of its kind. The
// reader skips more than one byte at a time only for a character reference
// ("&#x41;", which it lets run to the next ';' wherever that is) and for a
// UTF-8 sequence, so references must be complete ("&#" digits ";" or "&#x"
// hex digits ";") and the text valid UTF-8 (checked before). The reader's
// <?xml declaration reads quoted values only for some attribute names, so
// its values may hold no blanks, quotes or angle brackets. Anything else
// after a '<' (a blank, a byte-order mark, a non-ASCII name, a '<' inside a
// tag) is refused. Within what is accepted, the reader opens an element
// exactly where the scan counts one and at every end tag closes one or
// stops with an error, so it never nests deeper than the scan counts.
class DepthScanner {
public:
    DepthScanner(std::string_view text, int maxDepth) : m_text(text), m_maxDepth(maxDepth) {}

    // The reason for a refusal, or empty.
    std::string run()
    {
        std::size_t i = 0;
        while (i < m_text.size() && m_refusal.empty()) {
            if (m_text[i] == '<')
                markup(i);
            else
                text(i, '<');
        }
        return m_refusal;
    }

private:
    char at(std::size_t i) const { return i < m_text.size() ? m_text[i] : '\0'; }

    bool startsWith(std::size_t i, std::string_view prefix) const
    {
        return m_text.substr(std::min(i, m_text.size())).starts_with(prefix);
    }

    bool startsWithNoCase(std::size_t i, std::string_view prefix) const
    {
        for (std::size_t k = 0; k < prefix.size(); ++k) {
            const char c = at(i + k);
            const char lower = (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
            if (lower != prefix[k])
                return false;
        }
        return true;
    }

    // what went wrong, at the line of byte `at`; when the scan ran out of
    // text (reached byte `stopped`), the file was cut short, and the line
    // it ends on says more.
    void refuse(const std::string& what, std::size_t at, std::size_t stopped)
    {
        if (!m_refusal.empty())
            return;
        if (stopped >= m_text.size())
            m_refusal = what + ": " + endsEarly(m_text);
        else
            m_refusal = what + " at line " + std::to_string(lineOf(m_text, at));
    }

    // Text up to the byte `end` (not included) or the end of the text.
    void text(std::size_t& i, char end)
    {
        while (i < m_text.size() && m_text[i] != end && m_refusal.empty()) {
            if (m_text[i] == '&' && at(i + 1) == '#')
                reference(i);
            else
                ++i;
        }
    }

    void reference(std::size_t& i)
    {
        const bool hex = at(i + 2) == 'x';
        std::size_t j = i + (hex ? 3 : 2);
        const std::size_t digits = j;
        while (hex ? isHexDigit(at(j)) : isDigit(at(j)))
            ++j;
        if (j == digits || at(j) != ';')
            return refuse("incomplete character reference", i, j);
        i = j + 1;
    }

    // Skips to just past the first `end` found from `from`.
    void skipPast(std::size_t& i, std::size_t from, std::string_view end, const char* what)
    {
        const std::size_t found = m_text.find(end, from);
        if (found == std::string_view::npos)
            return refuse(std::string(what) + " without its end", i, m_text.size());
        i = found + end.size();
    }

    void skipBlanks(std::size_t& i) const
    {
        while (isTagBlank(at(i)))
            ++i;
    }

    // An ASCII name; false (refused) when there is none at i.
    bool name(std::size_t& i, const char* where)
    {
        if (!isNameStart(at(i))) {
            refuse(std::string("no name ") + where, i, i);
            return false;
        }
        while (isNameChar(at(i)))
            ++i;
        return true;
    }

    void markup(std::size_t& i)
    {
        if (startsWith(i, "<!--"))
            return skipPast(i, i + 4, "-->", "comment");
        if (startsWith(i, "<![CDATA["))
            return skipPast(i, i + 9, "]]>", "CDATA section");
        if (startsWithNoCase(i, "<?xml"))
            return declaration(i);
        if (at(i + 1) == '!' || at(i + 1) == '?')
            return skipPast(i, i + 1, ">", "markup");
        if (at(i + 1) == '/')
            return endTag(i);
        startTag(i);
    }

    void endTag(std::size_t& i)
    {
        const std::size_t start = i;
        i += 2;
        if (!name(i, "in an end tag"))
            return;
        skipBlanks(i);
        if (at(i) != '>')
            return refuse("end tag not closed by '>'", start, i);
        if (m_depth == 0)
            return refuse("end tag without an element", start, start);
        --m_depth;
        ++i;
    }

    void startTag(std::size_t& i)
    {
        const std::size_t start = i;
        ++i;
        if (!name(i, "after '<'"))
            return;
        // A self-closing element counts as a level too.
        if (m_depth + 1 > m_maxDepth)
            return refuse("elements nested deeper than " + std::to_string(m_maxDepth) + " levels", start, start);
        while (m_refusal.empty()) {
            const std::size_t beforeBlanks = i;
            skipBlanks(i);
            if (at(i) == '/' && at(i + 1) == '>') {
                i += 2;
                return;
            }
            if (at(i) == '>') {
                ++i;
                ++m_depth;
                return;
            }
            if (i == beforeBlanks)
                return refuse("tag not closed by '>' or \"/>\"", start, i);
            attribute(i);
        }
    }

    // name, blanks, '=', blanks, a quoted value.
    void attribute(std::size_t& i)
    {
        if (!name(i, "for an attribute"))
            return;
        skipBlanks(i);
        if (at(i) != '=')
            return refuse("attribute without '='", i, i);
        ++i;
        skipBlanks(i);
        const char quote = at(i);
        if (quote != '"' && quote != '\'')
            return refuse("attribute value not in quotes", i, i);
        const std::size_t open = i++;
        text(i, quote);
        if (at(i) != quote)
            return refuse("attribute value without its closing quote", open, i);
        ++i;
    }

    // "<?xml", then name="value" pairs, then "?>". The reader reads the
    // values of some names as quoted text and steps over the others up to a
    // blank, so a value with no blank, quote or angle bracket in it is read
    // alike both ways.
    void declaration(std::size_t& i)
    {
        const std::size_t start = i;
        i += 5;
        while (m_refusal.empty()) {
            const std::size_t beforeBlanks = i;
            skipBlanks(i);
            if (at(i) == '?' && at(i + 1) == '>') {
                i += 2;
                return;
            }
            if (i == beforeBlanks)
                return refuse("declaration not closed by \"?>\"", start, i);
            if (!name(i, "for a declaration attribute"))
                return;
            if (at(i) != '=' || (at(i + 1) != '"' && at(i + 1) != '\''))
                return refuse("declaration attribute not written name=\"value\"", i, i);
            const char quote = at(i + 1);
            i += 2;
            while (at(i) != quote && at(i) != '\0' && !isTagBlank(at(i)) && !std::strchr("\"'<>", at(i)))
                ++i;
            if (at(i) != quote)
                return refuse("declaration value with a blank, a quote or an angle bracket", i, i);
            ++i;
        }
    }

    std::string_view m_text;
    int m_maxDepth;
    int m_depth = 0;
    std::string m_refusal;
};

// The reader keeps "\r" in text when it is handed a buffer; files read from
// disk should see plain "\n" line ends whatever system wrote them.
std::string normalizeLineEnds(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r') {
            out += text[i];
            continue;
        }
        out += '\n';
        if (i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
    }
    return out;
}

} // namespace

std::string checkXmlText(const std::string& text, const XmlLimits& limits)
{
    if (text.empty())
        return "empty";
    if (text.size() > limits.maxBytes)
        return "larger than " + std::to_string(limits.maxBytes) + " bytes";
    const std::size_t nul = text.find('\0');
    if (nul != std::string::npos)
        return "NUL byte at line " + std::to_string(lineOf(text, nul));
    if (!isValidUtf8(text))
        return "not valid UTF-8";
    return DepthScanner(text, limits.maxDepth).run();
}

std::optional<XmlDocument> parseCheckedXml(const std::string& text, std::string& problem, const XmlLimits& limits)
{
    // The check sees exactly the text the reader is given.
    const std::string normalized = normalizeLineEnds(text);
    problem = checkXmlText(normalized, limits);
    if (!problem.empty())
        return std::nullopt;
    // The check has held the nesting to its cap where the text reads; the
    // reader's own cap, above it, bounds its recursion on the way to an
    // error the check could not foresee.
    XmlRead read = readXml(normalized, 2 * limits.maxDepth);
    if (!read.document) {
        std::string error = read.error.description;
        if (!error.empty() && error.back() == '.')
            error.pop_back();
        problem = "cannot parse: " + error +
                  (read.error.row > 0
                       ? " at line " + std::to_string(read.error.row) + ", column " + std::to_string(read.error.column)
                       : ": " + endsEarly(normalized));
        return std::nullopt;
    }
    if (!read.document->rootElement()) {
        problem = "no root element: " + endsEarly(normalized);
        return std::nullopt;
    }
    return std::move(read.document);
}

XmlLoad readCheckedXml(const std::string& path, const XmlLimits& limits)
{
    XmlLoad load;
    const FileRead read = readFile(path, limits.maxBytes);
    if (!read.data) {
        load.missing = read.problem == FileRead::Problem::Missing;
        load.problem = "the file " + read.describe();
        return load;
    }
    load.document = parseCheckedXml(*read.data, load.problem, limits);
    return load;
}

std::optional<XmlDocument> loadCheckedXml(const std::string& path, const XmlLimits& limits)
{
    XmlLoad load = readCheckedXml(path, limits);
    if (!load.document)
        log(load.missing ? LogLevel::Debug : LogLevel::Warning, kTag, "refused %s: %s", path.c_str(),
            load.problem.c_str());
    return std::move(load.document);
}

} // namespace engine

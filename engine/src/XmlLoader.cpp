#include "engine/XmlLoader.hpp"

#include "engine/FileUtils.hpp"
#include "engine/Log.hpp"
#include "engine/Utf8.hpp"

#include <tinyxml.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <vector>

namespace engine {

namespace {

constexpr const char* kTag = "Xml";

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// The reader takes every byte from 0x7F up as a letter of a name.
bool isNameStart(char c)
{
    const auto u = static_cast<unsigned char>(c);
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || u == '_' || u >= 0x7F;
}

bool isNameChar(char c)
{
    return isNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == ':';
}

bool isHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Finds how deep elements nest, reading the text the way the XML reader does
// wherever the reader goes on: its rules for comments, CDATA, declarations
// and other "<!"/"<?" markup (which end at the first '>'), quoted and
// unquoted attribute values, character references (which the reader lets run
// to the next ';'), self-closing and end tags. Where the reader gives up, the
// scan stops too: nothing after that point can nest deeper in the reader.
// Whatever it cannot follow exactly it refuses, so no file nested deeper than
// the cap gets through.
class DepthScanner {
public:
    DepthScanner(std::string_view text, int maxDepth) : m_text(text), m_maxDepth(maxDepth) {}

    // The reason for a refusal, or empty.
    std::string run()
    {
        std::size_t i = startsWith(0, "\xEF\xBB\xBF") ? 3 : 0;
        while (i < m_text.size() && m_refusal.empty()) {
            const bool goesOn = at(i) == '<' ? markup(i) : text(i, '<');
            if (!goesOn)
                break;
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

    bool refuse(std::string reason)
    {
        m_refusal = std::move(reason);
        return false;
    }

    // Skips blanks inside markup. The reader also skips byte-order marks
    // there, but only in some of its encodings, so those are refused.
    bool skipSpace(std::size_t& i)
    {
        while (isSpace(at(i)))
            ++i;
        if (startsWith(i, "\xEF\xBB\xBF") || startsWith(i, "\xEF\xBF\xBE") || startsWith(i, "\xEF\xBF\xBF"))
            return refuse("byte-order mark inside markup at byte " + std::to_string(i));
        return true;
    }

    // Text up to `end`, with character references read the reader's way.
    bool text(std::size_t& i, char end)
    {
        while (i < m_text.size() && m_text[i] != end) {
            if (m_text[i] == '&') {
                if (!reference(i))
                    return false;
            } else {
                ++i;
            }
        }
        return true;
    }

    // "&#...;" runs to the next ';' wherever it is, as long as the characters
    // just before that ';' are digits back to the '#' or 'x'.
    bool reference(std::size_t& i)
    {
        if (at(i + 1) != '#' || at(i + 2) == '\0') {
            ++i;
            return true;
        }
        const bool hex = at(i + 2) == 'x';
        const std::size_t from = i + (hex ? 3 : 2);
        if (at(from) == '\0')
            return false;
        const std::size_t semicolon = m_text.find(';', from);
        if (semicolon == std::string_view::npos)
            return false;
        for (std::size_t k = semicolon - 1; m_text[k] != (hex ? 'x' : '#'); --k) {
            if (hex ? !isHexDigit(m_text[k]) : !(m_text[k] >= '0' && m_text[k] <= '9'))
                return false;
        }
        i = semicolon + 1;
        return true;
    }

    bool skipPast(std::size_t& i, std::size_t from, std::string_view end)
    {
        const std::size_t found = m_text.find(end, from);
        if (found == std::string_view::npos)
            return false;
        i = found + end.size();
        return true;
    }

    bool markup(std::size_t& i)
    {
        if (startsWith(i, "</") && !m_open.empty())
            return endTag(i);
        if (startsWithNoCase(i, "<?xml"))
            return declaration(i);
        if (startsWith(i, "<!--"))
            return skipPast(i, i + 4, "-->");
        if (startsWith(i, "<![CDATA["))
            return skipPast(i, i + 9, "]]>");
        if (isNameStart(at(i + 1)))
            return element(i);
        return skipPast(i, i + 1, ">");
    }

    bool endTag(std::size_t& i)
    {
        const std::string_view name = m_open.back();
        std::size_t j = i + 2;
        if (!startsWith(j, name))
            return false;
        j += name.size();
        if (!skipSpace(j) || at(j) != '>')
            return false;
        m_open.pop_back();
        i = j + 1;
        return true;
    }

    bool element(std::size_t& i)
    {
        std::size_t j = i + 1;
        while (isNameChar(at(j)))
            ++j;
        const std::string_view name = m_text.substr(i + 1, j - i - 1);
        if (int(m_open.size()) + 1 > m_maxDepth)
            return refuse("elements nested deeper than " + std::to_string(m_maxDepth) + " levels");
        while (true) {
            if (!skipSpace(j))
                return false;
            const char c = at(j);
            if (c == '/') {
                if (at(j + 1) != '>')
                    return false;
                i = j + 2;
                return true;
            }
            if (c == '>') {
                m_open.push_back(name);
                i = j + 1;
                return true;
            }
            if (c == '\0' || !attribute(j))
                return false;
        }
    }

    bool attribute(std::size_t& j)
    {
        if (!isNameStart(at(j)))
            return false;
        while (isNameChar(at(j)))
            ++j;
        if (!skipSpace(j) || at(j) != '=')
            return false;
        ++j;
        if (!skipSpace(j))
            return false;
        const char quote = at(j);
        if (quote == '"' || quote == '\'') {
            ++j;
            if (!text(j, quote) || j >= m_text.size())
                return false;
            ++j;
            return true;
        }
        for (char c = at(j); c != '\0' && !isSpace(c) && c != '/' && c != '>'; c = at(++j)) {
            if (c == '"' || c == '\'')
                return false;
        }
        return at(j) != '\0';
    }

    // "<?xml" ends at the first '>' outside the values of its version,
    // encoding and standalone attributes.
    bool declaration(std::size_t& i)
    {
        std::size_t j = i + 5;
        while (at(j) != '\0') {
            if (at(j) == '>') {
                i = j + 1;
                return true;
            }
            if (!skipSpace(j))
                return false;
            if (startsWithNoCase(j, "version") || startsWithNoCase(j, "encoding") || startsWithNoCase(j, "standalone")) {
                if (!attribute(j))
                    return false;
            } else {
                while (at(j) != '\0' && at(j) != '>' && !isSpace(at(j)))
                    ++j;
            }
        }
        return false;
    }

    std::string_view m_text;
    int m_maxDepth;
    std::vector<std::string_view> m_open;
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
        return "NUL byte at byte " + std::to_string(nul);
    if (!isValidUtf8(text))
        return "not valid UTF-8";
    return DepthScanner(text, limits.maxDepth).run();
}

std::unique_ptr<TiXmlDocument> loadCheckedXml(const std::string& path, const XmlLimits& limits)
{
    int error = 0;
    // One byte more than the cap is enough to know the file is too large.
    const std::size_t readLimit = limits.maxBytes == SIZE_MAX ? SIZE_MAX : limits.maxBytes + 1;
    const auto bytes = detail::readWholeFile(path, readLimit, error);
    if (!bytes) {
        const LogLevel level = error == ENOENT ? LogLevel::Debug : LogLevel::Warning;
        log(level, kTag, "cannot read %s: %s", path.c_str(), std::strerror(error));
        return nullptr;
    }
    const std::string reason = checkXmlText(*bytes, limits);
    if (!reason.empty()) {
        log(LogLevel::Warning, kTag, "refused %s: %s", path.c_str(), reason.c_str());
        return nullptr;
    }
    auto document = std::make_unique<TiXmlDocument>(path.c_str());
    const std::string text = normalizeLineEnds(*bytes);
    document->Parse(text.c_str(), nullptr, TIXML_DEFAULT_ENCODING);
    if (document->Error()) {
        log(LogLevel::Warning, kTag, "cannot parse %s: %s at line %d, column %d", path.c_str(), document->ErrorDesc(),
            document->ErrorRow(), document->ErrorCol());
        return nullptr;
    }
    if (!document->RootElement()) {
        log(LogLevel::Warning, kTag, "cannot parse %s: no root element", path.c_str());
        return nullptr;
    }
    return document;
}

} // namespace engine

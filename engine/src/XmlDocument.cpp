#include "engine/XmlDocument.hpp"

#include <algorithm>
#include <cstring>
#include <limits>

namespace engine {

namespace {

// A position in the text; kNone stands for "the reading stopped here", which
// every step passes on.
using Pos = std::size_t;
constexpr Pos kNone = std::numeric_limits<Pos>::max();

enum class Fault {
    Element,
    ElementName,
    ElementValue,
    Attributes,
    EmptyTag,
    EndTag,
    Empty,
    TooDeep,
};

const char* describe(Fault fault)
{
    switch (fault) {
    case Fault::Element: return "Error parsing Element.";
    case Fault::ElementName: return "Failed to read Element name";
    case Fault::ElementValue: return "Error reading Element value.";
    case Fault::Attributes: return "Error reading Attributes.";
    case Fault::EmptyTag: return "Error: empty tag.";
    case Fault::EndTag: return "Error reading end tag.";
    case Fault::Empty: return "Error document empty.";
    case Fault::TooDeep: return "Error: elements nested too deep.";
    }
    return "Error";
}

// Blanks as the C library's isspace sees them in the "C" locale.
bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool isAsciiLetter(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Any byte from 127 up counts as a letter: names may be in any script.
bool isNameStart(unsigned char c)
{
    return c >= 127 || isAsciiLetter(c) || c == '_';
}

bool isNameChar(unsigned char c)
{
    return isNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == ':';
}

// A reference to 0 writes a NUL; what follows it was never seen by the
// callers of the reader this one replaces, which read values as C strings.
void endAtNul(std::string& value)
{
    if (const std::size_t nul = value.find('\0'); nul != std::string::npos)
        value.resize(nul);
}

char lower(char c)
{
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

// How many bytes the UTF-8 sequence led by this byte takes (1 for a byte
// that leads none).
int sequenceLength(unsigned char lead)
{
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 1;
}

// Code points from U+200000 up are written as nothing.
void appendUtf8(std::uint64_t code, std::string& out)
{
    if (code < 0x80) {
        out += char(code);
    } else if (code < 0x800) {
        out += char(0xC0 | (code >> 6));
        out += char(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += char(0xE0 | (code >> 12));
        out += char(0x80 | ((code >> 6) & 0x3F));
        out += char(0x80 | (code & 0x3F));
    } else if (code < 0x200000) {
        out += char(0xF0 | (code >> 18));
        out += char(0x80 | ((code >> 12) & 0x3F));
        out += char(0x80 | ((code >> 6) & 0x3F));
        out += char(0x80 | (code & 0x3F));
    }
}

class Reader {
public:
    Reader(std::string_view text, int maxDepth) : m_text(text.substr(0, text.find('\0'))), m_maxDepth(maxDepth) {}

    XmlRead run()
    {
        XmlRead read;
        XmlDocument document = readDocument();
        if (m_failed)
            read.error = m_error;
        else
            read.document = std::move(document);
        return read;
    }

private:
    // Where the next node's place is counted from.
    struct Cursor {
        Pos at = 0;
        int row = 0;
        int column = 0;
    };

    char at(Pos p) const { return p < m_text.size() ? m_text[p] : '\0'; }
    unsigned char byteAt(Pos p) const { return static_cast<unsigned char>(at(p)); }
    // Reading goes on only from a position that holds a character.
    bool more(Pos p) const { return p != kNone && at(p) != '\0'; }

    bool startsWith(Pos p, std::string_view tag, bool ignoreCase = false) const
    {
        if (!more(p))
            return false;
        for (std::size_t k = 0; k < tag.size(); ++k) {
            const char c = at(p + k);
            if (c == '\0' || (ignoreCase ? lower(c) != lower(tag[k]) : c != tag[k]))
                return false;
        }
        return true;
    }

    // A zero-width mark: a byte-order mark or one of the two non-characters
    // that editors leave in its place.
    bool zeroWidthAt(Pos p) const
    {
        return byteAt(p) == 0xEF && ((byteAt(p + 1) == 0xBB && byteAt(p + 2) == 0xBF) ||
                                     (byteAt(p + 1) == 0xBF && (byteAt(p + 2) == 0xBE || byteAt(p + 2) == 0xBF)));
    }

    // Skips blanks (and, in a UTF-8 document, zero-width marks). Stops when
    // there is nothing left to read at p.
    Pos skipBlanks(Pos p) const
    {
        if (!more(p))
            return kNone;
        while (at(p) != '\0') {
            if (m_utf8 && zeroWidthAt(p))
                p += 3;
            else if (isBlank(at(p)))
                ++p;
            else
                break;
        }
        return p;
    }

    // Moves the cursor up to p (never back) and returns it.
    const Cursor& stamp(Pos p)
    {
        Pos q = m_cursor.at;
        int row = m_cursor.row;
        int column = m_cursor.column;
        while (q < p) {
            const unsigned char c = byteAt(q);
            // Past the end nothing moves.
            if (c == '\0')
                return m_cursor;
            if (c == '\r' || c == '\n') {
                ++row;
                column = 0;
                ++q;
                if (at(q) == (c == '\r' ? '\n' : '\r'))
                    ++q;
            } else if (c == '\t') {
                ++q;
                column = (column / 4 + 1) * 4;
            } else if (m_utf8) {
                const bool zeroWidth = c == 0xEF && zeroWidthAt(q);
                q += c == 0xEF ? 3 : Pos(sequenceLength(c));
                if (!zeroWidth)
                    ++column;
            } else {
                ++q;
                ++column;
            }
        }
        if (q > m_cursor.at)
            m_cursor = {q, row, column};
        return m_cursor;
    }

    template <typename Placed>
    void place(Placed& placed, Pos p)
    {
        const Cursor& cursor = stamp(p);
        placed.row = cursor.row + 1;
        placed.column = cursor.column + 1;
    }

    // Only the first fault is kept: it is the one closest to the cause.
    void fail(Fault fault, Pos p = kNone)
    {
        if (m_failed)
            return;
        m_failed = true;
        m_error.description = describe(fault);
        if (p != kNone) {
            const Cursor& cursor = stamp(p);
            m_error.row = cursor.row + 1;
            m_error.column = cursor.column + 1;
        }
    }

    // "&#65;", "&#x41;" and the five named entities; any other '&' is
    // dropped. kNone for a reference that does not stand between "&#" and
    // the next ';'.
    Pos readEntity(Pos p, std::string& out) const
    {
        if (at(p + 1) == '#' && at(p + 2) != '\0') {
            const bool hex = at(p + 2) == 'x';
            if (hex && at(p + 3) == '\0')
                return kNone;
            const Pos end = m_text.find(';', p + (hex ? 3 : 2));
            if (end == std::string_view::npos)
                return kNone;
            // Read from the ';' back, as the digits' weights wrap at 32 bits.
            std::uint64_t code = 0;
            std::uint32_t weight = 1;
            for (Pos q = end - 1; at(q) != (hex ? 'x' : '#'); --q) {
                const char c = at(q);
                std::uint32_t digit = 0;
                if (c >= '0' && c <= '9')
                    digit = std::uint32_t(c - '0');
                else if (hex && c >= 'a' && c <= 'f')
                    digit = std::uint32_t(c - 'a' + 10);
                else if (hex && c >= 'A' && c <= 'F')
                    digit = std::uint32_t(c - 'A' + 10);
                else
                    return kNone;
                code += std::uint32_t(weight * digit);
                weight *= hex ? 16 : 10;
            }
            // A document that is not UTF-8 gets the code's low byte.
            if (m_utf8)
                appendUtf8(code, out);
            else
                out += char(code);
            return end + 1;
        }
        static constexpr std::pair<std::string_view, char> kEntities[] = {
            {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
        for (const auto& [name, character] : kEntities)
            if (m_text.substr(p, name.size()) == name) {
                out += character;
                return p + name.size();
            }
        return p + 1;
    }

    // One character (a whole UTF-8 sequence in a UTF-8 document).
    Pos readChar(Pos p, std::string& out) const
    {
        const std::size_t length = m_utf8 ? std::size_t(sequenceLength(byteAt(p))) : 1;
        if (length == 1) {
            if (at(p) == '&')
                return readEntity(p, out);
            out += at(p);
            return p + 1;
        }
        for (std::size_t k = 0; k < length; ++k)
            out += at(p + k);
        return p + length;
    }

    // Characters up to endTag, which is stepped over. Trimmed text drops
    // leading and trailing blanks and turns every run of blanks inside into
    // one space. kNone when endTag is missing or nothing follows it.
    Pos readText(Pos p, std::string& out, bool trim, std::string_view endTag) const
    {
        out.clear();
        if (!trim) {
            while (more(p) && !startsWith(p, endTag))
                p = readChar(p, out);
        } else {
            bool blank = false;
            p = skipBlanks(p);
            while (more(p) && !startsWith(p, endTag)) {
                if (isBlank(at(p))) {
                    blank = true;
                    ++p;
                    continue;
                }
                if (blank) {
                    out += ' ';
                    blank = false;
                }
                p = readChar(p, out);
            }
        }
        if (more(p))
            p += endTag.size();
        return more(p) ? p : kNone;
    }

    Pos readName(Pos p, std::string& name) const
    {
        name.clear();
        if (!more(p) || !isNameStart(byteAt(p)))
            return kNone;
        const Pos start = p;
        while (isNameChar(byteAt(p)))
            ++p;
        name = m_text.substr(start, p - start);
        return p;
    }

    // name = "value", name = 'value' or, for want of quotes, name = value
    // up to a blank, '/' or '>'. Faults are reported only when report is set.
    Pos readAttribute(Pos p, XmlAttribute& attribute, bool report)
    {
        p = skipBlanks(p);
        if (!more(p))
            return kNone;
        place(attribute, p);
        const Pos nameAt = p;
        p = readName(p, attribute.name);
        if (!more(p))
            return report ? (fail(Fault::Attributes, nameAt), kNone) : kNone;
        p = skipBlanks(p);
        if (!more(p) || at(p) != '=')
            return report ? (fail(Fault::Attributes, p), kNone) : kNone;
        p = skipBlanks(p + 1);
        if (!more(p))
            return report ? (fail(Fault::Attributes, p), kNone) : kNone;
        const char quote = at(p);
        if (quote == '\'' || quote == '"')
            return readText(p + 1, attribute.value, false, std::string_view(&quote, 1));
        attribute.value.clear();
        while (more(p) && !isBlank(at(p)) && at(p) != '/' && at(p) != '>') {
            if (at(p) == '\'' || at(p) == '"')
                return report ? (fail(Fault::Attributes, p), kNone) : kNone;
            attribute.value += at(p);
            ++p;
        }
        return p;
    }

    // The kind of node that starts with the '<' at p.
    XmlNode::Kind identify(Pos p, bool& cdata) const
    {
        cdata = false;
        if (startsWith(p, "<?xml", true))
            return XmlNode::Kind::Declaration;
        if (startsWith(p, "<!--"))
            return XmlNode::Kind::Comment;
        if (startsWith(p, "<![CDATA[")) {
            cdata = true;
            return XmlNode::Kind::Text;
        }
        if (startsWith(p, "<!"))
            return XmlNode::Kind::Unknown;
        if (isNameStart(byteAt(p + 1)))
            return XmlNode::Kind::Element;
        return XmlNode::Kind::Unknown;
    }

    Pos readNode(Pos p, XmlNode& node, int depth)
    {
        bool cdata = false;
        node.kind = identify(p, cdata);
        switch (node.kind) {
        case XmlNode::Kind::Declaration: return readDeclaration(p, node);
        case XmlNode::Kind::Comment: return readComment(p, node);
        case XmlNode::Kind::Text: return readCdata(p, node);
        case XmlNode::Kind::Unknown: return readUnknown(p, node);
        case XmlNode::Kind::Element: break;
        }
        return readElement(p, node, depth + 1);
    }

    // From the '<' at p.
    Pos readElement(Pos p, XmlNode& element, int depth)
    {
        place(element, p);
        if (depth > m_maxDepth)
            return fail(Fault::TooDeep, p), kNone;
        p = skipBlanks(p + 1);
        const Pos nameAt = p;
        p = readName(p, element.value);
        if (!more(p))
            return fail(Fault::ElementName, nameAt), kNone;
        while (more(p)) {
            const Pos before = p;
            p = skipBlanks(p);
            if (!more(p))
                return fail(Fault::Attributes, before), kNone;
            if (at(p) == '/') {
                ++p;
                if (at(p) != '>')
                    return fail(Fault::EmptyTag, p), kNone;
                return p + 1;
            }
            if (at(p) == '>')
                return readContent(p + 1, element, depth);
            XmlAttribute attribute;
            const Pos attributeAt = p;
            p = readAttribute(p, attribute, true);
            if (!more(p) || element.attribute(attribute.name))
                return fail(Fault::Element, attributeAt), kNone;
            endAtNul(attribute.value);
            element.attributes.push_back(std::move(attribute));
        }
        return p;
    }

    // Children and text up to the element's end tag, then the end tag.
    Pos readContent(Pos p, XmlNode& element, int depth)
    {
        p = skipBlanks(p);
        while (more(p)) {
            if (at(p) != '<') {
                XmlNode text;
                text.kind = XmlNode::Kind::Text;
                place(text, p);
                p = readText(p, text.value, true, "<");
                p = more(p) ? p - 1 : kNone; // the '<' starts what follows
                const bool blank = std::all_of(text.value.begin(), text.value.end(), [](char c) { return isBlank(c); });
                if (!blank) {
                    endAtNul(text.value);
                    element.children.push_back(std::move(text));
                }
            } else if (startsWith(p, "</")) {
                break;
            } else {
                element.children.emplace_back();
                p = readNode(p, element.children.back(), depth);
            }
            p = skipBlanks(p);
        }
        if (p == kNone)
            fail(Fault::ElementValue);
        if (!more(p))
            return fail(Fault::EndTag, p), kNone;
        const std::string endTag = "</" + element.value;
        if (!startsWith(p, endTag))
            return fail(Fault::EndTag, p), kNone;
        p = skipBlanks(p + endTag.size());
        if (more(p) && at(p) == '>')
            return p + 1;
        return fail(Fault::EndTag, p), kNone;
    }

    Pos readCdata(Pos p, XmlNode& text)
    {
        text.cdata = true;
        place(text, p);
        p += std::strlen("<![CDATA[");
        while (more(p) && !startsWith(p, "]]>")) {
            text.value += at(p);
            ++p;
        }
        std::string unused;
        return readText(p, unused, false, "]]>");
    }

    Pos readComment(Pos p, XmlNode& comment)
    {
        place(comment, p);
        p += std::strlen("<!--");
        while (more(p) && !startsWith(p, "-->")) {
            comment.value += at(p);
            ++p;
        }
        return more(p) ? p + 3 : p;
    }

    Pos readUnknown(Pos p, XmlNode& unknown)
    {
        place(unknown, p);
        ++p;
        while (more(p) && at(p) != '>') {
            unknown.value += at(p);
            ++p;
        }
        return at(p) == '>' ? p + 1 : p;
    }

    // The declaration takes version, encoding and standalone (names matched
    // by their start, in any case) and steps over anything else. Its faults
    // end the reading without an error.
    Pos readDeclaration(Pos p, XmlNode& declaration)
    {
        place(declaration, p);
        p += std::strlen("<?xml");
        XmlDeclaration& parts = declaration.declaration;
        while (more(p)) {
            if (at(p) == '>')
                return p + 1;
            p = skipBlanks(p);
            std::string* part = startsWith(p, "version", true)      ? &parts.version
                                : startsWith(p, "encoding", true)   ? &parts.encoding
                                : startsWith(p, "standalone", true) ? &parts.standalone
                                                                    : nullptr;
            if (part) {
                XmlAttribute attribute;
                p = readAttribute(p, attribute, false);
                *part = attribute.value;
                endAtNul(*part);
            } else {
                while (more(p) && at(p) != '>' && !isBlank(at(p)))
                    ++p;
            }
        }
        return kNone;
    }

    XmlDocument readDocument()
    {
        XmlDocument document;
        if (m_text.empty()) {
            fail(Fault::Empty);
            return document;
        }
        m_utf8 = m_text.starts_with("\xEF\xBB\xBF");
        bool encodingKnown = m_utf8;
        Pos p = skipBlanks(0);
        while (more(p) && at(p) == '<') {
            document.nodes.emplace_back();
            XmlNode& node = document.nodes.back();
            p = readNode(p, node, 0);
            // The first declaration tells how the rest is written.
            if (!encodingKnown && node.kind == XmlNode::Kind::Declaration) {
                const std::string& encoding = node.declaration.encoding;
                m_utf8 = encoding.empty() || startsWithNoCase(encoding, "UTF-8") || startsWithNoCase(encoding, "UTF8");
                encodingKnown = true;
            }
            p = skipBlanks(p);
        }
        if (document.nodes.empty())
            fail(Fault::Empty);
        return document;
    }

    static bool startsWithNoCase(std::string_view text, std::string_view prefix)
    {
        if (text.size() < prefix.size())
            return false;
        for (std::size_t k = 0; k < prefix.size(); ++k)
            if (lower(text[k]) != lower(prefix[k]))
                return false;
        return true;
    }

    std::string_view m_text;
    int m_maxDepth;
    bool m_utf8 = false;
    Cursor m_cursor;
    bool m_failed = false;
    XmlError m_error;
};

} // namespace

const std::string* XmlNode::attribute(std::string_view name) const
{
    for (const XmlAttribute& a : attributes)
        if (a.name == name)
            return &a.value;
    return nullptr;
}

const XmlNode* XmlNode::firstChildElement(std::string_view name) const
{
    for (const XmlNode& child : children)
        if (child.isElement() && (name.empty() || child.value == name))
            return &child;
    return nullptr;
}

std::vector<const XmlNode*> XmlNode::childElements(std::string_view name) const
{
    std::vector<const XmlNode*> elements;
    for (const XmlNode& child : children)
        if (child.isElement() && (name.empty() || child.value == name))
            elements.push_back(&child);
    return elements;
}

const XmlNode* XmlDocument::rootElement() const
{
    for (const XmlNode& node : nodes)
        if (node.isElement())
            return &node;
    return nullptr;
}

XmlRead readXml(std::string_view text, int maxDepth)
{
    return Reader(text, maxDepth).run();
}

} // namespace engine

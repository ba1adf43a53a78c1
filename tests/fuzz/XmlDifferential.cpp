/*
 * Runs a text through both XML readers, turns each result into a list of lines and compares the
 * two lists. The guard sees the text first, and the readers run only on what it accepts. Both
 * trees are walked depth first, a node before its attributes and those before its children, in the
 * same wording, so equal trees give equal lines. A failed read becomes one error line in place of
 * a tree, which lets errors be compared just as nodes are. The fuzz target aborts when a
 * difference comes back.
 */
#include "XmlDifferential.hpp"

#include "engine/XmlDocument.hpp"
#include "engine/XmlLoader.hpp"

#include <tinyxml.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace cbfuzz {

namespace {

// One line per node, nested by indentation, so that the first differing
// line says where the trees part.
class Dump {
public:
    // Two spaces a level make depth part of the comparison: a node under another parent level
    // differs even when its kind, value and place agree.
    void line(int depth, const std::string& text) { m_lines.push_back(std::string(std::size_t(depth) * 2, ' ') + text); }
    const std::vector<std::string>& lines() const { return m_lines; }

private:
    std::vector<std::string> m_lines;
};

// Escaping the quote and the backslash as well keeps two different values from printing alike, and
// a multi-byte character shows its bytes: C3 A9 prints as \xC3\xA9.
std::string quoted(const std::string& text)
{
    std::string out = "\"";
    for (const char c : text) {
        // Where char is signed, a byte from 0x80 up would be negative here and print as eight hex
        // digits instead of two.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == '"' || byte == '\\' || byte >= 0x7F) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", byte);
            out += hex;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::string place(int row, int column)
{
    return "@" + std::to_string(row) + ":" + std::to_string(column);
}

// The words and their order must stay in step with dumpLibrary, since the lines are compared as
// plain strings.
void dumpOurs(const engine::XmlNode& node, int depth, Dump& dump)
{
    using Kind = engine::XmlNode::Kind;
    std::string text;
    switch (node.kind) {
    case Kind::Element: text = "element " + quoted(node.value); break;
    case Kind::Text: text = std::string(node.cdata ? "cdata " : "text ") + quoted(node.value); break;
    case Kind::Comment: text = "comment " + quoted(node.value); break;
    case Kind::Unknown: text = "unknown " + quoted(node.value); break;
    case Kind::Declaration:
        text = "declaration " + quoted(node.declaration.version) + " " + quoted(node.declaration.encoding) + " " +
               quoted(node.declaration.standalone);
        break;
    }
    dump.line(depth, text + " " + place(node.row, node.column));
    for (const engine::XmlAttribute& a : node.attributes)
        dump.line(depth + 1, "attribute " + quoted(a.name) + "=" + quoted(a.value) + " " + place(a.row, a.column));
    for (const engine::XmlNode& child : node.children)
        dumpOurs(child, depth + 1, dump);
}

void dumpLibrary(const TiXmlNode& node, int depth, Dump& dump)
{
    std::string text;
    switch (node.Type()) {
    case TiXmlNode::TINYXML_ELEMENT: text = "element " + quoted(node.ValueStr()); break;
    case TiXmlNode::TINYXML_TEXT:
        // Its callers read values as C strings, up to a NUL.
        text = std::string(node.ToText()->CDATA() ? "cdata " : "text ") + quoted(node.Value());
        break;
    case TiXmlNode::TINYXML_COMMENT: text = "comment " + quoted(node.ValueStr()); break;
    case TiXmlNode::TINYXML_DECLARATION: {
        const TiXmlDeclaration& d = *node.ToDeclaration();
        text = "declaration " + quoted(d.Version()) + " " + quoted(d.Encoding()) + " " + quoted(d.Standalone());
        break;
    }
    // TINYXML_UNKNOWN lands here, the counterpart of Kind::Unknown.
    default: text = "unknown " + quoted(node.ValueStr()); break;
    }
    dump.line(depth, text + " " + place(node.Row(), node.Column()));
    // ToElement gives null for the other node types, so only elements get attribute lines on this
    // side.
    if (const TiXmlElement* element = node.ToElement())
        for (const TiXmlAttribute* a = element->FirstAttribute(); a; a = a->Next())
            dump.line(depth + 1, "attribute " + quoted(a->Name()) + "=" + quoted(a->Value()) + " " +
                                     place(a->Row(), a->Column()));
    for (const TiXmlNode* child = node.FirstChild(); child; child = child->NextSibling())
        dumpLibrary(*child, depth + 1, dump);
}

Dump ours(const std::string& text)
{
    Dump dump;
    // The guard caps the nesting of what reads without fault, but the
    // library nests deeper than the cap on the way to some faults; a cap far
    // above it lets both report the same fault.
    const engine::XmlRead read = engine::readXml(text, 4096);
    if (!read.document) {
        dump.line(0, "error " + quoted(read.error.description) + " " + place(read.error.row, read.error.column));
        return dump;
    }
    for (const engine::XmlNode& node : read.document->nodes)
        dumpOurs(node, 0, dump);
    return dump;
}

Dump library(const std::string& text)
{
    Dump dump;
    TiXmlDocument document;
    document.Parse(text.c_str(), nullptr, TIXML_DEFAULT_ENCODING);
    // TinyXML can keep nodes it read before a fault, so the error is tested first and no partial
    // tree is dumped.
    if (document.Error()) {
        dump.line(0, "error " + quoted(document.ErrorDesc()) + " " + place(document.ErrorRow(), document.ErrorCol()));
        return dump;
    }
    for (const TiXmlNode* node = document.FirstChild(); node; node = node->NextSibling())
        dumpLibrary(*node, 0, dump);
    return dump;
}

} // namespace

std::string xmlDifference(const std::string& text)
{
    // A non-empty answer is a refusal, and it counts as no difference.
    if (!engine::checkXmlText(text).empty())
        return {};
    const Dump a = ours(text);
    const Dump b = library(text);
    for (std::size_t i = 0; i < std::max(a.lines().size(), b.lines().size()); ++i) {
        const std::string left = i < a.lines().size() ? a.lines()[i] : "(nothing)";
        const std::string right = i < b.lines().size() ? b.lines()[i] : "(nothing)";
        if (left != right)
            return "line " + std::to_string(i + 1) + " of the trees:\n  ours:    " + left + "\n  library: " + right;
    }
    return {};
}

void xmlDocumentTarget(const std::uint8_t* data, std::size_t size)
{
    const std::string difference = xmlDifference(std::string(reinterpret_cast<const char*>(data), size));
    if (!difference.empty()) {
        std::fprintf(stderr, "fuzz target xml_document: the readers differ at %s\n", difference.c_str());
        std::abort();
    }
}

} // namespace cbfuzz

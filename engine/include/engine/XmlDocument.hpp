// A small read-only XML tree, read the way the game's data files have always
// been read: entity and character references decoded, every run of white
// space in text condensed to one space and text trimmed (attribute values
// and CDATA kept as they stand), text made only of blanks dropped, the
// declaration's encoding deciding how character references are written,
// and every node and attribute knowing the line and column it starts on. A
// text or value ends where a reference to 0 would put a NUL.
// Meant for texts that passed checkXmlText; any other text is still read
// safely, within the nesting cap.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct XmlAttribute {
    std::string name;
    std::string value;
    // 1-based; a tab moves the column to the next multiple of four plus one.
    int row = 0;
    int column = 0;
};

// The parts of an <?xml ... ?> declaration; empty when not given.
struct XmlDeclaration {
    std::string version;
    std::string encoding;
    std::string standalone;
};

struct XmlNode {
    enum class Kind : std::uint8_t { Element, Text, Comment, Declaration, Unknown };

    Kind kind = Kind::Element;
    // An element's name; a text's characters; what a comment or unknown
    // markup (<!DOCTYPE ...>, <?other ...>) holds between its delimiters.
    std::string value;
    // A text that came from a CDATA section.
    bool cdata = false;
    int row = 0;
    int column = 0;
    // An element's attributes, in the order they are written.
    std::vector<XmlAttribute> attributes;
    std::vector<XmlNode> children;
    XmlDeclaration declaration;

    bool isElement() const { return kind == Kind::Element; }
    bool hasChildren() const { return !children.empty(); }
    // The value of the attribute with that name, or null.
    const std::string* attribute(std::string_view name) const;
    // The first child element (with that name, when one is given), or null.
    const XmlNode* firstChildElement(std::string_view name = {}) const;
    // The child elements (with that name, when one is given), in order.
    std::vector<const XmlNode*> childElements(std::string_view name = {}) const;
};

struct XmlDocument {
    // Everything at the top level: declarations, comments, elements.
    std::vector<XmlNode> nodes;

    // The first element at the top level, or null.
    const XmlNode* rootElement() const;
};

struct XmlError {
    std::string description; // such as "Error reading end tag."
    // Where it was found, 1-based; 0 when the reader ran out of text.
    int row = 0;
    int column = 0;
};

struct XmlRead {
    // Null when the text could not be read; error then says why.
    std::optional<XmlDocument> document;
    XmlError error;
};

// The first NUL byte ends the text. Elements nested deeper than maxDepth are
// an error (the tree is built and torn down by recursion).
XmlRead readXml(std::string_view text, int maxDepth);

} // namespace engine

// The browser build's stand-in for the desktop's library XML reader: the
// part of its interface the engine calls, over our own reader
// (engine/XmlDocument.hpp), which reads every file to the same tree. It goes
// once the engine reads through engine::readXml itself.
#pragma once

#include "engine/XmlDocument.hpp"

#include <memory>
#include <string>
#include <vector>

enum TiXmlEncoding { TIXML_ENCODING_UNKNOWN };
constexpr TiXmlEncoding TIXML_DEFAULT_ENCODING = TIXML_ENCODING_UNKNOWN;

class TiXmlElement;
class TiXmlDeclaration;

// Refers to the parsed attribute without copying it, so it must not outlive the document it came
// from, nor may the strings it returns.
class TiXmlAttribute {
public:
    explicit TiXmlAttribute(const engine::XmlAttribute& attribute) : m_attribute(attribute) {}
    const char* Name() const { return m_attribute.name.c_str(); }
    const char* Value() const { return m_attribute.value.c_str(); }
    int Row() const { return m_attribute.row; }
    const TiXmlAttribute* Next() const { return m_next; }

private:
    // Lets the element's constructor set m_next while it builds the list.
    friend class TiXmlElement;
    const engine::XmlAttribute& m_attribute;
    const TiXmlAttribute* m_next = nullptr;
};

class TiXmlNode {
public:
    // Virtual because children are deleted through pointers to this base class.
    virtual ~TiXmlNode() = default;
    const char* Value() const { return m_node ? m_node->value.c_str() : ""; }
    const std::string& ValueStr() const;
    int Row() const { return m_node ? m_node->row : 0; }
    // Returns a child of any kind, so callers after elements only should use FirstChildElement().
    const TiXmlNode* FirstChild() const { return m_children.empty() ? nullptr : m_children.front().get(); }
    const TiXmlNode* NextSibling() const { return m_next; }
    bool NoChildren() const { return m_children.empty(); }
    const TiXmlElement* ToElement() const;
    const TiXmlDeclaration* ToDeclaration() const;
    const TiXmlElement* FirstChildElement(const char* name = nullptr) const;
    const TiXmlElement* NextSiblingElement(const char* name = nullptr) const;

protected:
    TiXmlNode() = default;
    explicit TiXmlNode(const engine::XmlNode* node) : m_node(node) {}
    // Mirrors the children of the nodes given.
    void adopt(const std::vector<engine::XmlNode>& nodes);

    // Null for the document itself, which wraps no parsed node; hence the null checks in Value(),
    // Row() and the conversions.
    const engine::XmlNode* m_node = nullptr;
    // Owns the children in file order; m_next of each child points to the one after it in this
    // list.
    std::vector<std::unique_ptr<TiXmlNode>> m_children;
    // Filled by TiXmlElement alone, and left empty in other kinds of node.
    std::vector<std::unique_ptr<TiXmlAttribute>> m_attributes;
    // Not owned: the parent's m_children holds the sibling. Null for the last child.
    const TiXmlNode* m_next = nullptr;
};

class TiXmlElement : public TiXmlNode {
public:
    explicit TiXmlElement(const engine::XmlNode& node);
    const char* Attribute(const char* name) const;
    const TiXmlAttribute* FirstAttribute() const { return m_attributes.empty() ? nullptr : m_attributes.front().get(); }
};

class TiXmlDeclaration : public TiXmlNode {
public:
    explicit TiXmlDeclaration(const engine::XmlNode& node) : TiXmlNode(&node) {}
};

class TiXmlDocument : public TiXmlNode {
public:
    explicit TiXmlDocument(const char* name = "") : m_name(name) {}
    // Replaces any earlier tree, so node pointers taken before the call are no longer valid. The
    // second and third arguments are ignored.
    const char* Parse(const char* text, void* unused = nullptr, TiXmlEncoding encoding = TIXML_DEFAULT_ENCODING);
    bool Error() const { return !m_read.document; }
    const char* ErrorDesc() const { return m_read.error.description.c_str(); }
    int ErrorRow() const { return m_read.error.row; }
    int ErrorCol() const { return m_read.error.column; }
    // Skips a leading declaration or other non-element node; null if parsing failed, as no
    // children are adopted then.
    const TiXmlElement* RootElement() const { return FirstChildElement(); }

private:
    std::string m_name;
    // Holds the parsed nodes that the wrappers point into, so it has to stay in place as long as
    // they are used.
    engine::XmlRead m_read;
};

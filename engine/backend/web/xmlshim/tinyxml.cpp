/*
 * Parsing runs engine::readXml and then builds a tree of wrapper nodes that mirrors the result.
 * adopt() and the TiXmlElement constructor call each other to descend level by level, linking
 * siblings and attributes as they go. The wrappers point into the parsed document instead of
 * copying its text, so they are usable only while that document is held.
 */
#include "tinyxml.h"

#include <cstring>

namespace {

class TiXmlOther : public TiXmlNode {
public:
    explicit TiXmlOther(const engine::XmlNode& node) : TiXmlNode(&node) {}
};

// A null name matches any element. A node of another kind does not match, even if its value equals
// the name.
bool named(const TiXmlNode& node, const char* name)
{
    return node.ToElement() && (!name || std::strcmp(node.Value(), name) == 0);
}

} // namespace

const std::string& TiXmlNode::ValueStr() const
{
    // The function returns a reference, so the empty result must outlive the call.
    static const std::string kNone;
    return m_node ? m_node->value : kNone;
}

const TiXmlElement* TiXmlNode::ToElement() const
{
    // The cast relies on adopt() making a TiXmlElement for each node of this kind.
    return m_node && m_node->kind == engine::XmlNode::Kind::Element ? static_cast<const TiXmlElement*>(this) : nullptr;
}

const TiXmlDeclaration* TiXmlNode::ToDeclaration() const
{
    return m_node && m_node->kind == engine::XmlNode::Kind::Declaration ? static_cast<const TiXmlDeclaration*>(this)
                                                                         : nullptr;
}

const TiXmlElement* TiXmlNode::FirstChildElement(const char* name) const
{
    for (const TiXmlNode* child = FirstChild(); child; child = child->NextSibling())
        if (named(*child, name))
            return child->ToElement();
    return nullptr;
}

const TiXmlElement* TiXmlNode::NextSiblingElement(const char* name) const
{
    for (const TiXmlNode* sibling = NextSibling(); sibling; sibling = sibling->NextSibling())
        if (named(*sibling, name))
            return sibling->ToElement();
    return nullptr;
}

void TiXmlNode::adopt(const std::vector<engine::XmlNode>& nodes)
{
    for (const engine::XmlNode& node : nodes) {
        std::unique_ptr<TiXmlNode> child;
        switch (node.kind) {
        case engine::XmlNode::Kind::Element: child = std::make_unique<TiXmlElement>(node); break;
        case engine::XmlNode::Kind::Declaration: child = std::make_unique<TiXmlDeclaration>(node); break;
        default: child = std::make_unique<TiXmlOther>(node); break;
        }
        // Links the previous sibling before the new one is moved in. Nodes live on the heap, so
        // these raw pointers survive growth of m_children.
        if (!m_children.empty())
            m_children.back()->m_next = child.get();
        m_children.push_back(std::move(child));
    }
}

TiXmlElement::TiXmlElement(const engine::XmlNode& node) : TiXmlNode(&node)
{
    for (const engine::XmlAttribute& attribute : node.attributes) {
        auto mirrored = std::make_unique<TiXmlAttribute>(attribute);
        if (!m_attributes.empty())
            m_attributes.back()->m_next = mirrored.get();
        m_attributes.push_back(std::move(mirrored));
    }
    adopt(node.children);
}

const char* TiXmlElement::Attribute(const char* name) const
{
    const std::string* value = m_node->attribute(name);
    return value ? value->c_str() : nullptr;
}

const char* TiXmlDocument::Parse(const char* text, void*, TiXmlEncoding)
{
    // The guard has capped the nesting (at 64 levels unless a caller asks
    // for more) before any text gets here.
    m_read = engine::readXml(text, 1024);
    m_children.clear();
    if (m_read.document)
        adopt(m_read.document->nodes);
    // The result is null on success and failure alike; callers must ask Error().
    return nullptr;
}

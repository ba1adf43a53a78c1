/*
 * Provides a node that holds a reference to one texture and takes only sprites as children,
 * checking each child before Node::addChild stores it.
 */
#include "engine/SpriteBatchNode.hpp"

#include "engine/Director.hpp"
#include "engine/Log.hpp"
#include "engine/Sprite.hpp"
#include "engine/Texture.hpp"

namespace engine {

SpriteBatchNode* SpriteBatchNode::create(const std::string& file, std::size_t capacity)
{
    return createWithTexture(Director::instance().textureCache().addImage(file), capacity);
}

SpriteBatchNode* SpriteBatchNode::createWithTexture(Texture2D* texture, std::size_t capacity)
{
    auto* batch = new SpriteBatchNode(texture, capacity);
    // The creation reference goes to the autorelease pool, so a caller that wants to keep the
    // batch must retain it or add it to a parent.
    batch->autorelease();
    return batch;
}

SpriteBatchNode::SpriteBatchNode(Texture2D* texture, std::size_t /*capacity*/) : m_texture(texture)
{
    if (m_texture)
        m_texture->retain();
}

SpriteBatchNode::~SpriteBatchNode()
{
    if (m_texture)
        m_texture->release();
}

void SpriteBatchNode::addChild(Node* child, int zOrder, int tag)
{
    // dynamic_cast gives null for a null child as well as for another node type, so both end in
    // the refusal below.
    auto* sprite = dynamic_cast<Sprite*>(child);
    if (!sprite) {
        log(LogLevel::Error, "SpriteBatchNode", "only sprites can join a sprite batch; %s refused",
            child ? child->className() : "null");
        return;
    }
    // A sprite on another texture still joins, and only the first one in each batch is reported. A
    // sprite without a texture joins silently.
    if (sprite->getTexture() && sprite->getTexture() != m_texture && !m_warnedForeignTexture) {
        m_warnedForeignTexture = true;
        log(LogLevel::Warning, "SpriteBatchNode", "a sprite on \"%s\" joined the batch of \"%s\"",
            sprite->getTexture() ? sprite->getTexture()->name().c_str() : "",
            m_texture ? m_texture->name().c_str() : "");
    }
    Node::addChild(child, zOrder, tag);
}

} // namespace engine

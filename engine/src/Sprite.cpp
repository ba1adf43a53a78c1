/*
 * Draws a rectangle cut from a texture through the render device. The create functions that are
 * given a picture fetch it from the director's caches or take it from the caller, then pass it to
 * setTexture, and to setTextureRect when a rectangle comes with it. A sprite holds one reference
 * on its texture, from setTexture until the texture is replaced or the sprite is destroyed.
 */
#include "engine/Sprite.hpp"

#include "engine/Director.hpp"
#include "engine/Log.hpp"
#include "engine/SpriteFrame.hpp"
#include "engine/Texture.hpp"

namespace engine {

Sprite* Sprite::create()
{
    return make<Sprite>();
}

Sprite* Sprite::create(const std::string& file)
{
    return createWithTexture(Director::instance().textureCache().addImage(file));
}

Sprite* Sprite::create(const std::string& file, Rect rect)
{
    return createWithTexture(Director::instance().textureCache().addImage(file), rect);
}

Sprite* Sprite::createWithTexture(Texture2D* texture)
{
    Sprite* sprite = make<Sprite>();
    sprite->setTexture(texture);
    return sprite;
}

Sprite* Sprite::createWithTexture(Texture2D* texture, Rect rect)
{
    Sprite* sprite = make<Sprite>();
    sprite->setTexture(texture);
    sprite->setTextureRect(rect);
    return sprite;
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame)
{
    if (!frame) {
        log(LogLevel::Error, "Sprite", "createWithSpriteFrame: no frame");
        return nullptr;
    }
    Sprite* sprite = make<Sprite>();
    sprite->setDisplayFrame(frame);
    return sprite;
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name)
{
    SpriteFrame* frame = Director::instance().spriteFrameCache().spriteFrameByName(name);
    // The frame cache logs a missing name itself, so null goes back without a second error.
    return frame ? createWithSpriteFrame(frame) : nullptr;
}

Sprite::Sprite()
{
    m_anchor = Vec2(0.5f, 0.5f);
}

Sprite::~Sprite()
{
    if (m_texture)
        m_texture->release();
}

void Sprite::setTexture(Texture2D* texture)
{
    if (texture == m_texture)
        return;
    const bool hadPicture = m_texture != nullptr;
    // The new texture is held before the old one is let go, so nothing set off by that release can
    // free it.
    if (texture)
        texture->retain();
    if (m_texture)
        m_texture->release();
    m_texture = texture;
    // Only a sprite going from no texture to one takes the full picture size. A later swap keeps
    // the current rectangle, and one set by setTextureRect is never overwritten here.
    if (!hadPicture && !m_hasRect && m_texture) {
        const Size size = m_texture->getContentSize();
        m_rect = Rect(0, 0, size.width, size.height);
        setContentSize(size);
    }
}

void Sprite::setTextureRect(Rect rect)
{
    m_rect = rect;
    m_hasRect = true;
    setContentSize(rect.size);
}

void Sprite::setDisplayFrame(SpriteFrame* frame)
{
    if (!frame) {
        log(LogLevel::Error, "Sprite", "setDisplayFrame: no frame");
        return;
    }
    setTexture(frame->getTexture());
    setTextureRect(frame->getRect());
}

bool Sprite::isFrameDisplayed(const SpriteFrame* frame) const
{
    return frame && frame->getTexture() == m_texture && frame->getRect() == m_rect;
}

void Sprite::draw(RenderContext& context, const Affine& toWorld)
{
    drawPicture(context, toWorld, m_rect.size.width, m_rect.size.height);
}

void Sprite::drawPicture(RenderContext& context, const Affine& toWorld, float width, float height)
{
    if (!m_texture || m_texture->isEmpty() || width <= 0 || height <= 0 || m_rect.size.width <= 0 ||
        m_rect.size.height <= 0)
        return;
    TexturedQuad quad;
    quad.texture = m_texture->handle();
    const float density = m_texture->density();
    // The rectangle is in points and the device wants pixels: at density 2, (10, 20, 30, 40)
    // becomes (20, 40, 60, 80). The drawn width and height stay separate, so a caller can stretch
    // the picture.
    quad.source = Rect(m_rect.origin.x * density, m_rect.origin.y * density, m_rect.size.width * density,
                       m_rect.size.height * density);
    quad.width = width;
    quad.height = height;
    quad.toDesign = toWorld;
    quad.opacity = m_opacity;
    quad.color = m_color;
    quad.blend = m_blend;
    quad.flipX = m_flipX;
    context.device().drawTexture(quad);
}

} // namespace engine

// A picture node: a rectangle of a texture drawn at the node's place, with
// its own blend function, mirroring and tint. A sprite without a texture draws
// nothing and serves as a group for other nodes.
#pragma once

#include "engine/Node.hpp"
#include "engine/RenderDevice.hpp"

#include <string>

namespace engine {

class SpriteFrame;
class Texture2D;

class Sprite : public Node {
public:
    // Without a file: an empty sprite (no texture, size 0).
    static Sprite* create();
    // The whole picture, from the texture cache. A missing file gives an
    // empty texture (logged by the cache); the sprite then draws nothing.
    static Sprite* create(const std::string& file);
    static Sprite* create(const std::string& file, Rect rect);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, Rect rect);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    // Null (logged) when the sprite-frame cache has no frame of that name.
    static Sprite* createWithSpriteFrameName(const std::string& name);

    Sprite();
    ~Sprite() override;
    const char* className() const override { return "Sprite"; }

    // Keeps the texture rectangle, except that a sprite that had no picture
    // takes the whole new one.
    void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return m_texture; }
    // In the texture's points, origin top left; also becomes the content size.
    void setTextureRect(Rect rect);
    Rect getTextureRect() const { return m_rect; }
    // True once a rectangle was given (by a rectangle, a frame or
    // setTextureRect); false while the sprite shows its whole picture or none.
    bool hasTextureRect() const { return m_hasRect; }
    // Shows the frame's rectangle of the frame's texture.
    void setDisplayFrame(SpriteFrame* frame);
    bool isFrameDisplayed(const SpriteFrame* frame) const;

    void setBlendFunc(BlendFunc blend) { m_blend = blend; }
    BlendFunc getBlendFunc() const { return m_blend; }
    // Mirrors the picture left to right.
    void setFlipX(bool flip) { m_flipX = flip; }
    // Multiplied into the picture's colours; white leaves them as they are.
    void setColor(Color3B color) { m_color = color; }
    Color3B getColor() const { return m_color; }

    void draw(RenderContext& context, const Affine& toWorld) override;

protected:
    // Draws the texture rectangle onto (0,0)-(width,height) of this node.
    void drawPicture(RenderContext& context, const Affine& toWorld, float width, float height);

private:
    Texture2D* m_texture = nullptr;
    Rect m_rect;
    bool m_hasRect = false;
    BlendFunc m_blend;
    bool m_flipX = false;
    Color3B m_color;
};

} // namespace engine

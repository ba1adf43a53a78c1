// What a drawing backend provides: textures made from picture files or text,
// and the two drawing calls the scene graph needs. Coordinates handed to the
// device are design points (480 x 800, origin bottom left, y up); the device
// maps them onto its target.
#pragma once

#include "engine/Geometry.hpp"

#include <cstdint>
#include <string>

namespace engine {

// 0 is no texture.
using TextureHandle = std::uint32_t;

enum class BlendFactor : std::uint8_t { Zero, One, SrcAlpha, OneMinusSrcAlpha, DstColor, OneMinusDstColor };

struct BlendFunc {
    BlendFactor src = BlendFactor::SrcAlpha;
    BlendFactor dst = BlendFactor::OneMinusSrcAlpha;
    static constexpr BlendFunc normal() { return {}; }
    static constexpr BlendFunc additive() { return {BlendFactor::SrcAlpha, BlendFactor::One}; }
    constexpr bool operator==(const BlendFunc&) const = default;
};

enum class TextAlignment : std::uint8_t { Left, Center, Right };
enum class VerticalAlignment : std::uint8_t { Top, Center, Bottom };

struct TextRequest {
    std::string text; // UTF-8
    std::string fontName;
    float fontSize = 20;
    // 0 x 0: as large as the text; otherwise the text wraps inside the box.
    Size box;
    TextAlignment alignment = TextAlignment::Left;
    VerticalAlignment verticalAlignment = VerticalAlignment::Top;
};

struct TextureSize {
    int width = 0;
    int height = 0;
};

// A rectangle of a texture drawn onto the quad (0,0)-(width,height) of a
// node's local space, mapped to design space by toDesign.
struct TexturedQuad {
    TextureHandle texture = 0;
    Rect source; // texture pixels, origin top left
    float width = 0;
    float height = 0;
    Affine toDesign;
    std::uint8_t opacity = 255;
    Color3B color;
    BlendFunc blend;
    bool flipX = false;
    bool flipY = false;
    constexpr bool operator==(const TexturedQuad&) const = default;
};

struct SolidQuad {
    float width = 0;
    float height = 0;
    Affine toDesign;
    Color4B color; // alpha already includes the node's opacity
    BlendFunc blend;
    constexpr bool operator==(const SolidQuad&) const = default;
};

class RenderDevice {
public:
    virtual ~RenderDevice() = default;

    // Both return 0 (and leave size at 0 x 0) when the texture cannot be
    // made; the caller logs it, once, with the reason loadImage puts in why
    // (a clause such as "it is missing").
    virtual TextureHandle loadImage(const std::string& path, TextureSize& size, std::string& why) = 0;
    virtual TextureHandle renderText(const TextRequest& request, TextureSize& size) = 0;
    virtual void destroyTexture(TextureHandle texture) = 0;
    // Smooth (linear) or pixelated (nearest) sampling.
    virtual void setTextureSmooth(TextureHandle texture, bool smooth) = 0;

    virtual void beginFrame() = 0;
    virtual void drawTexture(const TexturedQuad& quad) = 0;
    virtual void fillQuad(const SolidQuad& quad) = 0;
    virtual void endFrame() = 0;
};

// Handed down the tree while it is drawn.
class RenderContext {
public:
    explicit RenderContext(RenderDevice& device) : m_device(device) {}
    RenderDevice& device() { return m_device; }

private:
    RenderDevice& m_device;
};

} // namespace engine

// The render device over OpenGL ES 2 (WebGL 1 in a browser, the window's
// GL context on the desktop). Quads of the same texture and blend function
// go out in one draw call when they follow each other, or when nothing
// drawn between them covers their pixels. Quads are placed on the design
// surface by the same rules as the SDL device, and the design surface stands
// in the target's design box (engine_backend's DesignBox.hpp) between black
// bars. Pictures and texts come as pixels from a PixelSource.
#pragma once

#include "engine/RenderDevice.hpp"
#include "engine_backend/DesignBox.hpp"
#include "engine_backend/PixelSource.hpp"

#include <memory>
#include <string>

namespace engine_gles2 {

class Gles2RenderDevice final : public engine::RenderDevice {
public:
    static constexpr int kDesignWidth = engine_backend::kDesignWidth;
    static constexpr int kDesignHeight = engine_backend::kDesignHeight;

    // Needs a current GLES 2 context whose framebuffer is the target. Null,
    // with the reason in error, when the shaders cannot be built.
    static std::unique_ptr<Gles2RenderDevice> create(engine_backend::PixelSource& pixels, std::string& error);
    ~Gles2RenderDevice() override;

    // The target's size in pixels; call before a frame whenever it changes.
    void setTargetSize(int width, int height);
    engine_backend::PixelBox designArea() const;
    // Off at first: quads are drawn straight at the target's scale (the
    // browser's way). On: wherever the design box is not of the design
    // size, the frame is drawn at the design size and shown smoothly scaled
    // into its box, as the SDL device shows its frame, so that pictures
    // and texts look the same as there at any size.
    void setScaledThroughDesignFrame(bool on);

    engine::TextureHandle loadImage(const std::string& path, engine::TextureSize& size, std::string& why) override;
    engine::TextureHandle renderText(const engine::TextRequest& request, engine::TextureSize& size) override;
    // Unknown or dead handles are ignored.
    void destroyTexture(engine::TextureHandle texture) override;
    void setTextureSmooth(engine::TextureHandle texture, bool smooth) override;
    engine::TextureHandle createTexture(const engine_backend::RgbaImage& image, engine::TextureSize& size);

    void beginFrame() override;
    void drawTexture(const engine::TexturedQuad& quad) override;
    void fillQuad(const engine::SolidQuad& quad) override;
    void endFrame() override;

    // Draw calls of the last finished frame.
    int drawCalls() const;
    // The context's version and renderer as its driver names them, for
    // the log.
    std::string contextName() const;
    // Returns once the GPU has carried out every call so far, so that a
    // frame can be timed with its drawing.
    void finish() const;
    // The whole target as drawn so far.
    engine_backend::RgbaImage readTarget() const;

    // After the context was lost and made again (current once more): every
    // texture handle is dead; the caller reloads them through the director.
    // False (logged) when the shaders cannot be built again.
    bool handleContextRestored();

    struct Impl;
    explicit Gles2RenderDevice(std::unique_ptr<Impl> impl);

private:
    std::unique_ptr<Impl> m_impl;
};

} // namespace engine_gles2

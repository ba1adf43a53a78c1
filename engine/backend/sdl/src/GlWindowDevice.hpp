// The window drawn by the batched GLES 2 device on the window's own GLES 2
// context: each frame goes straight into the window (at other sizes than
// the design's through a design-sized frame shown smoothly scaled, as the
// SDL device shows its frame) and is shown by swapping the window's
// buffers. Pictures and texts come from the SdlPixelSource, so they are
// the SDL device's pixels.
#pragma once

#include "WindowDrawing.hpp"

#include "engine_sdl/SdlPixelSource.hpp"

namespace engine_gles2 {
class Gles2RenderDevice;
}

namespace engine_sdl::detail {

class GlWindowDevice final : public engine::RenderDevice, public WindowDrawing {
public:
    // Null, with the reason in error, when SDL makes no context for the
    // window (made with SDL_WINDOW_OPENGL and the GLES 2 attributes) or the
    // device cannot start on it. Vsync is on unless SDL_HINT_RENDER_VSYNC
    // says 0, as for SDL's renderers.
    static std::unique_ptr<GlWindowDevice> create(SDL_Window* window, std::string& error);
    GlWindowDevice(SDL_Window* window, SDL_GLContext context);
    ~GlWindowDevice() override;
    GlWindowDevice(const GlWindowDevice&) = delete;
    GlWindowDevice& operator=(const GlWindowDevice&) = delete;

    engine::TextureHandle loadImage(const std::string& path, engine::TextureSize& size, std::string& why) override;
    engine::TextureHandle renderText(const engine::TextRequest& request, engine::TextureSize& size) override;
    void destroyTexture(engine::TextureHandle texture) override;
    void setTextureSmooth(engine::TextureHandle texture, bool smooth) override;
    void beginFrame() override;
    void drawTexture(const engine::TexturedQuad& quad) override;
    void fillQuad(const engine::SolidQuad& quad) override;
    void endFrame() override;

    engine::RenderDevice& device() override { return *this; }
    std::string name() const override;
    bool isGles2() const override { return true; }
    bool isVsync() const override;
    std::optional<int> drawCalls() const override;
    // A frame is gone from GL once it is shown, so it is read just before.
    FrameImage captureShown(const std::function<void()>& draw) override;

private:
    void makeCurrent();

    SDL_Window* m_window;
    SDL_GLContext m_context;
    SdlPixelSource m_pixels;
    std::unique_ptr<engine_gles2::Gles2RenderDevice> m_device;
    bool m_keepShown = false;
    FrameImage m_shown;
};

} // namespace engine_sdl::detail

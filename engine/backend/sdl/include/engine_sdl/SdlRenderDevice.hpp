// The render device over SDL's 2D renderer. Everything is drawn into a
// 480 x 800 design-sized target; a window shows that target at the end of
// each frame, as large as fits with its shape kept (engine_backend's
// DesignBox.hpp), the offscreen flavour keeps it in memory (software
// renderer, no video driver needed). Pictures and texts come from the
// SdlPixelSource.
#pragma once

#include "engine/RenderDevice.hpp"
#include "engine_backend/DesignBox.hpp"
#include "engine_backend/PixelSource.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine_sdl {

// A copy of a drawn frame.
using FrameImage = engine_backend::RgbaImage;

// Writes the frame as a PNG file; false, with the reason in error, when
// it cannot.
bool savePng(const FrameImage& image, const std::string& pngPath, std::string& error);

class SdlRenderDevice final : public engine::RenderDevice {
public:
    static constexpr int kWidth = engine_backend::kDesignWidth;
    static constexpr int kHeight = engine_backend::kDesignHeight;

    // A headless device drawing with the software renderer into memory.
    // Null, with the reason in error, when it cannot be made.
    static std::unique_ptr<SdlRenderDevice> createOffscreen(std::string& error);
    ~SdlRenderDevice() override;

    engine::TextureHandle loadImage(const std::string& path, engine::TextureSize& size, std::string& why) override;
    engine::TextureHandle renderText(const engine::TextRequest& request, engine::TextureSize& size) override;
    // Unknown or dead handles are ignored.
    void destroyTexture(engine::TextureHandle texture) override;
    void setTextureSmooth(engine::TextureHandle texture, bool smooth) override;

    void beginFrame() override;
    void drawTexture(const engine::TexturedQuad& quad) override;
    void fillQuad(const engine::SolidQuad& quad) override;
    void endFrame() override;

    // The last drawn 480 x 800 frame; empty when it cannot be read back.
    FrameImage captureFrame();
    // False, with the reason in error, when the file cannot be written.
    bool saveScreenshot(const std::string& pngPath, std::string& error);

    // After the renderer lost its targets or its device: drops every
    // texture (their handles are dead from now on) and makes the design
    // target again. The caller then reloads the textures through the
    // director. False if the target could not be made (logged).
    bool handleDeviceReset();

    bool isSoftware() const;
    bool isVsync() const;

    // The backend's own state, shared with its window; opaque to hosts.
    struct Impl;
    explicit SdlRenderDevice(std::unique_ptr<Impl> impl);
    Impl& impl() { return *m_impl; }

private:
    std::unique_ptr<Impl> m_impl;
};

} // namespace engine_sdl

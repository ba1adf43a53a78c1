// A render device that draws nothing, for programs that run the engine
// without the test framework (the JVM probe, the fuzz targets): every
// picture has one given size, every text is one pixel, and the pictures
// asked for are counted.
#pragma once

#include "engine/RenderDevice.hpp"

#include <string>

namespace cbtest {

class StubRenderDevice final : public engine::RenderDevice {
public:
    explicit StubRenderDevice(engine::TextureSize pictureSize = {1, 1}) : m_pictureSize(pictureSize) {}

    engine::TextureHandle loadImage(const std::string&, engine::TextureSize& size, std::string&) override
    {
        ++imageLoads;
        size = m_pictureSize;
        return ++m_next;
    }
    engine::TextureHandle renderText(const engine::TextRequest&, engine::TextureSize& size) override
    {
        size = {1, 1};
        return ++m_next;
    }
    void destroyTexture(engine::TextureHandle) override {}
    void setTextureSmooth(engine::TextureHandle, bool) override {}
    void beginFrame() override {}
    void drawTexture(const engine::TexturedQuad&) override {}
    void fillQuad(const engine::SolidQuad&) override {}
    void endFrame() override {}

    int imageLoads = 0;

private:
    engine::TextureSize m_pictureSize;
    engine::TextureHandle m_next = 0;
};

} // namespace cbtest

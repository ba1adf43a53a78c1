// A render device that draws nothing, for programs that run the engine
// without the test framework (the JVM probe, the fuzz targets): every
// picture has one given size, or the size its file's header gives; every
// text is one pixel, and the pictures asked for are counted.
#pragma once

#include "engine/FileUtils.hpp"
#include "engine/PictureHeader.hpp"
#include "engine/RenderDevice.hpp"

#include <optional>
#include <string>

namespace cbtest {

// The size in a PNG or JPEG file's header, or false when the file cannot be
// read or is neither.
inline bool readImageSize(const std::string& path, int& width, int& height)
{
    const engine::FileRead read = engine::readFile(path);
    const auto header = read.data ? engine::readPictureHeader(*read.data) : std::nullopt;
    if (!header)
        return false;
    width = int(header->width);
    height = int(header->height);
    return true;
}

class StubRenderDevice final : public engine::RenderDevice {
public:
    explicit StubRenderDevice(engine::TextureSize pictureSize = {1, 1}) : m_pictureSize(pictureSize) {}
    // Every picture as large as its file's header says, as a real device
    // would have it; a file that is no picture does not load.
    struct SizedByHeaders {};
    explicit StubRenderDevice(SizedByHeaders) : m_sizedByHeaders(true) {}

    engine::TextureHandle loadImage(const std::string& path, engine::TextureSize& size, std::string& why) override
    {
        ++imageLoads;
        size = m_pictureSize;
        if (m_sizedByHeaders && !readImageSize(path, size.width, size.height)) {
            why = "it cannot be read as a picture";
            return 0;
        }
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
    bool m_sizedByHeaders = false;
    engine::TextureHandle m_next = 0;
};

} // namespace cbtest

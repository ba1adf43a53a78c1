#include "EglContext.hpp"
#include "PixelDifference.hpp"

#include "engine_gles2/Gles2RenderDevice.hpp"
#include "engine_sdl/SdlRenderDevice.hpp"
#include "engine_stb/StbPixelSource.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>

namespace {

using engine_gles2::Gles2RenderDevice;

const std::string kAssets = CB_BUILD_ASSETS;

// Turns clockwise by degrees, then scales, then moves: the node transform
// in design space (y up).
engine::Affine placed(float x, float y, float degrees = 0, float scaleX = 1, float scaleY = 1)
{
    const float r = degrees * 3.14159265f / 180.0f;
    const float c = std::cos(r), s = std::sin(r);
    return {c * scaleX, -s * scaleX, s * scaleY, c * scaleY, x, y};
}

struct Drawn {
    std::string file;
    engine::Rect source{}; // empty: the whole picture
    float width, height;
    engine::Affine toDesign;
    std::uint8_t opacity = 255;
    engine::Color3B color{};
    engine::BlendFunc blend{};
    bool flipX = false, flipY = false;
};

// A frame with what the game draws: a background picture over the surface,
// pictures and cells of a sprite sheet, tinted, faded and added, plain
// fills; and, when turned is set, the same turned, scaled, mirrored and
// skewed.
void drawScene(engine::RenderDevice& device, bool turned)
{
    std::map<std::string, std::pair<engine::TextureHandle, engine::TextureSize>> textures;
    const auto texture = [&](const std::string& file) {
        auto [it, added] = textures.emplace(file, std::pair<engine::TextureHandle, engine::TextureSize>{});
        if (added) {
            std::string why;
            it->second.first = device.loadImage(kAssets + "/" + file, it->second.second, why);
            EXPECT_NE(it->second.first, 0u) << file << ": " << why;
        }
        return it->second;
    };
    const auto normal = engine::BlendFunc::normal();
    const auto add = engine::BlendFunc::additive();
    std::vector<Drawn> scene = {
        {"bg1.jpg", {}, 480, 800, placed(0, 0)},
        {"player01.png", {}, 0, 0, placed(240, 120)},
        {"player01.png", {}, 0, 0, placed(10, 300), 200, {255, 128, 64}, normal, true},
        {"e_bullets.png", engine::Rect(0, 0, 32, 32), 32, 32, placed(40, 40)},
        {"bomb.png", {}, 0, 0, placed(200, 300), 128, {}, add},
    };
    if (turned) {
        const engine::Affine skew{1, 0.3f, 0.4f, 1, 300, 420};
        scene.push_back({"player01.png", {}, 0, 0, placed(80, 500, 90), 200, {255, 128, 64}, normal, true});
        scene.push_back({"player01.png", {}, 0, 0, placed(300, 600, 180, 1.5f, 1.5f), 255, {}, add});
        scene.push_back({"player01.png", {}, 0, 0, skew, 255, {}, normal, false, true});
        scene.push_back({"e_bullets.png", engine::Rect(32, 0, 32, 32), 32, 32, placed(400, 700, 270, 2, 2)});
        scene.push_back({"bomb.png", {}, 0, 0, placed(200, 300, 0, 0.5f, 0.5f), 128, {}, add});
    }
    device.beginFrame();
    for (const Drawn& d : scene) {
        const auto [handle, size] = texture(d.file);
        engine::TexturedQuad quad;
        quad.texture = handle;
        quad.source = d.source;
        // Without a size, the picture at its own size.
        quad.width = d.width > 0 ? d.width : float(size.width);
        quad.height = d.height > 0 ? d.height : float(size.height);
        quad.toDesign = d.toDesign;
        quad.opacity = d.opacity;
        quad.color = d.color;
        quad.blend = d.blend;
        quad.flipX = d.flipX;
        quad.flipY = d.flipY;
        device.drawTexture(quad);
    }
    device.fillQuad({480, 60, placed(0, 740), {0, 0, 0, 160}, normal});
    if (turned)
        device.fillQuad({100, 40, placed(300, 200, 30), {255, 255, 0, 255}, add});
    device.endFrame();
}

class Gles2Device : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!context.problem().empty())
            GTEST_SKIP() << context.problem();
        std::string error;
        device = Gles2RenderDevice::create(pixels, error);
        ASSERT_NE(device, nullptr) << error;
        device->setTargetSize(480, 800);
    }

    cbtest::EglContext context{1000, 1000};
    engine_stb::StbPixelSource pixels{CB_WEB_FONT};
    std::unique_ptr<Gles2RenderDevice> device;
};

TEST_F(Gles2Device, DrawsTheSamePixelsAsTheSdlSoftwareRenderer)
{
    std::string error;
    auto sdl = engine_sdl::SdlRenderDevice::createOffscreen(error);
    ASSERT_NE(sdl, nullptr) << error;
    // Upright copies are the same to the level, but for the few levels the
    // two JPEG decoders round apart. Turned and scaled copies pick their
    // nearest texels a little apart (SDL counts from a pixel's corner, GL
    // from its centre), which moves edges inside the pictures by a pixel.
    struct Scene {
        bool turned;
        double farShare; // pixels more than cbtest::kFarLevels apart
        double mean;     // levels apart per pixel
    };
    for (const Scene scene : {Scene{false, 0.0001, 0.5}, Scene{true, 0.025, 2.5}}) {
        SCOPED_TRACE(scene.turned ? "turned" : "upright");
        drawScene(*sdl, scene.turned);
        const engine_sdl::FrameImage expected = sdl->captureFrame();
        drawScene(*device, scene.turned);
        const engine_backend::RgbaImage drawn = device->readTarget();
        ASSERT_EQ(drawn.width, expected.width);
        ASSERT_EQ(drawn.height, expected.height);
        const cbtest::PixelDifference difference = cbtest::pixelDifference(drawn, expected);
        EXPECT_LT(difference.farShare, scene.farShare);
        EXPECT_LT(difference.mean, scene.mean);
    }
}

TEST_F(Gles2Device, OneDrawCallPerRunOfTextureAndBlend)
{
    engine_backend::RgbaImage pixel{1, 1, {255, 255, 255, 255}};
    engine::TextureSize size;
    const engine::TextureHandle a = device->createTexture(pixel, size);
    const engine::TextureHandle b = device->createTexture(pixel, size);
    const auto frame = [&](const std::vector<std::pair<engine::TextureHandle, engine::BlendFunc>>& quads) {
        device->beginFrame();
        for (const auto& [texture, blend] : quads) {
            engine::TexturedQuad quad;
            quad.texture = texture;
            quad.width = quad.height = 4;
            quad.blend = blend;
            device->drawTexture(quad);
        }
        device->endFrame();
        return device->drawCalls();
    };
    const auto normal = engine::BlendFunc::normal();
    const auto add = engine::BlendFunc::additive();
    std::vector<std::pair<engine::TextureHandle, engine::BlendFunc>> sameRun(500, {a, normal});
    EXPECT_EQ(frame(sameRun), 1);
    std::vector<std::pair<engine::TextureHandle, engine::BlendFunc>> alternating;
    for (int i = 0; i < 10; ++i)
        alternating.push_back({i % 2 ? a : b, normal});
    EXPECT_EQ(frame(alternating), 10);
    EXPECT_EQ(frame({{a, normal}, {a, normal}, {a, add}, {a, add}, {b, add}, {a, normal}}), 4);
    // A batch holds a bounded number of quads.
    EXPECT_EQ(frame(std::vector<std::pair<engine::TextureHandle, engine::BlendFunc>>(9000, {a, normal})), 2);
    EXPECT_EQ(frame({}), 0);
    // Unknown and dead handles draw nothing.
    device->destroyTexture(b);
    EXPECT_EQ(frame({{b, normal}, {999, normal}}), 0);
}

TEST_F(Gles2Device, AQuadJoinsAnEarlierCallOfItsTextureWhenNothingBetweenCoversItsPixels)
{
    engine::TextureSize size;
    const engine::TextureHandle red = device->createTexture({1, 1, {255, 0, 0, 255}}, size);
    const engine::TextureHandle green = device->createTexture({1, 1, {0, 255, 0, 255}}, size);
    device->beginFrame();
    const auto draw = [&](engine::TextureHandle texture, float x) {
        engine::TexturedQuad quad;
        quad.texture = texture;
        quad.width = quad.height = 10;
        quad.toDesign = placed(x, 0);
        device->drawTexture(quad);
    };
    // Side by side, as items and enemies of a few pictures are: two calls.
    for (float x : {0, 20, 40, 60})
        draw(x == 0 || x == 40 ? red : green, x);
    device->endFrame();
    EXPECT_EQ(device->drawCalls(), 2);

    // Red, green over it, red far off (it may join the first red), red over
    // the green (it may not): three calls, and the last drawn is on top.
    device->beginFrame();
    draw(red, 100);
    draw(green, 105);
    draw(red, 200);
    draw(red, 108);
    device->endFrame();
    EXPECT_EQ(device->drawCalls(), 3);
    const engine_backend::RgbaImage frame = device->readTarget();
    const auto at = [&](int x) { return frame.pixel(x, 795); };
    EXPECT_EQ(at(102), (engine::Color4B{255, 0, 0, 255}));
    EXPECT_EQ(at(106), (engine::Color4B{0, 255, 0, 255}));
    EXPECT_EQ(at(110), (engine::Color4B{255, 0, 0, 255}));
    EXPECT_EQ(at(205), (engine::Color4B{255, 0, 0, 255}));
}

// The box itself is the one rule of every device (engine_backend's
// designBox, tested with the window's).
TEST_F(Gles2Device, DrawsTheDesignSurfaceInItsBoxBetweenBars)
{
    // Drawn at 1000 x 1000: black bars left and right, the surface scaled.
    device->setTargetSize(1000, 1000);
    device->beginFrame();
    device->fillQuad({480, 800, placed(0, 0), {255, 255, 255, 255}, engine::BlendFunc::normal()});
    device->fillQuad({240, 400, placed(0, 0), {255, 0, 0, 255}, engine::BlendFunc::normal()});
    device->endFrame();
    const engine_backend::RgbaImage frame = device->readTarget();
    EXPECT_EQ(frame.pixel(100, 500), (engine::Color4B{0, 0, 0, 255}));
    EXPECT_EQ(frame.pixel(900, 500), (engine::Color4B{0, 0, 0, 255}));
    EXPECT_EQ(frame.pixel(210, 990), (engine::Color4B{255, 0, 0, 255}));
    EXPECT_EQ(frame.pixel(510, 510), (engine::Color4B{255, 255, 255, 255}));
    EXPECT_EQ(frame.pixel(490, 490), (engine::Color4B{255, 255, 255, 255}));
    EXPECT_EQ(frame.pixel(490, 510), (engine::Color4B{255, 0, 0, 255}));
}

TEST_F(Gles2Device, ComesBackAfterTheContextWithNewHandlesOnly)
{
    engine_backend::RgbaImage red{1, 1, {255, 0, 0, 255}};
    engine::TextureSize size;
    const engine::TextureHandle before = device->createTexture(red, size);
    ASSERT_TRUE(device->handleContextRestored());
    const engine::TextureHandle after = device->createTexture(red, size);
    EXPECT_NE(after, before) << "a handle from before must not name a new texture";
    const auto drawRed = [&](engine::TextureHandle texture) {
        device->beginFrame();
        engine::TexturedQuad quad;
        quad.texture = texture;
        quad.width = 480;
        quad.height = 800;
        device->drawTexture(quad);
        device->endFrame();
        return device->readTarget().pixel(240, 400);
    };
    EXPECT_EQ(drawRed(before), (engine::Color4B{0, 0, 0, 255}));
    EXPECT_EQ(drawRed(after), (engine::Color4B{255, 0, 0, 255}));
}

} // namespace

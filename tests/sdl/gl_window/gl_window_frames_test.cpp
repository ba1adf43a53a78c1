// The window drawn by the batched GLES 2 device shows the frames the
// software renderer draws: the same scripts are played once in a GL window
// and once on the offscreen software renderer, and each screenshot of the
// one is held against the other's. Run under a virtual display with GL
// (Xvfb and Mesa's llvmpipe); the frames and their differences are written
// beside the test for a look.
#include "HeadlessRunner.hpp"
#include "LevelRun.hpp"
#include "PixelDifference.hpp"

#include "host/Autoplay.hpp"
#include "host/GameHost.hpp"
#include "host/InputFeed.hpp"
#include "host/ScriptParser.hpp"
#include "host/Session.hpp"
#include "host/SessionStart.hpp"

#include "engine/Clock.hpp"
#include "engine/Director.hpp"
#include "engine_sdl/HeadlessAudioDevice.hpp"
#include "engine_sdl/SdlRenderDevice.hpp"
#include "engine_sdl/Window.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <sstream>

namespace {

using engine_sdl::FrameImage;

// The title, the main menu, and the upgrade screen, whose labels are texts.
const char* const kMenus = R"(wait 20
screenshot title
tap 240 400
tap 240 400
wait 30
screenshot main_menu
tap 240 206
wait 18
screenshot upgrade
)";

// Level 6 flown by the pilot to its busiest moment.
const char* const kBattle = R"(level 6
wait 7368
screenshot battle
)";

// A level of one still enemy and a weak boss that falls during its entry:
// the results come up over the battle.
const char* const kResults = R"(level 2
data level.xml <<END
<?xml version="1.0" encoding="UTF-8"?>
<level>
  <planes>
    <group id="1" counts="2">
      <enemy position="60,700" speed="0,0" type="1" bloods="10" mode="4" delaytime="0" shoottime="60"/>
      <boss position="240,1000" type="20" bloods="60" delaytime="0"/>
    </group>
  </planes>
  <levels>
    <level planebatch="1"/>
    <level planebatch="1"/>
    <level planebatch="1"/>
    <level planebatch="1"/>
    <level planebatch="1"/>
    <level planebatch="1"/>
  </levels>
</level>
END
wait 1262
screenshot results
)";

using Capture = std::function<FrameImage()>;

// The script played headless on device, the pilot flying its battles when
// asked; each screenshot line is a frame drawn and read back by capture,
// under the line's file name.
std::map<std::string, FrameImage> play(const char* text, bool autoplay, engine::RenderDevice& device,
                                       const Capture& capture)
{
    host::ScriptParse parsed = host::parseScript(text, "frames");
    EXPECT_TRUE(parsed.script) << parsed.error;
    if (!parsed.script)
        return {};
    const host::Script& script = *parsed.script;
    harness::ScratchFolder data("gl_window");
    std::string error;
    EXPECT_TRUE(host::writeSavedState(script.start, data.path().string(), error)) << error;
    engine_sdl::HeadlessAudioDevice audio;
    engine::VirtualClock clock;
    host::GameHost gameHost;
    std::map<std::string, FrameImage> frames;
    {
        host::Session session(gameHost, {harness::assetsFolder(), data.path().string(), &device, &audio, &clock, true,
                                         script.start.seed.value_or(1)});
        session.launch(engine_sdl::SdlRenderDevice::kWidth, engine_sdl::SdlRenderDevice::kHeight);
        if (script.start.level)
            session.openLevel(*script.start.level);
        host::InputFeed inputs(session, gameHost, nullptr);
        std::ostringstream out;
        std::ostringstream err;
        const auto screenshot = [&](const std::string& name, std::string&) {
            frames[name] = capture();
            return !frames[name].rgba.empty();
        };
        desktop::HeadlessRunner runner(session, gameHost, inputs, clock, audio, screenshot, host::RunLimits{}, out,
                                       err);
        host::Autoplay pilot(inputs, out);
        if (autoplay)
            runner.setAutoplay(&pilot);
        EXPECT_EQ(runner.run(&script), host::kExitOk) << err.str();
    }
    return frames;
}

void drawScene()
{
    engine::Director::instance().drawScene();
}

// How far two frames are apart; the picture of where, brighter where
// further, is written to diffPath.
cbtest::PixelDifference compare(const FrameImage& a, const FrameImage& b, const std::string& diffPath)
{
    FrameImage diff{a.width, a.height, std::vector<std::uint8_t>(a.rgba.size())};
    const cbtest::PixelDifference difference = cbtest::pixelDifference(a, b, [&](int x, int y, int d) {
        std::uint8_t* out = &diff.rgba[(std::size_t(y) * std::size_t(a.width) + std::size_t(x)) * 4];
        out[0] = out[1] = out[2] = std::uint8_t(std::min(255, d * 8));
        out[3] = 255;
    });
    std::string error;
    engine_sdl::savePng(diff, diffPath, error);
    return difference;
}

class GlWindowFrames : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string error;
        window = engine_sdl::Window::open(error, engine_sdl::Renderer::Gl);
        ASSERT_TRUE(window) << error;
        if (!window->drawsWithGl())
            GTEST_SKIP() << "no GLES 2 context on this display: " << window->rendererName();
        window->resize(engine_sdl::SdlRenderDevice::kWidth, engine_sdl::SdlRenderDevice::kHeight);
        window->pollEvents();
        software = engine_sdl::SdlRenderDevice::createOffscreen(error);
        ASSERT_TRUE(software) << error;
        std::filesystem::create_directories(kShots);
    }

    // The frames of a script in the GL window and on the software renderer,
    // each pair within the tolerance.
    void expectSameFrames(const char* script, bool autoplay, cbtest::PixelDifference tolerance)
    {
        const auto gl = play(script, autoplay, window->device(), [&] { return window->captureWindow(drawScene); });
        const auto soft = play(script, autoplay, *software, [&] {
            drawScene();
            return software->captureFrame();
        });
        expectClose(gl, soft, tolerance);
    }

    void expectClose(const std::map<std::string, FrameImage>& gl, const std::map<std::string, FrameImage>& soft,
                     cbtest::PixelDifference tolerance)
    {
        ASSERT_EQ(gl.size(), soft.size());
        for (const auto& [name, frame] : gl) {
            SCOPED_TRACE(name);
            const FrameImage& expected = soft.at(name);
            std::string error;
            engine_sdl::savePng(frame, kShots + "/gl_" + name + ".png", error);
            engine_sdl::savePng(expected, kShots + "/software_" + name + ".png", error);
            ASSERT_EQ(frame.width, expected.width);
            ASSERT_EQ(frame.height, expected.height);
            const cbtest::PixelDifference d = compare(frame, expected, kShots + "/diff_" + name + ".png");
            EXPECT_LE(d.most, tolerance.most);
            EXPECT_LE(d.farShare, tolerance.farShare);
            EXPECT_LE(d.mean, tolerance.mean);
            std::printf("%s: at most %d levels apart, %.4f%% of the pixels over %d, %.3f on average\n", name.c_str(),
                        d.most, 100 * d.farShare, cbtest::kFarLevels, d.mean);
        }
    }

    const std::string kShots = "gl_window_frames";
    std::unique_ptr<engine_sdl::Window> window;
    std::unique_ptr<engine_sdl::SdlRenderDevice> software;
};

// Upright pictures and texts are the same pixels; blending rounds a level
// or two apart, a few more where translucent layers pile up.
TEST_F(GlWindowFrames, MenusTheirTextsAndTheResultsAreTheSoftwareRenderersPixels)
{
    expectSameFrames(kMenus, false, {8, 0, 1});
    expectSameFrames(kResults, false, {8, 0, 2});
}

// Turned sprites pick their nearest texels a little apart (SDL counts from
// a pixel's corner, GL from its centre), which moves edges inside them by a
// pixel.
TEST_F(GlWindowFrames, ABusyBattleIsTheSoftwareRenderersButForTheEdgesOfTurnedSprites)
{
    expectSameFrames(kBattle, true, {255, 0.03, 2.5});
}

// At other sizes than the design's both windows show the design frame
// smoothly scaled into its box between bars.
TEST_F(GlWindowFrames, AtOtherSizesTheFrameIsScaledAsTheSoftwareWindowScalesIt)
{
    std::string error;
    auto softwareWindow = engine_sdl::Window::open(error, engine_sdl::Renderer::Software);
    ASSERT_TRUE(softwareWindow) << error;
    for (const auto& size : {std::pair{720, 1000}, std::pair{300, 400}}) {
        const int width = size.first;
        const int height = size.second;
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
        const auto title = [&](engine_sdl::Window& shown) {
            shown.resize(width, height);
            shown.pollEvents();
            // A GL driver may draw the first frame after a resize into
            // buffers of the old size, as Mesa's software one does.
            auto frames = play("wait 20\nscreenshot title\n", false, shown.device(), [&] {
                drawScene();
                return shown.captureWindow(drawScene);
            });
            return std::map<std::string, FrameImage>{{"title_" + std::to_string(width), std::move(frames["title"])}};
        };
        expectClose(title(*window), title(*softwareWindow), {8, 0, 2});
    }
}

} // namespace

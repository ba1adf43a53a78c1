// What engine and game tests share: a render device that records every draw
// call, an audio device that plays nothing but keeps track, and a fixture
// that gives each test a fresh director with both attached, a virtual clock
// and a 480 x 800 view.
//
//   TEST_F(DirectorTest, Example) {
//       engine::Scene* scene = runScene();
//       scene->addChild(engine::Sprite::create("ship.png"));
//       stepFrames(3);                       // 3 frame steps
//       drawFrame();                         // draw calls in renderDevice.draws()
//   }
#pragma once

#include "StubRenderDevice.hpp"

#include "engine/AudioDevice.hpp"
#include "engine/Clock.hpp"
#include "engine/Director.hpp"
#include "engine/Node.hpp"
#include "engine/RenderDevice.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include <ostream>

namespace engine {
class Scene;

// Readable values in test failures.
inline void PrintTo(const Vec2& p, std::ostream* os)
{
    *os << "(" << p.x << ", " << p.y << ")";
}
inline void PrintTo(const Size& s, std::ostream* os)
{
    *os << s.width << " x " << s.height;
}
inline void PrintTo(const Rect& r, std::ostream* os)
{
    *os << "(" << r.origin.x << ", " << r.origin.y << ", " << r.size.width << ", " << r.size.height << ")";
}
} // namespace engine

namespace cbtest {

// One drawTexture or fillQuad call.
struct DrawCall {
    enum class Kind { Texture, Solid };
    Kind kind = Kind::Texture;
    engine::TextureHandle texture = 0;
    // The path the texture was loaded from, or the text it shows.
    std::string textureName;
    engine::Rect source;
    // The quad's corners in design space: bottom left, bottom right, top
    // right, top left of the node's (0,0)-(w,h).
    engine::Vec2 corners[4];
    std::uint8_t opacity = 255;
    engine::Color3B color;
    engine::Color4B fill;
    engine::BlendFunc blend;
    bool flipX = false;
    bool flipY = false;

    // The axis-aligned box around the corners.
    engine::Rect bounds() const;
};

// Hands out fake texture handles. Picture sizes come from images registered
// by the test (matched by full path or by the path's last part) or else from
// the PNG / JPEG header of the file on disk; anything else fails to load,
// like a missing file.
class RecordingRenderDevice : public engine::RenderDevice {
public:
    struct TextureInfo {
        std::string name; // path or text
        engine::TextureSize size;
        bool smooth = false;
        bool alive = true;
        bool isText = false;
    };

    void registerImage(const std::string& path, int width, int height);

    engine::TextureHandle loadImage(const std::string& path, engine::TextureSize& size, std::string& why) override;
    // Text textures are the box when one is given, else 10 x 20 points per
    // character at size 20 (scaled with the font size), one row per line.
    engine::TextureHandle renderText(const engine::TextRequest& request, engine::TextureSize& size) override;
    void destroyTexture(engine::TextureHandle texture) override;
    void setTextureSmooth(engine::TextureHandle texture, bool smooth) override;

    void beginFrame() override;
    void drawTexture(const engine::TexturedQuad& quad) override;
    void fillQuad(const engine::SolidQuad& quad) override;
    void endFrame() override { ++m_framesEnded; }

    // Draw calls since the last beginFrame.
    const std::vector<DrawCall>& draws() const { return m_draws; }
    // Draw calls of textures loaded from paths ending in name.
    std::vector<DrawCall> drawsOf(const std::string& name) const;
    const TextureInfo* info(engine::TextureHandle texture) const;
    std::size_t liveTextureCount() const;
    // Every path asked of loadImage, in order, and every text rendered.
    const std::vector<std::string>& loadedPaths() const { return m_loadedPaths; }
    const std::vector<engine::TextRequest>& renderedTexts() const { return m_texts; }
    int framesEnded() const { return m_framesEnded; }

private:
    engine::TextureHandle issue(TextureInfo info, engine::TextureSize& size);

    std::map<std::string, engine::TextureSize> m_registered;
    std::map<engine::TextureHandle, TextureInfo> m_textures;
    engine::TextureHandle m_next = 1;
    std::vector<DrawCall> m_draws;
    std::vector<std::string> m_loadedPaths;
    std::vector<engine::TextRequest> m_texts;
    int m_framesEnded = 0;
};

// Plays nothing; keeps the calls and whether music is playing (a paused
// track is not playing).
class SilentAudioDevice : public engine::AudioDevice {
public:
    void playMusic(const std::string& path, bool loop) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void stopMusic() override;
    bool isMusicPlaying() const override { return m_playing; }
    void playEffect(const std::string& path) override;
    void shutdown() override;

    // The current track ends by itself, as a track that is not looped does.
    void finishMusic();

    // "playMusic <path> loop|once", "pauseMusic", "resumeMusic", "stopMusic",
    // "playEffect <path>", "shutdown".
    const std::vector<std::string>& calls() const { return m_calls; }
    const std::string& currentTrack() const { return m_track; }
    bool isPaused() const { return m_paused; }
    bool isShutDown() const { return m_shutDown; }

private:
    std::vector<std::string> m_calls;
    std::string m_track;
    bool m_playing = false;
    bool m_paused = false;
    bool m_shutDown = false;
};

// A fresh director for every test (destroyed again afterwards), with the
// devices above, a virtual clock and a 480 x 800 view attached.
class DirectorTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    engine::Director& director() { return engine::Director::instance(); }
    // Advances the clock by the director's frame step and runs one director
    // tick, n times.
    void stepFrames(int n = 1);
    // Draws the running scene; the calls are in renderDevice.draws().
    const std::vector<DrawCall>& drawFrame();
    // A new empty scene, already running.
    engine::Scene* runScene();

    RecordingRenderDevice renderDevice;
    SilentAudioDevice audioDevice;
    engine::VirtualClock clock;
};

// A node that tells the test when it is destroyed.
class WatchedNode : public engine::Node {
public:
    explicit WatchedNode(bool& destroyed) : m_destroyed(destroyed) {}
    ~WatchedNode() override { m_destroyed = true; }

private:
    bool& m_destroyed;
};

// Collects what the engine logs to stderr while it lives (one at a time:
// captures do not nest).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    // Everything logged so far; ends the capture.
    const std::string& text();

private:
    bool m_capturing = true;
    std::string m_text;
};

// The lines of a text, without their line ends.
std::vector<std::string> lines(const std::string& text);

} // namespace cbtest

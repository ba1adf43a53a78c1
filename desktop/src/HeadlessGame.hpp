// A headless game in this process: the software renderer, the silent audio
// device, the virtual clock and the host, with a session launched on them.
// The headless run is built on it, and so are the benchmarks and the tests
// that play whole battles (one of which draws into a window instead).
#pragma once

#include "DesktopHost.hpp"
#include "Session.hpp"

#include "engine/Clock.hpp"
#include "engine_sdl/HeadlessAudioDevice.hpp"
#include "engine_sdl/SdlRenderDevice.hpp"

#include <memory>
#include <optional>
#include <string>

namespace desktop {

// One headless frame: the virtual clock moves one frame step, the director
// runs the frame and the audio device catches up.
void stepHeadless(engine::VirtualClock& clock, engine::AudioDevice& audio);

class HeadlessGame {
public:
    // Launched and showing the title; null when the software renderer
    // cannot be started.
    static std::unique_ptr<HeadlessGame> launch(const std::string& assetsFolder, const std::string& dataFolder,
                                                long seed);
    // The same on a render device of the caller's (a window's), which must
    // outlive the game.
    static std::unique_ptr<HeadlessGame> launchOn(engine_sdl::SdlRenderDevice& device,
                                                  const std::string& assetsFolder, const std::string& dataFolder,
                                                  long seed);
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    void step() { stepHeadless(m_clock, m_audio); }
    // Draws the current frame with the software renderer and saves it.
    bool screenshot(const std::string& pngPath);

    Session& session() { return *m_session; }
    DesktopHost& host() { return m_host; }
    engine::VirtualClock& clock() { return m_clock; }
    engine::AudioDevice& audio() { return m_audio; }
    engine_sdl::SdlRenderDevice& renderer() { return *m_renderer; }

private:
    HeadlessGame(engine_sdl::SdlRenderDevice& renderer, std::unique_ptr<engine_sdl::SdlRenderDevice> owned);
    void start(const std::string& assetsFolder, const std::string& dataFolder, long seed);

    // Null when the device is the caller's.
    std::unique_ptr<engine_sdl::SdlRenderDevice> m_ownedRenderer;
    engine_sdl::SdlRenderDevice* m_renderer;
    engine_sdl::HeadlessAudioDevice m_audio;
    engine::VirtualClock m_clock;
    DesktopHost m_host;
    // Made last and gone first: it tears the engine down while the devices
    // still exist.
    std::optional<Session> m_session;
};

} // namespace desktop

// A headless game in this process, as a headless run has it: the software
// renderer, the silent audio device, the virtual clock, the host and the
// input feed, with a session launched on them. The benchmarks and the
// tests that play whole battles are built on it (one of them draws into a
// window instead).
#pragma once

#include "host/GameHost.hpp"
#include "host/InputFeed.hpp"
#include "host/Session.hpp"

#include "engine/Clock.hpp"
#include "engine_sdl/HeadlessAudioDevice.hpp"
#include "engine_sdl/SdlRenderDevice.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace harness {

class HeadlessGame {
public:
    // Launched and showing the title; null when the software renderer
    // cannot be started.
    static std::unique_ptr<HeadlessGame> launch(const std::string& assetsFolder, const std::string& dataFolder,
                                                long seed);
    // The same on a render device of the caller's (a window's), which must
    // outlive the game.
    static std::unique_ptr<HeadlessGame> launchOn(engine::RenderDevice& device, const std::string& assetsFolder,
                                                  const std::string& dataFolder, long seed);
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    void step();
    // Draws the current frame with the software renderer and saves it;
    // false on a device of the caller's.
    bool screenshot(const std::string& pngPath);

    host::Session& session() { return *m_session; }
    host::GameHost& host() { return m_host; }
    // Inputs go through it, as in a run; nothing records them.
    host::InputFeed& inputs() { return *m_inputs; }
    // The frame clock's reading, which the feed takes with each input.
    std::int64_t nowMs() const { return m_clock.microseconds() / 1000; }

private:
    HeadlessGame(engine::RenderDevice& renderer, std::unique_ptr<engine_sdl::SdlRenderDevice> owned);
    void start(const std::string& assetsFolder, const std::string& dataFolder, long seed);

    // Null when the device is the caller's.
    std::unique_ptr<engine_sdl::SdlRenderDevice> m_ownedRenderer;
    engine::RenderDevice* m_renderer;
    engine_sdl::HeadlessAudioDevice m_audio;
    engine::VirtualClock m_clock;
    host::GameHost m_host;
    // Made last and gone first, the feed before the session: the session
    // tears the engine down while the devices still exist.
    std::optional<host::Session> m_session;
    std::optional<host::InputFeed> m_inputs;
};

} // namespace harness

// The windowed run: a fixed step of 60 updates a second whatever the screen
// refreshes at, at most one drawn frame per update with the loop asleep
// until the next one is due, and the window's events turned into touches,
// the back key, the background and surface paths. The game's clock moves one
// frame step per update, as headless, so a recorded window session replays
// frame for frame. The window's own rules live here too: F11 and Alt+Enter
// toggle fullscreen (remembered in the desktop settings), a battle pauses
// with its overlay when the window loses the focus, and the pointer hides
// while the keys or a pad steer a battle.
#pragma once

#include "host/RunLimits.hpp"

#include <cstdint>
#include <ostream>

namespace engine {
class VirtualClock;
}

namespace engine_sdl {
class Window;
}

namespace host {
class Autoplay;
class GameHost;
class InputFeed;
class Session;
} // namespace host

namespace desktop {

class DesktopSettings;

class WindowRunner {
public:
    WindowRunner(engine_sdl::Window& window, DesktopSettings& settings, host::Session& session,
                 host::GameHost& gameHost, host::InputFeed& inputs, engine::VirtualClock& clock, host::RunLimits limits,
                 std::ostream& err);

    // The pilot flies every battle; it stops on each results, where the
    // player takes over.
    void setAutoplay(host::Autoplay* autoplay) { m_autoplay = autoplay; }

    // Until the window closes, the game ends the application or a limit is
    // reached; returns the exit status.
    int run();

private:
    int runUntilStopped();
    // False once the run must stop.
    bool handleEvents();
    void toggleFullscreen();
    bool afterInput();
    bool stepFrames(double elapsedSeconds);
    std::int64_t nowMs() const;

    engine_sdl::Window& m_window;
    DesktopSettings& m_settings;
    host::Session& m_session;
    host::GameHost& m_host;
    host::InputFeed& m_inputs;
    engine::VirtualClock& m_clock;
    host::FrameLimits m_limits;
    std::ostream& m_err;
    host::Autoplay* m_autoplay = nullptr;
    double m_accumulator = 0;
    std::uint64_t m_updates = 0;
    std::uint64_t m_drawn = 0;
    int m_exit = host::kExitOk;
};

} // namespace desktop

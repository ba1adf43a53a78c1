// The windowed run: a fixed step of 60 updates a second whatever the screen
// refreshes at, at most one drawn frame per update with the loop asleep
// until the next one is due, and the window's events turned into touches,
// the back key, the background and surface paths. The game's clock moves one
// frame step per update, as headless, so a recorded window session replays
// frame for frame.
#pragma once

#include "RunLimits.hpp"

#include <cstdint>
#include <ostream>

namespace engine {
class VirtualClock;
}

namespace engine_sdl {
class Window;
}

namespace desktop {

class Autoplay;
class DesktopHost;
class InputFeed;
class Session;

class WindowRunner {
public:
    WindowRunner(engine_sdl::Window& window, Session& session, DesktopHost& host, InputFeed& inputs,
                 engine::VirtualClock& clock, RunLimits limits, std::ostream& out, std::ostream& err);

    // The pilot flies every battle; it stops on each results, where the
    // player takes over.
    void setAutoplay(Autoplay* autoplay) { m_autoplay = autoplay; }

    // Until the window closes, the game ends the application or a limit is
    // reached; returns the exit status.
    int run();

private:
    int runUntilStopped();
    // False once the run must stop.
    bool handleEvents();
    bool afterInput();
    bool stepFrames(double elapsedSeconds);
    std::int64_t nowMs() const;

    engine_sdl::Window& m_window;
    Session& m_session;
    DesktopHost& m_host;
    InputFeed& m_inputs;
    engine::VirtualClock& m_clock;
    FrameLimits m_limits;
    std::ostream& m_out;
    std::ostream& m_err;
    Autoplay* m_autoplay = nullptr;
    double m_accumulator = 0;
    std::uint64_t m_updates = 0;
    std::uint64_t m_drawn = 0;
    int m_exit = kExitOk;
};

} // namespace desktop

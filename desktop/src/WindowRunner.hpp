// The windowed run: a fixed step of 60 updates a second whatever the screen
// refreshes at, a drawn frame per loop, and the window's events turned into
// touches, the back key, the background and surface paths.
#pragma once

#include "RunLimits.hpp"

#include <ostream>

namespace engine_sdl {
class Window;
}

namespace desktop {

class Autoplay;
class DesktopHost;
class Session;

class WindowRunner {
public:
    WindowRunner(engine_sdl::Window& window, Session& session, DesktopHost& host, RunLimits limits,
                 std::ostream& out, std::ostream& err);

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

    engine_sdl::Window& m_window;
    Session& m_session;
    DesktopHost& m_host;
    FrameLimits m_limits;
    std::ostream& m_out;
    std::ostream& m_err;
    Autoplay* m_autoplay = nullptr;
    double m_accumulator = 0;
    int m_exit = kExitOk;
};

} // namespace desktop

// The headless run: frames on a virtual clock as fast as they go, driven by
// a scenario script or a frame count. Nothing is drawn except for
// screenshots.
#pragma once

#include "RunLimits.hpp"
#include "Script.hpp"

#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

namespace engine {
class AudioDevice;
class VirtualClock;
}

namespace desktop {

class Autoplay;
class DesktopHost;
class Session;

class HeadlessRunner {
public:
    // Draws the current frame and saves it as PNG; false if it could not.
    using Screenshooter = std::function<bool(const std::string& path)>;

    HeadlessRunner(Session& session, DesktopHost& host, engine::VirtualClock& clock, engine::AudioDevice& audio,
                   Screenshooter screenshot, RunLimits limits, std::ostream& out, std::ostream& err);

    // The pilot flies the battles of a run without a script, which then
    // ends on the first results.
    void setAutoplay(Autoplay* autoplay) { m_autoplay = autoplay; }

    // Runs the script (or, without one, frames until a limit, the end of
    // the application or an autoplay's results) and returns the exit status.
    int run(const Script* script);

private:
    int runUntilStopped(const Script* script);
    // Each returns false once the run must stop; m_exit then holds why.
    bool runFrame();
    bool execute(const Script& script, const Command& command);
    bool runTouchCommand(const Command& command);
    bool afterInput();
    bool checkLimits();
    bool fail(const Script& script, const Command& command, const std::string& message);
    std::int64_t nowMs() const;

    Session& m_session;
    DesktopHost& m_host;
    engine::VirtualClock& m_clock;
    engine::AudioDevice& m_audio;
    Screenshooter m_screenshot;
    FrameLimits m_limits;
    std::ostream& m_out;
    std::ostream& m_err;
    Autoplay* m_autoplay = nullptr;
    bool m_confirmExit = false;
    std::optional<int> m_exit;
};

} // namespace desktop

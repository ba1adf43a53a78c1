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
class InputFeed;
class Session;

// One headless frame: the virtual clock moves one frame step, the director
// runs the frame and the audio device catches up.
void stepHeadless(engine::VirtualClock& clock, engine::AudioDevice& audio);

class HeadlessRunner {
public:
    // Draws the current frame and saves it as PNG; false if it could not.
    using Screenshooter = std::function<bool(const std::string& path, std::string& error)>;

    HeadlessRunner(Session& session, DesktopHost& host, InputFeed& inputs, engine::VirtualClock& clock,
                   engine::AudioDevice& audio, Screenshooter screenshot, RunLimits limits, std::ostream& out,
                   std::ostream& err);

    // The pilot flies the battles of a run without a script, which then
    // ends on the first results.
    void setAutoplay(Autoplay* autoplay) { m_autoplay = autoplay; }

    // Runs the script (or, without one, frames until a limit, the end of
    // the application or an autoplay's results) and returns the exit
    // status. When the game ends the
    // application, the expect lines right after the command that ended it
    // still check the state it ended in.
    int run(const Script* script);

private:
    int runUntilStopped(const Script* script);
    int checkAfterTheEnd(const Script& script, std::size_t next);
    // Each returns false once the run must stop; m_exit then holds why.
    bool runFrame();
    bool execute(const Script& script, const Command& command);
    bool runTouchCommand(const Command& command);
    bool deliver(const Command& input);
    bool afterInput();
    bool checkLimits();
    bool fail(const Script& script, const Command& command, const std::string& message);
    std::int64_t nowMs() const;

    Session& m_session;
    DesktopHost& m_host;
    InputFeed& m_inputs;
    engine::VirtualClock& m_clock;
    engine::AudioDevice& m_audio;
    Screenshooter m_screenshot;
    FrameLimits m_limits;
    std::ostream& m_out;
    std::ostream& m_err;
    Autoplay* m_autoplay = nullptr;
    ExitAnswer m_answer = ExitAnswer::No;
    std::optional<int> m_exit;
    bool m_ended = false;
};

} // namespace desktop

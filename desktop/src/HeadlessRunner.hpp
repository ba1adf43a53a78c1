// The headless run: frames on a virtual clock as fast as they go, driven by
// a scenario script or a frame count. Nothing is drawn except for
// screenshots.
#pragma once

#include "host/RunLimits.hpp"
#include "host/ScriptCommands.hpp"

#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

namespace engine {
class AudioDevice;
class VirtualClock;
} // namespace engine

namespace host {
class Autoplay;
class GameHost;
class InputFeed;
class Session;
} // namespace host

namespace desktop {

class HeadlessRunner {
public:
    // Draws the current frame and saves it as PNG; false if it could not.
    using Screenshooter = std::function<bool(const std::string& path, std::string& error)>;

    HeadlessRunner(host::Session& session, host::GameHost& gameHost, host::InputFeed& inputs,
                   engine::VirtualClock& clock, engine::AudioDevice& audio, Screenshooter screenshot,
                   host::RunLimits limits, std::ostream& out, std::ostream& err);

    // The pilot flies the battles of a run without a script, which then
    // ends on the first results.
    void setAutoplay(host::Autoplay* autoplay) { m_autoplay = autoplay; }

    // Runs the script (or, without one, frames until a limit, the end of
    // the application or an autoplay's results) and returns the exit
    // status. When the game ends the
    // application, the expect lines right after the command that ended it
    // still check the state it ended in.
    int run(const host::Script* script);

private:
    int runUntilStopped(const host::Script* script);
    int checkAfterTheEnd(const host::Script& script, std::size_t next);
    // Each returns false once the run must stop; m_exit then holds why.
    bool runFrame();
    bool execute(const host::Script& script, const host::Command& command);
    // The command being run, for messages.
    struct At {
        const host::Script& script;
        const host::Command& command;
    };
    bool perform(const host::Input& input, const At& at);
    bool perform(const host::Wait& wait, const At& at);
    bool perform(const host::Tap& tap, const At& at);
    bool perform(const host::Drag& drag, const At& at);
    bool perform(const host::Screenshot& screenshot, const At& at);
    bool perform(const host::Dump& dump, const At& at);
    bool perform(const host::Expectation& expectation, const At& at);
    bool perform(const host::Log& log, const At& at);
    bool perform(const host::Confirm& confirm, const At& at);
    bool perform(const host::Quit& quit, const At& at);
    bool deliver(const host::Input& input);
    bool afterInput();
    bool checkLimits();
    // True once a stop signal has ended the session (see StopSignals).
    bool stopped();
    bool fail(const At& at, const std::string& message);
    std::int64_t nowMs() const;

    host::Session& m_session;
    host::GameHost& m_host;
    host::InputFeed& m_inputs;
    engine::VirtualClock& m_clock;
    engine::AudioDevice& m_audio;
    Screenshooter m_screenshot;
    host::FrameLimits m_limits;
    std::ostream& m_out;
    std::ostream& m_err;
    host::Autoplay* m_autoplay = nullptr;
    host::ExitAnswer m_answer = host::ExitAnswer::No;
    std::optional<int> m_exit;
    bool m_ended = false;
};

} // namespace desktop

/*
 * Runs a session frame by frame on a virtual clock, either through a script's commands or freely
 * until something ends the run. Each command goes from execute() to the perform() overload for its
 * type, and those that need time or input come down to runFrame() and deliver(). A false from any
 * of these steps means stop, and whoever returns it must have set m_exit first, because
 * runUntilStopped() reads it unchecked. run() then passes that status through the limits'
 * finish().
 */
#include "HeadlessRunner.hpp"

#include "StopSignals.hpp"

#include "host/Autoplay.hpp"
#include "host/GameHost.hpp"
#include "host/InputFeed.hpp"
#include "host/Session.hpp"
#include "host/StateDump.hpp"

#include "engine/Clock.hpp"

#include <variant>

namespace desktop {

HeadlessRunner::HeadlessRunner(host::Session& session, host::GameHost& gameHost, host::InputFeed& inputs,
                               engine::VirtualClock& clock, engine::AudioDevice& audio, Screenshooter screenshot,
                               host::RunLimits limits, std::ostream& out, std::ostream& err)
    : m_session(session),
      m_host(gameHost),
      m_inputs(inputs),
      m_clock(clock),
      m_audio(audio),
      m_screenshot(std::move(screenshot)),
      m_limits(std::move(limits)),
      m_out(out),
      m_err(err)
{
    // The answer is read when the question is asked, so a confirm command counts for the questions
    // after it. The lambda holds this runner, which must therefore outlive the asking.
    m_inputs.setAsker([this] { return m_answer; });
}

int HeadlessRunner::run(const host::Script* script)
{
    return m_limits.finish(runUntilStopped(script), m_err);
}

int HeadlessRunner::runUntilStopped(const host::Script* script)
{
    // The launch itself may already have ended the run or be the frame to dump.
    if (!afterInput() || !checkLimits())
        return *m_exit;
    if (script) {
        for (std::size_t i = 0; i < script->commands.size(); ++i) {
            // Checked before each command as well as in runFrame(), since commands such as expect
            // and log run no frame.
            if (stopped())
                return *m_exit;
            // Only an end made by the application itself lets the following expect lines run;
            // after quit, a limit or a failure they are skipped.
            if (!execute(*script, script->commands[i]))
                return m_ended ? checkAfterTheEnd(*script, i + 1) : *m_exit;
        }
        return host::kExitOk;
    }
    while (runFrame()) {
    }
    return *m_exit;
}

// A recording ends in expect lines on the state after the input that ended
// the application; so does a script that checks what the end left behind.
int HeadlessRunner::checkAfterTheEnd(const host::Script& script, std::size_t next)
{
    for (; next < script.commands.size() && std::holds_alternative<host::Expectation>(script.commands[next].action);
         ++next) {
        // m_exit already holds the status of the end; a failing expect overwrites it through
        // fail().
        if (!execute(script, script.commands[next]))
            break;
    }
    return *m_exit;
}

bool HeadlessRunner::runFrame()
{
    if (stopped())
        return false;
    if (m_autoplay)
        m_autoplay->beforeFrame(nowMs());
    host::stepHeadless(m_clock, m_audio);
    // Results end the run before the limits are looked at, so a frame that brings both counts as
    // done.
    if (m_autoplay && m_autoplay->afterFrame()) {
        m_exit = host::kExitOk;
        return false;
    }
    return afterInput() && checkLimits();
}

bool HeadlessRunner::stopped()
{
    if (!stopOnSignal(m_inputs, nowMs()))
        return false;
    m_exit = host::kExitOk;
    return true;
}

std::int64_t HeadlessRunner::nowMs() const
{
    // The division drops the fraction: 16,666 microseconds give 16 ms.
    return m_clock.microseconds() / 1000;
}

// The exit question is answered here, between engine calls, as in the window.
bool HeadlessRunner::afterInput()
{
    if (!m_session.finishIfEnded(nowMs()))
        return true;
    m_out << host::kEndedLine << std::endl;
    m_exit = host::kExitOk;
    m_ended = true;
    return false;
}

bool HeadlessRunner::checkLimits()
{
    // check() needs a plain int to write to, and m_exit must stay empty while the run goes on.
    int exit = host::kExitOk;
    if (m_limits.check(m_host, m_err, exit))
        return true;
    m_exit = exit;
    return false;
}

bool HeadlessRunner::fail(const At& at, const std::string& message)
{
    m_err << at.script.name << ":" << at.command.line << ": " << message << std::endl;
    m_exit = host::kExitFailed;
    return false;
}

bool HeadlessRunner::deliver(const host::Input& input)
{
    // An input can end the application, so that is checked at once; the limits wait for
    // runFrame(), as the clock does not move here.
    m_inputs.deliver(input, nowMs());
    return afterInput();
}

bool HeadlessRunner::execute(const host::Script& script, const host::Command& command)
{
    const At at{script, command};
    return std::visit([&](const auto& action) { return perform(action, at); }, command.action);
}

bool HeadlessRunner::perform(const host::Input& input, const At&)
{
    return deliver(input);
}

bool HeadlessRunner::perform(const host::Wait& wait, const At&)
{
    for (std::uint64_t i = 0; i < wait.frames; ++i) {
        if (!runFrame())
            return false;
    }
    return true;
}

bool HeadlessRunner::perform(const host::Tap& tap, const At&)
{
    using Phase = host::Touch::Phase;
    // The frame in between lets the game run once with the finger down. If the run stops there, no
    // release is sent.
    return deliver(host::Touch{Phase::Down, tap.point}) && runFrame() && deliver(host::Touch{Phase::Up, tap.point});
}

bool HeadlessRunner::perform(const host::Drag& drag, const At&)
{
    using Phase = host::Touch::Phase;
    if (!deliver(host::Touch{Phase::Down, drag.from}))
        return false;
    for (std::uint64_t i = 1; i <= drag.frames; ++i) {
        // The last move lands exactly on the end point.
        const float t = static_cast<float>(i) / static_cast<float>(drag.frames);
        // From (0, 0) to (100, 0) in 4 frames the moves go to 25, 50, 75 and 100. With 0 frames
        // the loop is skipped, so nothing is divided by zero and only down and up are sent.
        const engine::Vec2 point = i == drag.frames ? drag.to : drag.from + (drag.to - drag.from) * t;
        if (!runFrame() || !deliver(host::Touch{Phase::Move, point}))
            return false;
    }
    return deliver(host::Touch{Phase::Up, drag.to});
}

bool HeadlessRunner::perform(const host::Screenshot& screenshot, const At& at)
{
    // This text stands when no screenshot function was given; one that fails can put its own
    // reason here.
    std::string error = "no renderer to draw it";
    if (!m_screenshot || !m_screenshot(screenshot.file, error))
        return fail(at, "screenshot: " + error);
    return true;
}

bool HeadlessRunner::perform(const host::Dump& dump, const At& at)
{
    std::string error;
    if (!host::writeDumpFile(host::dumpState(m_host), dump.file, error))
        return fail(at, "dump: " + error);
    return true;
}

bool HeadlessRunner::perform(const host::Expectation& expectation, const At& at)
{
    // The state is dumped afresh for each expect, so it shows what the commands before it did.
    if (const auto failure = host::checkExpectation(host::dumpState(m_host), expectation))
        return fail(at, "expect " + expectation.text + " failed: " + *failure);
    return true;
}

bool HeadlessRunner::perform(const host::Log& log, const At&)
{
    m_out << log.text << std::endl;
    return true;
}

bool HeadlessRunner::perform(const host::Confirm& confirm, const At&)
{
    m_answer = confirm.answer;
    return true;
}

bool HeadlessRunner::perform(const host::Quit&, const At&)
{
    m_exit = host::kExitOk;
    return false;
}

} // namespace desktop

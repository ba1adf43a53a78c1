#include "HeadlessRunner.hpp"

#include "host/Autoplay.hpp"
#include "host/GameHost.hpp"
#include "host/InputFeed.hpp"
#include "host/Session.hpp"
#include "host/StateDump.hpp"

#include "engine/Clock.hpp"

namespace desktop {

HeadlessRunner::HeadlessRunner(host::Session& session, host::GameHost& gameHost, host::InputFeed& inputs,
                               engine::VirtualClock& clock, engine::AudioDevice& audio, Screenshooter screenshot,
                               host::RunLimits limits, std::ostream& out, std::ostream& err)
    : m_session(session), m_host(gameHost), m_inputs(inputs), m_clock(clock), m_audio(audio),
      m_screenshot(std::move(screenshot)), m_limits(std::move(limits)), m_out(out), m_err(err)
{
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
    for (; next < script.commands.size() && script.commands[next].kind == host::Command::Kind::Expect; ++next) {
        if (!execute(script, script.commands[next]))
            break;
    }
    return *m_exit;
}

bool HeadlessRunner::runFrame()
{
    if (m_autoplay)
        m_autoplay->beforeFrame(nowMs());
    host::stepHeadless(m_clock, m_audio);
    if (m_autoplay && m_autoplay->afterFrame()) {
        m_exit = host::kExitOk;
        return false;
    }
    return afterInput() && checkLimits();
}

std::int64_t HeadlessRunner::nowMs() const
{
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
    int exit = host::kExitOk;
    if (m_limits.check(m_host, m_err, exit))
        return true;
    m_exit = exit;
    return false;
}

bool HeadlessRunner::fail(const host::Script& script, const host::Command& command, const std::string& message)
{
    m_err << script.name << ":" << command.line << ": " << message << std::endl;
    m_exit = host::kExitFailed;
    return false;
}

bool HeadlessRunner::deliver(const host::Command& input)
{
    m_inputs.deliver(input, nowMs());
    return afterInput();
}

bool HeadlessRunner::runTouchCommand(const host::Command& command)
{
    using Kind = host::Command::Kind;
    const engine::Vec2 start(command.x1, command.y1);
    if (command.kind == Kind::Tap)
        return deliver(host::touchInput(Kind::Down, start)) && runFrame() && deliver(host::touchInput(Kind::Up, start));
    if (command.kind != Kind::Drag)
        return deliver(command);
    const engine::Vec2 end(command.x2, command.y2);
    if (!deliver(host::touchInput(Kind::Down, start)))
        return false;
    for (std::uint64_t i = 1; i <= command.frames; ++i) {
        // The last move lands exactly on the end point.
        const float t = static_cast<float>(i) / static_cast<float>(command.frames);
        if (!runFrame() || !deliver(host::touchInput(Kind::Move, i == command.frames ? end : start + (end - start) * t)))
            return false;
    }
    return deliver(host::touchInput(Kind::Up, end));
}

bool HeadlessRunner::execute(const host::Script& script, const host::Command& command)
{
    using Kind = host::Command::Kind;
    switch (command.kind) {
    case Kind::Wait:
        for (std::uint64_t i = 0; i < command.frames; ++i) {
            if (!runFrame())
                return false;
        }
        return true;
    case Kind::Down:
    case Kind::Move:
    case Kind::Up:
    case Kind::Tap:
    case Kind::Drag:
        return runTouchCommand(command);
    case Kind::Back:
    case Kind::Background:
    case Kind::Foreground:
    case Kind::Surface:
    case Kind::Key:
    case Kind::Pad:
    case Kind::PadStick:
        return deliver(command);
    case Kind::Screenshot: {
        std::string error = "no renderer to draw it";
        if (!m_screenshot || !m_screenshot(command.text, error))
            return fail(script, command, "screenshot: " + error);
        return true;
    }
    case Kind::Dump: {
        std::string error;
        if (!host::writeDumpFile(host::dumpState(m_host), command.text, error))
            return fail(script, command, "dump: " + error);
        return true;
    }
    case Kind::Expect:
        if (const auto failure = host::checkExpectation(host::dumpState(m_host), command.expect))
            return fail(script, command, "expect " + command.expect.text + " failed: " + *failure);
        return true;
    case Kind::Log:
        m_out << command.text << std::endl;
        return true;
    case Kind::Confirm:
        m_answer = command.answer;
        return true;
    case Kind::Quit:
        m_exit = host::kExitOk;
        return false;
    }
    return true;
}

} // namespace desktop

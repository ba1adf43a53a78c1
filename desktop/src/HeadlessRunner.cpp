#include "HeadlessRunner.hpp"

#include "Autoplay.hpp"
#include "DesktopHost.hpp"
#include "HeadlessGame.hpp"
#include "Session.hpp"
#include "StateDump.hpp"

#include "engine/AudioDevice.hpp"
#include "engine/Clock.hpp"
#include "engine/Director.hpp"
#include "engine/KeyboardDispatcher.hpp"
#include "engine/KeypadDispatcher.hpp"
#include "engine/Layer.hpp"
#include "engine/TouchDispatcher.hpp"

namespace desktop {

namespace {

engine::Director& director()
{
    return engine::Director::instance();
}

} // namespace

HeadlessRunner::HeadlessRunner(Session& session, DesktopHost& host, engine::VirtualClock& clock,
                               engine::AudioDevice& audio, Screenshooter screenshot, RunLimits limits,
                               std::ostream& out, std::ostream& err)
    : m_session(session), m_host(host), m_clock(clock), m_audio(audio), m_screenshot(std::move(screenshot)),
      m_limits(std::move(limits)), m_out(out), m_err(err)
{
    m_host.setAsker([this] { return m_confirmExit ? ExitAnswer::Yes : ExitAnswer::No; });
}

int HeadlessRunner::run(const Script* script)
{
    return m_limits.finish(runUntilStopped(script), m_err);
}

int HeadlessRunner::runUntilStopped(const Script* script)
{
    // The launch itself may already have ended the run or be the frame to dump.
    if (!afterInput() || !checkLimits())
        return *m_exit;
    if (script) {
        for (const Command& command : script->commands) {
            if (!execute(*script, command))
                return *m_exit;
        }
        return kExitOk;
    }
    while (runFrame()) {
    }
    return *m_exit;
}

bool HeadlessRunner::runFrame()
{
    if (m_autoplay)
        m_autoplay->beforeFrame();
    stepHeadless(m_clock, m_audio);
    if (m_autoplay && m_autoplay->afterFrame()) {
        m_exit = kExitOk;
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
    m_out << kEndedLine << std::endl;
    m_exit = kExitOk;
    return false;
}

bool HeadlessRunner::checkLimits()
{
    int exit = kExitOk;
    if (m_limits.check(m_host, m_err, exit))
        return true;
    m_exit = exit;
    return false;
}

bool HeadlessRunner::fail(const Script& script, const Command& command, const std::string& message)
{
    m_err << script.name << ":" << command.line << ": " << message << std::endl;
    m_exit = kExitFailed;
    return false;
}

bool HeadlessRunner::runTouchCommand(const Command& command)
{
    auto& touches = director().touchDispatcher();
    const engine::Vec2 start(command.x1, command.y1);
    switch (command.kind) {
    case Command::Kind::Down: touches.touchBegan(start); break;
    case Command::Kind::Move: touches.touchMoved(start); break;
    case Command::Kind::Up: touches.touchEnded(start); break;
    case Command::Kind::Tap:
        touches.touchBegan(start);
        if (!afterInput() || !runFrame())
            return false;
        touches.touchEnded(start);
        break;
    case Command::Kind::Drag: {
        const engine::Vec2 end(command.x2, command.y2);
        touches.touchBegan(start);
        for (std::uint64_t i = 1; i <= command.frames; ++i) {
            if (!afterInput() || !runFrame())
                return false;
            // The last move lands exactly on the end point.
            const float t = static_cast<float>(i) / static_cast<float>(command.frames);
            touches.touchMoved(i == command.frames ? end : start + (end - start) * t);
        }
        touches.touchEnded(end);
        break;
    }
    default: break;
    }
    return afterInput();
}

bool HeadlessRunner::execute(const Script& script, const Command& command)
{
    using Kind = Command::Kind;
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
        if (!m_host.consumeBackPress(nowMs()))
            director().keypadDispatcher().dispatchBack();
        return afterInput();
    case Kind::Background:
        m_session.enterBackground();
        return afterInput();
    case Kind::Foreground:
        m_session.enterForeground();
        return afterInput();
    case Kind::Surface:
        m_session.recreateSurface();
        return afterInput();
    case Kind::Screenshot:
        if (!m_screenshot || !m_screenshot(command.text))
            return fail(script, command, "screenshot " + command.text + " could not be saved");
        return true;
    case Kind::Dump: {
        std::string error;
        if (!writeDumpFile(dumpState(m_host), command.text, error))
            return fail(script, command, "dump: " + error);
        return true;
    }
    case Kind::Expect:
        if (const auto failure = checkExpectation(dumpState(m_host), command.expect))
            return fail(script, command, "expect " + command.expect.text + " failed: " + *failure);
        return true;
    case Kind::Log:
        m_out << command.text << std::endl;
        return true;
    case Kind::Confirm:
        m_confirmExit = command.confirm;
        return true;
    case Kind::Key:
        if (command.keyDown)
            director().keyboardDispatcher().keyPressed(command.key);
        else
            director().keyboardDispatcher().keyReleased(command.key);
        return afterInput();
    case Kind::Quit:
        m_exit = kExitOk;
        return false;
    }
    return true;
}

} // namespace desktop

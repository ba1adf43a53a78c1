#include "WindowRunner.hpp"

#include "Autoplay.hpp"
#include "DesktopHost.hpp"
#include "Session.hpp"

#include "engine/Director.hpp"
#include "engine/KeyboardDispatcher.hpp"
#include "engine/KeypadDispatcher.hpp"
#include "engine/Layer.hpp"
#include "engine/Log.hpp"
#include "engine/TouchDispatcher.hpp"
#include "engine_sdl/Window.hpp"

#include <chrono>
#include <thread>

namespace desktop {

namespace {

using SteadyClock = std::chrono::steady_clock;

// After a stall (a dragged window, a debugger) at most this much time is
// caught up; the rest is dropped rather than played back at high speed.
constexpr double kMaxCatchUp = 0.25;

std::int64_t monotonicMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(SteadyClock::now().time_since_epoch()).count();
}

engine::Director& director()
{
    return engine::Director::instance();
}

} // namespace

WindowRunner::WindowRunner(engine_sdl::Window& window, Session& session, DesktopHost& host, RunLimits limits,
                           std::ostream& out, std::ostream& err)
    : m_window(window), m_session(session), m_host(host), m_limits(std::move(limits)), m_out(out), m_err(err)
{
    m_host.setAsker([this] {
        switch (m_window.askYesNo("Cloudbreaker", "Quit the game?")) {
        case engine_sdl::DialogAnswer::Yes: return ExitAnswer::Yes;
        case engine_sdl::DialogAnswer::No: return ExitAnswer::No;
        case engine_sdl::DialogAnswer::Unavailable: break;
        }
        return ExitAnswer::Unavailable;
    });
}

int WindowRunner::run()
{
    return m_limits.finish(runUntilStopped(), m_err);
}

int WindowRunner::runUntilStopped()
{
    if (!afterInput() || !m_limits.check(m_host, m_err, m_exit))
        return m_exit;
    auto previous = SteadyClock::now();
    while (true) {
        if (!handleEvents())
            return m_exit;
        const auto now = SteadyClock::now();
        const double elapsed = std::chrono::duration<double>(now - previous).count();
        previous = now;
        if (!stepFrames(elapsed))
            return m_exit;
        if (!m_host.isBackground())
            director().drawScene();
        // With vsync the present call paces the loop; without it, sleep
        // until the next step is due instead of spinning.
        if (m_host.isBackground() || !m_window.device().isVsync())
            std::this_thread::sleep_for(
                std::chrono::duration<double>(director().getAnimationInterval() - m_accumulator));
    }
}

bool WindowRunner::stepFrames(double elapsedSeconds)
{
    m_accumulator += elapsedSeconds;
    if (m_accumulator > kMaxCatchUp) {
        engine::log(engine::LogLevel::Debug, "host", "dropped %.3f s after a stall", m_accumulator - kMaxCatchUp);
        m_accumulator = kMaxCatchUp;
    }
    const double step = director().getAnimationInterval();
    while (m_accumulator >= step) {
        m_accumulator -= step;
        if (m_autoplay)
            m_autoplay->beforeFrame();
        director().tick();
        if (m_autoplay)
            m_autoplay->afterFrame();
        if (!afterInput() || !m_limits.check(m_host, m_err, m_exit))
            return false;
    }
    return true;
}

bool WindowRunner::handleEvents()
{
    using Type = engine_sdl::WindowEvent::Type;
    auto& touches = director().touchDispatcher();
    for (const auto& event : m_window.pollEvents()) {
        switch (event.type) {
        case Type::FingerDown: touches.touchBegan(event.point); break;
        case Type::FingerMove: touches.touchMoved(event.point); break;
        case Type::FingerUp: touches.touchEnded(event.point); break;
        case Type::KeyDown: director().keyboardDispatcher().keyPressed(event.key); break;
        case Type::KeyUp: director().keyboardDispatcher().keyReleased(event.key); break;
        case Type::Back:
            if (!m_host.consumeBackPress(monotonicMs()))
                director().keypadDispatcher().dispatchBack();
            break;
        case Type::Background: m_session.enterBackground(); break;
        case Type::Foreground: m_session.enterForeground(); break;
        case Type::DeviceReset: m_session.recreateSurface(); break;
        case Type::Quit:
            // Closing the window is leaving the game: save the way going to
            // the background does.
            m_session.enterBackground();
            engine::log(engine::LogLevel::Info, "host", "window closed");
            m_exit = kExitOk;
            return false;
        }
        if (!afterInput())
            return false;
    }
    return true;
}

bool WindowRunner::afterInput()
{
    if (!m_session.finishIfEnded(monotonicMs()))
        return true;
    m_out << kEndedLine << std::endl;
    m_exit = kExitOk;
    return false;
}

} // namespace desktop

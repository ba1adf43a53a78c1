#include "WindowRunner.hpp"

#include "DesktopSettings.hpp"
#include "StopSignals.hpp"

#include "host/Autoplay.hpp"
#include "host/BattleOnStage.hpp"
#include "host/GameHost.hpp"
#include "host/InputFeed.hpp"
#include "host/ScriptCommands.hpp"
#include "host/Session.hpp"

#include "engine/Clock.hpp"
#include "engine/Director.hpp"
#include "engine/Log.hpp"
#include "engine_sdl/Window.hpp"

#include <chrono>
#include <thread>

namespace desktop {

namespace {

using SteadyClock = std::chrono::steady_clock;

engine::Director& director()
{
    return engine::Director::instance();
}

// The input of a window event; Quit has none of its own, and the window's
// own events (ToggleFullscreen) never reach the game.
host::Input inputOf(const engine_sdl::WindowEvent& event)
{
    using Type = engine_sdl::WindowEvent::Type;
    using Phase = host::Touch::Phase;
    switch (event.type) {
    case Type::FingerDown: return host::Touch{Phase::Down, event.point};
    case Type::FingerMove: return host::Touch{Phase::Move, event.point};
    case Type::FingerUp: return host::Touch{Phase::Up, event.point};
    case Type::KeyDown:
    case Type::KeyUp: return host::KeyChange{event.key, event.type == Type::KeyDown};
    case Type::PadDown:
    case Type::PadUp: return host::PadButtonChange{event.button, event.type == Type::PadDown};
    case Type::PadStick: return host::StickTilt{event.point};
    // Closing the window is leaving the game: it saves the way going to the
    // background does.
    case Type::Background:
    case Type::Quit: return host::Signal::Background;
    case Type::Foreground: return host::Signal::Foreground;
    case Type::DeviceReset: return host::Signal::Surface;
    case Type::ToggleFullscreen: break;
    }
    return host::Signal::Background;
}

} // namespace

WindowRunner::WindowRunner(engine_sdl::Window& window, DesktopSettings& settings, host::Session& session,
                           host::GameHost& gameHost, host::InputFeed& inputs, engine::VirtualClock& clock,
                           host::RunLimits limits, std::ostream& err)
    : m_window(window),
      m_settings(settings),
      m_session(session),
      m_host(gameHost),
      m_inputs(inputs),
      m_clock(clock),
      m_limits(std::move(limits)),
      m_err(err)
{
    m_inputs.setAsker([this] {
        switch (m_window.askYesNo("Cloudbreaker", "Quit the game?")) {
        case engine_sdl::DialogAnswer::Yes: return host::ExitAnswer::Yes;
        case engine_sdl::DialogAnswer::No: return host::ExitAnswer::No;
        case engine_sdl::DialogAnswer::Unavailable: break;
        }
        return host::ExitAnswer::Unavailable;
    });
}

int WindowRunner::run()
{
    const auto started = SteadyClock::now();
    const int status = runUntilStopped();
    const double seconds = std::chrono::duration<double>(SteadyClock::now() - started).count();
    engine::log(engine::LogLevel::Debug, "host", "%llu updates and %llu drawn frames in %.1f s (%.1f drawn a second)",
                static_cast<unsigned long long>(m_updates), static_cast<unsigned long long>(m_drawn), seconds,
                seconds > 0 ? double(m_drawn) / seconds : 0.0);
    return m_limits.finish(status, m_err);
}

int WindowRunner::runUntilStopped()
{
    if (!afterInput() || !m_limits.check(m_host, m_err, m_exit))
        return m_exit;
    auto previous = SteadyClock::now();
    while (true) {
        if (stopOnSignal(m_inputs, nowMs()))
            return host::kExitOk;
        if (!handleEvents())
            return m_exit;
        const auto now = SteadyClock::now();
        const double elapsed = std::chrono::duration<double>(now - previous).count();
        previous = now;
        const std::uint64_t updatesBefore = m_updates;
        if (!stepFrames(elapsed))
            return m_exit;
        // At most one drawn frame per update. The clock paces the loop, not
        // the renderer: some renderers say they wait for the screen's
        // refresh and then do not, and would draw thousands of frames.
        if (m_updates != updatesBefore && !m_host.isBackground()) {
            director().drawScene();
            ++m_drawn;
        }
        const std::chrono::duration<double> untilDue(director().getAnimationInterval() - m_accumulator);
        std::this_thread::sleep_until(now + std::chrono::duration_cast<SteadyClock::duration>(untilDue));
    }
}

bool WindowRunner::stepFrames(double elapsedSeconds)
{
    m_accumulator += elapsedSeconds;
    if (m_accumulator > host::kMostCaughtUpSeconds) {
        engine::log(engine::LogLevel::Debug, "host", "dropped %.3f s after a stall",
                    m_accumulator - host::kMostCaughtUpSeconds);
        m_accumulator = host::kMostCaughtUpSeconds;
    }
    const double step = director().getAnimationInterval();
    while (m_accumulator >= step) {
        m_accumulator -= step;
        if (m_autoplay)
            m_autoplay->beforeFrame(nowMs());
        m_clock.advance(step);
        director().tick();
        ++m_updates;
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
    for (const auto& event : m_window.pollEvents()) {
        switch (event.type) {
        case Type::ToggleFullscreen: toggleFullscreen(); continue;
        // A desktop player who turns to another window comes back to a
        // paused battle and resumes it; the phone's trip to the
        // background alone resumes by itself.
        case Type::Background: m_inputs.deliver(host::Signal::Pause, nowMs()); break;
        case Type::KeyDown:
        case Type::PadDown:
        case Type::PadStick:
            // A stick let go to its centre steers nothing.
            if (host::battleOnStage() && (event.type != Type::PadStick || event.point != engine::Vec2()))
                m_window.hidePointerUntilMoved();
            break;
        default: break;
        }
        m_inputs.deliver(inputOf(event), nowMs());
        if (event.type == Type::Quit) {
            engine::log(engine::LogLevel::Info, "host", "window closed");
            m_exit = host::kExitOk;
            return false;
        }
        if (!afterInput())
            return false;
    }
    return true;
}

void WindowRunner::toggleFullscreen()
{
    m_window.setFullscreen(!m_window.isFullscreen());
    m_settings.setFullscreen(m_window.isFullscreen());
}

std::int64_t WindowRunner::nowMs() const
{
    // Cuts off the fraction: 16,666 microseconds read as 16 ms.
    return m_clock.microseconds() / 1000;
}

bool WindowRunner::afterInput()
{
    if (!m_session.finishIfEnded(nowMs()))
        return true;
    // A player who quits from the game needs no word of it on the terminal.
    engine::log(engine::LogLevel::Info, "host", "the application ended");
    m_exit = host::kExitOk;
    return false;
}

} // namespace desktop

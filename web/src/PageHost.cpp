#include "PageHost.hpp"

#include "host/Json.hpp"
#include "host/RunLimits.hpp"
#include "host/ScriptCommands.hpp"
#include "host/StateDump.hpp"

#include "engine/Director.hpp"
#include "engine_web/Dialog.hpp"

#include <emscripten.h>

#include <algorithm>
#include <ctime>
#include <iostream>
#include <vector>

namespace web {

namespace {

// With fast on, an animation frame runs updates for this long and then
// draws: most of a 60 Hz frame, the rest left for the drawing.
constexpr double kFastBudgetMs = 12;

engine::Director& director()
{
    return engine::Director::instance();
}

// The input of a page event; a context given back is the surface made again.
host::Input inputOf(const engine_web::PageEvent& event)
{
    using Type = engine_web::PageEvent::Type;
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
    case Type::Back: return host::Signal::Back;
    case Type::ContextRestored: return host::Signal::Surface;
    }
    return host::Signal::Surface;
}

// What EM_JS holds is JavaScript, which the C++ formatter would break.
// clang-format off
// The page (index.html) puts its farewell with a button to play again in
// place of the canvas.
EM_JS(void, cb_show_ended, (), { Module.cbEnded(); });
// clang-format on

} // namespace

std::unique_ptr<PageHost> PageHost::start(const PageQuery& query, std::string& error)
{
    auto page = engine_web::Page::open("#canvas", error);
    if (!page)
        return nullptr;
    std::unique_ptr<PageHost> host(new PageHost(query, std::move(page)));
    if (!host->launch(error))
        return nullptr;
    return host;
}

PageHost::PageHost(const PageQuery& query, std::unique_ptr<engine_web::Page> page)
    : m_query(query), m_page(std::move(page))
{}

PageHost::~PageHost() = default;

bool PageHost::launch(std::string& error)
{
    m_device = engine_gles2::Gles2RenderDevice::create(m_pixels, error);
    if (!m_device)
        return false;
    const int width = m_page->pixelWidth();
    const int height = m_page->pixelHeight();
    m_device->setTargetSize(width, height);
    m_screen = std::make_unique<engine_backend::StillFrameFilter>(*m_device);
    const long seed = m_query.seed ? *m_query.seed : static_cast<long>(std::time(nullptr));
    const host::SessionSetup setup{kAssetsFolder, kDataFolder, m_screen.get(), &m_audio, &m_clock, false, seed};
    m_session = std::make_unique<host::Session>(m_host, setup);
    m_session->launch(width, height);
    if (m_query.level)
        m_session->openLevel(*m_query.level);
    m_inputs = std::make_unique<host::InputFeed>(*m_session, m_host, nullptr);
    m_inputs->setAsker([this] { return m_answer; });
    if (m_query.autoplay)
        m_autoplay = std::make_unique<host::Autoplay>(*m_inputs, std::cout);
    m_page->setVisibilityHandler([this](bool hidden) { onVisibility(hidden); });
    return true;
}

void PageHost::run()
{
    m_page->runFrames([this](double ms) { return frame(ms); });
}

bool PageHost::frame(double ms)
{
    if (m_ended)
        return false;
    const std::vector<engine_web::PageEvent> events = m_page->pollEvents();
    if (m_waiting) {
        // The dialog has the player; the time it takes is not caught up.
        m_lastMs = -1;
        return true;
    }
    for (const engine_web::PageEvent& event : events) {
        handle(event);
        if (!afterInput())
            return false;
        if (m_waiting)
            return true;
    }
    if (m_page->fitCanvas()) {
        // A canvas given a new size has lost its picture.
        m_device->setTargetSize(m_page->pixelWidth(), m_page->pixelHeight());
        m_screen->invalidate();
        m_redraw = true;
    }
    bool updated = false;
    if (m_query.fast) {
        const double until = emscripten_get_now() + kFastBudgetMs;
        while (emscripten_get_now() < until && update())
            updated = true;
    } else {
        const double step = director().getAnimationInterval();
        m_owedSeconds =
            m_lastMs < 0 ? 0 : std::min(m_owedSeconds + (ms - m_lastMs) / 1000.0, host::kMostCaughtUpSeconds);
        while (m_owedSeconds >= step && update()) {
            m_owedSeconds -= step;
            updated = true;
        }
    }
    m_lastMs = ms;
    if (m_ended)
        return false;
    if (updated || m_redraw)
        draw();
    engine_web::DataFolder::flushIfChanged();
    return true;
}

void PageHost::handle(const engine_web::PageEvent& event)
{
    if (event.type == engine_web::PageEvent::Type::ContextRestored) {
        m_device->handleContextRestored();
        m_screen->invalidate();
        m_redraw = true;
    }
    m_inputs->deliver(inputOf(event), nowMs());
}

void PageHost::onVisibility(bool hidden)
{
    if (m_ended)
        return;
    // A hidden page gets no animation frames: the game saves and pauses its
    // music now, and the saves go to IndexedDB before the page may be gone.
    m_inputs->deliver(hidden ? host::Signal::Background : host::Signal::Foreground, nowMs());
    if (hidden)
        engine_web::DataFolder::flush();
    m_lastMs = -1;
    afterInput();
}

void PageHost::step()
{
    if (m_autoplay)
        m_autoplay->beforeFrame(nowMs());
    host::stepHeadless(m_clock, m_audio);
    if (m_autoplay)
        m_autoplay->afterFrame();
}

bool PageHost::update()
{
    if (m_ended || m_waiting || (m_query.frames && director().getTotalFrames() >= *m_query.frames))
        return false;
    step();
    return afterInput();
}

bool PageHost::afterInput()
{
    if (m_host.exitQuestions() != m_questionsShown) {
        m_questionsShown = m_host.exitQuestions();
        m_waiting = engine_web::askYesNo("Quit the game?", [this](bool yes) { answered(yes); });
        // Without a dialog the game's own fallback takes over: a second back
        // within 2 s quits.
        m_answer = m_waiting ? host::ExitAnswer::No : host::ExitAnswer::Unavailable;
    }
    if (m_waiting || !m_session->finishIfEnded(nowMs()))
        return true;
    // The game ended the application, which saved on its way out.
    m_ended = true;
    std::cout << host::kEndedLine << std::endl;
    engine_web::DataFolder::flush();
    cb_show_ended();
    return false;
}

void PageHost::answered(bool yes)
{
    m_answer = yes ? host::ExitAnswer::Yes : host::ExitAnswer::No;
    m_waiting = false;
    afterInput();
}

void PageHost::draw()
{
    director().drawScene();
    m_redraw = false;
    if (m_firstFrameMs == 0 && m_screen->lastFrameDrawn())
        m_firstFrameMs = emscripten_get_now();
}

std::string PageHost::dump() const
{
    return host::toJson(host::dumpState(m_host));
}

std::uint64_t PageHost::frameNumber() const
{
    return director().getTotalFrames();
}

FrameTimes PageHost::timeFrames(int count)
{
    FrameTimes times;
    std::vector<double> each;
    const double stepMs = engine::Director::kDefaultAnimationInterval * 1000;
    int overStep = 0;
    for (int i = 0; i < count; ++i) {
        const double start = emscripten_get_now();
        step();
        draw();
        m_device->finish();
        each.push_back(emscripten_get_now() - start);
        overStep += each.back() > stepMs ? 1 : 0;
        times.mostDrawCalls = std::max(times.mostDrawCalls, m_device->drawCalls());
    }
    if (each.empty())
        return times;
    std::sort(each.begin(), each.end());
    times.medianMs = each[each.size() / 2];
    times.worstMs = each.back();
    times.overStepShare = double(overStep) / double(each.size());
    return times;
}

std::int64_t PageHost::nowMs() const
{
    return m_clock.microseconds() / 1000;
}

} // namespace web

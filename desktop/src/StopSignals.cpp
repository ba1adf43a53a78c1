#include "StopSignals.hpp"

#include "host/InputFeed.hpp"

#include "engine/Log.hpp"

#include <iterator>

namespace desktop {

namespace {

struct StopSignal {
    int number;
    const char* name;
};
constexpr StopSignal kStopSignals[] = {
    {SIGTERM, "SIGTERM"}, {SIGHUP, "SIGHUP"}, {SIGINT, "SIGINT"}, {SIGQUIT, "SIGQUIT"}};

// Set by the handler, read by the runners' loops: the only thing a handler
// may safely do is write such a flag.
volatile std::sig_atomic_t g_received = 0;

extern "C" void noteStopSignal(int signal)
{
    g_received = signal;
}

} // namespace

StopSignals::StopSignals()
{
    static_assert(sizeof m_previous / sizeof m_previous[0] == sizeof kStopSignals / sizeof kStopSignals[0]);
    g_received = 0;
    struct sigaction action {};
    action.sa_handler = noteStopSignal;
    sigemptyset(&action.sa_mask);
    // The handler is gone once it has run: a second signal stops the
    // process outright.
    action.sa_flags = SA_RESETHAND | SA_RESTART;
    for (std::size_t i = 0; i < std::size(kStopSignals); ++i) {
        sigaction(kStopSignals[i].number, nullptr, &m_previous[i]);
        if (m_previous[i].sa_handler != SIG_IGN)
            sigaction(kStopSignals[i].number, &action, nullptr);
    }
}

StopSignals::~StopSignals()
{
    for (std::size_t i = 0; i < std::size(kStopSignals); ++i)
        sigaction(kStopSignals[i].number, &m_previous[i], nullptr);
}

int StopSignals::received()
{
    return g_received;
}

bool stopOnSignal(host::InputFeed& inputs, std::int64_t nowMs)
{
    const int signal = StopSignals::received();
    if (!signal)
        return false;
    const char* name = "a signal";
    for (const StopSignal& stop : kStopSignals)
        if (stop.number == signal)
            name = stop.name;
    engine::log(engine::LogLevel::Info, "host", "stopped by %s; saving as the window's close does", name);
    inputs.deliver(host::Signal::Background, nowMs);
    return true;
}

} // namespace desktop

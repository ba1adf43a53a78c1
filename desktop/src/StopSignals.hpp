// The signals that ask a run to stop: SIGTERM (a kill, a logout), SIGHUP
// (the terminal closed), SIGINT (Ctrl-C) and SIGQUIT (Ctrl-\). While a
// StopSignals lives each of them only sets a flag, which the runners read
// between frames to end the session the way closing the window does: the
// game saves, the recording is written and a temporary data folder goes.
// A second signal of the same kind acts as it would without the game, so
// a run that no longer reaches its loop can still be stopped; a signal
// that was ignored when the game started (nohup) stays ignored.
#pragma once

#include <csignal>
#include <cstdint>

namespace host {
class InputFeed;
}

namespace desktop {

class StopSignals {
public:
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // The signal that asked the run to stop, or 0.
    static int received();

private:
    struct sigaction m_previous[4];
};

// When a stop signal has come, says so in the log and ends the session as
// closing the window does, by sending the game to the background (which
// saves); true then, and the run stops.
bool stopOnSignal(host::InputFeed& inputs, std::int64_t nowMs);

} // namespace desktop

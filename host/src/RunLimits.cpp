/*
 * Stops a run at its frame limit and writes the state dump when its frame comes. check belongs in
 * every frame, as the dump needs the exact count; when it returns false, exit is set. finish comes
 * last and turns a success into a failure if the dump was never written.
 */
#include "host/RunLimits.hpp"

#include "host/StateDump.hpp"

#include "engine/Director.hpp"
#include "engine/Log.hpp"

namespace host {

bool FrameLimits::check(const GameHost& host, std::ostream& err, int& exit)
{
    const std::uint64_t frame = engine::Director::instance().getTotalFrames();
    // The dump goes first, so it may share its frame with the limit.
    if (m_limits.dumpAt && !m_dumpWritten && frame == *m_limits.dumpAt) {
        m_dumpWritten = true;
        std::string error;
        if (!writeDumpFile(dumpState(host), m_limits.dumpTo, error)) {
            err << "cloudbreaker: " << error << std::endl;
            exit = kExitFailed;
            return false;
        }
    }
    if (m_limits.frames && frame >= *m_limits.frames) {
        engine::log(engine::LogLevel::Info, "host", "stopped at frame %llu", static_cast<unsigned long long>(frame));
        exit = kExitOk;
        return false;
    }
    return true;
}

int FrameLimits::finish(int exit, std::ostream& err) const
{
    if (exit != kExitOk || !m_limits.dumpAt || m_dumpWritten)
        return exit;
    err << "cloudbreaker: the run ended before frame " << *m_limits.dumpAt << "; " << m_limits.dumpTo
        << " was not written" << std::endl;
    return kExitFailed;
}

} // namespace host

// What stops a run besides the game itself: a frame count, and the frame
// after which the state dump is written (--frames, --dump-at/--dump-to).
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

namespace host {

class GameHost;

// Exit statuses of a run.
constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

// The line printed when the game ends the application.
inline constexpr const char* kEndedLine = "cloudbreaker: the application ended";

struct RunLimits {
    std::optional<std::uint64_t> frames;
    std::optional<std::uint64_t> dumpAt;
    std::string dumpTo;
};

class FrameLimits {
public:
    explicit FrameLimits(RunLimits limits) : m_limits(std::move(limits)) {}

    // Call after launch and after every frame. Writes the dump when its
    // frame has come; false once the run must stop, with its exit status.
    bool check(const GameHost& host, std::ostream& err, int& exit);
    // At the end of a run: a dump that was asked for but whose frame never
    // came turns a clean exit into a failure, so a missing file is never
    // reported as success. Returns the exit status to use.
    int finish(int exit, std::ostream& err) const;

private:
    RunLimits m_limits;
    bool m_dumpWritten = false;
};

} // namespace host

// Where the engine's millisecond time comes from: a virtual clock that the
// hosts move by one frame step per update, in a window as headless, so every
// millisecond rule runs the same way frame by frame; the machine's monotonic
// clock until a host attaches one.
#pragma once

#include <cstdint>

namespace engine {

class Clock {
public:
    virtual ~Clock() = default;
    // Time of day as seconds and microseconds.
    virtual void timeOfDay(std::int64_t& seconds, std::int64_t& microseconds) const = 0;
};

// The monotonic clock of the machine.
class SystemClock final : public Clock {
public:
    void timeOfDay(std::int64_t& seconds, std::int64_t& microseconds) const override;
};

// A clock that moves only when told to, so every millisecond rule runs the
// same way frame by frame.
class VirtualClock final : public Clock {
public:
    explicit VirtualClock(std::int64_t startMicroseconds = 0) : m_micros(startMicroseconds) {}
    void timeOfDay(std::int64_t& seconds, std::int64_t& microseconds) const override;
    // Whole frames of the director's default length are counted exactly, so
    // a second's worth of frame steps makes exactly one second; other spans
    // are rounded to the microsecond.
    void advance(double seconds);
    std::int64_t microseconds() const;

private:
    std::int64_t m_micros;
    std::int64_t m_frames = 0;
};

} // namespace engine

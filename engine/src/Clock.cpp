#include "engine/Clock.hpp"

#include "engine/Director.hpp"

#include <cmath>
#include <ctime>

namespace engine {

namespace {

constexpr std::int64_t kMicrosPerSecond = 1000000;
// Frames of the director's default length are counted exactly.
constexpr std::int64_t kFramesPerSecond = Director::kDefaultFramesPerSecond;

void split(std::int64_t micros, std::int64_t& seconds, std::int64_t& microseconds)
{
    // Floor division, so a negative start time still gives 0..999999 us.
    seconds = micros / kMicrosPerSecond;
    microseconds = micros % kMicrosPerSecond;
    if (microseconds < 0) {
        microseconds += kMicrosPerSecond;
        --seconds;
    }
}

} // namespace

void SystemClock::timeOfDay(std::int64_t& seconds, std::int64_t& microseconds) const
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    seconds = now.tv_sec;
    microseconds = now.tv_nsec / 1000;
}

void VirtualClock::timeOfDay(std::int64_t& seconds, std::int64_t& microseconds) const
{
    split(this->microseconds(), seconds, microseconds);
}

void VirtualClock::advance(double seconds)
{
    // A frame is no whole number of microseconds: frames are counted apart
    // and turned into microseconds only when read, so rounding never adds up.
    const double frames = seconds * kFramesPerSecond;
    const double wholeFrames = std::round(frames);
    if (std::fabs(frames - wholeFrames) < 1e-6)
        m_frames += std::int64_t(wholeFrames);
    else
        m_micros += std::int64_t(std::llround(seconds * kMicrosPerSecond));
}

std::int64_t VirtualClock::microseconds() const
{
    // Rounded to the nearest microsecond (half a microsecond is 30 frame units).
    const std::int64_t scaled = m_frames * kMicrosPerSecond;
    const std::int64_t frameMicros = scaled >= 0 ? (scaled + kFramesPerSecond / 2) / kFramesPerSecond
                                                 : -((-scaled + kFramesPerSecond / 2) / kFramesPerSecond);
    return m_micros + frameMicros;
}

} // namespace engine

// The services a host hands the engine: the clock, the audio device and the
// host application itself. A window and the headless runner provide their own.
#pragma once

#include <cstdint>
#include <string>

namespace engine {

class Clock {
public:
    virtual ~Clock() = default;
    // Time of day as seconds and microseconds.
    virtual void timeOfDay(std::int64_t& seconds, std::int64_t& microseconds) const = 0;
};

// The monotonic clock of the machine, for play in a window.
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
    // Whole frames of 1/60 s are counted exactly, so 60 steps of 1/60 s make
    // exactly one second; other spans are rounded to the microsecond.
    void advance(double seconds);
    std::int64_t microseconds() const;

private:
    std::int64_t m_micros;
    std::int64_t m_frames = 0;
};

// Plays sound files given by full path. A paused track is not playing.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    // Replaces the current track.
    virtual void playMusic(const std::string& path, bool loop) = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual void stopMusic() = 0;
    virtual bool isMusicPlaying() const = 0;
    virtual void playEffect(const std::string& path) = 0;
    virtual void shutdown() = 0;
    // Lets a device without real time (headless) know how much time passed.
    virtual void advance(double /*seconds*/) {}
};

// The host application around the engine (a phone activity, a desktop
// window, the headless runner).
class Host {
public:
    virtual ~Host() = default;
    // Shows the exit question; when the player confirms, the host ends the
    // application through the director.
    virtual void requestExitConfirmation() = 0;
};

} // namespace engine

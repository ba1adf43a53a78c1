// Background music and sound effects by asset name, played on the host's
// audio device, with a log of every call that tests and dumps can read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <set>
#include <string>

namespace engine {

class AudioDevice;

struct AudioCall {
    std::uint64_t frame = 0;
    std::string call; // playMusic, pauseMusic, resumeMusic, playEffect, end
    std::string file; // empty for calls without a file
    bool loop = false;
};

class AudioEngine {
public:
    // Null: silence (nothing is played, calls are still logged).
    void setDevice(AudioDevice* device) { m_device = device; }

    void playBackgroundMusic(const std::string& file, bool loop = false);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    // A paused track is not playing.
    bool isBackgroundMusicPlaying() const;
    void playEffect(const std::string& file);
    // Shuts the device down; later calls are logged but play nothing.
    void end();

    void setCallLogEnabled(bool enabled) { m_logEnabled = enabled; }
    // Oldest first, the last kMaxCalls at most.
    const std::deque<AudioCall>& callLog() const { return m_calls; }
    static constexpr std::size_t kMaxCalls = 1000;

private:
    void record(const char* call, const std::string& file, bool loop);
    // The device while it may play, else null.
    AudioDevice* liveDevice() const { return m_ended ? nullptr : m_device; }
    // The full path of a sound file, or empty (logged once) when it is missing.
    std::string resolve(const std::string& file);

    AudioDevice* m_device = nullptr;
    bool m_ended = false;
    bool m_logEnabled = false;
    std::deque<AudioCall> m_calls;
    std::set<std::string> m_reportedMissing;
};

} // namespace engine

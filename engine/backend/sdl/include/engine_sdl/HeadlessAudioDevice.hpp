// The audio device of the headless runner: no sound card, the music's state
// kept on virtual time.
#pragma once

#include "engine/AudioDevice.hpp"

#include <map>
#include <string>

namespace engine_sdl {

// Plays nothing but tracks the music as a real device would: a track runs
// for its length in virtual time, a looped one forever, a paused one not
// at all. Effects do nothing.
class HeadlessAudioDevice final : public engine::AudioDevice {
public:
    void playMusic(const std::string& path, bool loop) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void stopMusic() override;
    bool isMusicPlaying() const override;
    void playEffect(const std::string& /*path*/) override {}
    void shutdown() override { stopMusic(); }
    void advance(double seconds) override;

    // The current track (empty when none) and where it is, in seconds.
    const std::string& musicPath() const { return m_path; }
    double musicPosition() const { return m_position; }
    double musicDuration() const { return m_duration; }

private:
    // Length in seconds, or a negative value when the file cannot be read.
    double trackLength(const std::string& path);

    std::map<std::string, double> m_lengths;
    std::string m_path;
    double m_duration = 0;
    double m_position = 0;
    bool m_loop = false;
    bool m_playing = false;
    bool m_paused = false;
};

} // namespace engine_sdl

// What an audio backend provides: music and effects played from sound files.
// A window plays them on the sound card; the headless runner only keeps
// track of the music.
#pragma once

#include <string>

namespace engine {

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

} // namespace engine

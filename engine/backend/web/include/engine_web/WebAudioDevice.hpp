// The audio device of the page: sound files decoded here (stb_vorbis) and
// played through Web Audio. The browser lets sound start only after the
// player touches or presses something; until then nothing plays and nothing
// fails, and music asked for meanwhile starts at that first touch.
#pragma once

#include "engine/AudioDevice.hpp"

#include <map>
#include <string>

namespace engine_web {

class WebAudioDevice final : public engine::AudioDevice {
public:
    WebAudioDevice();
    ~WebAudioDevice() override;

    void playMusic(const std::string& path, bool loop) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void stopMusic() override;
    bool isMusicPlaying() const override;
    void playEffect(const std::string& path) override;
    void shutdown() override;

private:
    // The page's buffer for the file, decoded at its first use; 0 when it
    // cannot be (logged once).
    int buffer(const std::string& path);

    std::map<std::string, int> m_buffers;
    bool m_open = true;
};

} // namespace engine_web

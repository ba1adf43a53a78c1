// The audio device of a window: SDL_mixer on a real sound card.
#pragma once

#include "engine/AudioDevice.hpp"

#include <memory>
#include <string>

namespace engine_sdl {

// Music (one OGG track, optionally looped) and cached effects through
// SDL_mixer. Without a usable sound device it logs once and stays silent.
class SdlAudioDevice final : public engine::AudioDevice {
public:
    SdlAudioDevice();
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    void playMusic(const std::string& path, bool loop) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void stopMusic() override;
    bool isMusicPlaying() const override;
    void playEffect(const std::string& path) override;
    void shutdown() override;

    bool isOpen() const;

    struct Impl;

private:
    std::unique_ptr<Impl> m_impl;
};

} // namespace engine_sdl

/*
 * Plays one piece of music and overlapping effects through SDL_mixer. The constructor starts SDL's
 * audio and opens the device; if either fails, open stays false and the playing methods do
 * nothing. Music is loaded anew for each playMusic, while effects are loaded at first use and kept
 * until shutdown.
 */
#include "engine_sdl/SdlAudioDevice.hpp"

#include "AlsaMessages.hpp"

#include "engine_sdl/SdlLibrary.hpp"

#include "engine/Log.hpp"

#include <SDL_mixer.h>

#include <map>

namespace engine_sdl {

using engine::LogLevel;

struct SdlAudioDevice::Impl {
    // Before the audio subsystem, which may load ALSA, and gone after it.
    std::unique_ptr<detail::AlsaMessagesToLog> alsaMessages = std::make_unique<detail::AlsaMessagesToLog>();
    std::unique_ptr<SdlLibrary> audio;
    bool open = false;
    Mix_Music* music = nullptr;
    // A file that cannot be loaded is remembered as null so it is named in
    // the log once, not on every shot.
    std::map<std::string, Mix_Chunk*> effects;

    // Halts before freeing, and clears the pointer so that a second call does nothing.
    void freeMusic()
    {
        if (!music)
            return;
        Mix_HaltMusic();
        Mix_FreeMusic(music);
        music = nullptr;
    }
};

SdlAudioDevice::SdlAudioDevice() : m_impl(std::make_unique<Impl>())
{
    m_impl->audio = std::make_unique<SdlLibrary>(SdlLibrary::Subsystem::Audio);
    if (!m_impl->audio->ok()) {
        engine::log(LogLevel::Warning, "audio", "no sound device (%s); the game stays silent",
                    m_impl->audio->error().c_str());
        return;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        engine::log(LogLevel::Warning, "audio", "cannot open the sound device (%s); the game stays silent",
                    Mix_GetError());
        // Undoes Mix_Init here, because shutdown returns early while open is false.
        Mix_Quit();
        return;
    }
    m_impl->open = true;
}

SdlAudioDevice::~SdlAudioDevice()
{
    shutdown();
}

bool SdlAudioDevice::isOpen() const
{
    return m_impl->open;
}

void SdlAudioDevice::playMusic(const std::string& path, bool loop)
{
    if (!m_impl->open)
        return;
    m_impl->freeMusic();
    m_impl->music = Mix_LoadMUS(path.c_str());
    if (!m_impl->music) {
        engine::log(LogLevel::Warning, "audio", "cannot load music %s: %s", path.c_str(), Mix_GetError());
        return;
    }
    // -1 repeats without end, 1 plays the music once.
    if (Mix_PlayMusic(m_impl->music, loop ? -1 : 1) != 0)
        engine::log(LogLevel::Warning, "audio", "cannot play music %s: %s", path.c_str(), Mix_GetError());
}

void SdlAudioDevice::pauseMusic()
{
    if (m_impl->open)
        Mix_PauseMusic();
}

void SdlAudioDevice::resumeMusic()
{
    if (m_impl->open)
        Mix_ResumeMusic();
}

void SdlAudioDevice::stopMusic()
{
    if (m_impl->open)
        m_impl->freeMusic();
}

bool SdlAudioDevice::isMusicPlaying() const
{
    // SDL_mixer counts paused music as playing, so the pause is asked for separately.
    return m_impl->open && Mix_PlayingMusic() && !Mix_PausedMusic();
}

void SdlAudioDevice::playEffect(const std::string& path)
{
    if (!m_impl->open)
        return;
    auto it = m_impl->effects.find(path);
    if (it == m_impl->effects.end()) {
        Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
        if (!chunk)
            engine::log(LogLevel::Warning, "audio", "cannot load effect %s: %s", path.c_str(), Mix_GetError());
        it = m_impl->effects.emplace(path, chunk).first;
    }
    // -1 takes the first free channel and 0 means no repeats; with no channel free, the effect is
    // dropped.
    if (it->second)
        Mix_PlayChannel(-1, it->second, 0);
}

// Safe to call before the destructor, which calls it again: once open is false it returns at once.
void SdlAudioDevice::shutdown()
{
    if (!m_impl->open)
        return;
    m_impl->freeMusic();
    // Channels must stop before their chunks are freed, and chunks go before the device closes.
    // SDL's audio subsystem is released last.
    Mix_HaltChannel(-1);
    for (auto& [path, chunk] : m_impl->effects)
        if (chunk)
            Mix_FreeChunk(chunk);
    m_impl->effects.clear();
    Mix_CloseAudio();
    Mix_Quit();
    m_impl->open = false;
    m_impl->audio.reset();
}

} // namespace engine_sdl

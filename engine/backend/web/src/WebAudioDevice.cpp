#include "engine_web/WebAudioDevice.hpp"

#include "engine/FileUtils.hpp"
#include "engine/Log.hpp"
#include "engine_stb/VorbisDecoder.hpp"

#include <emscripten.h>

#include <vector>

// What EM_JS holds is JavaScript, which the C++ formatter would break.
// clang-format off
// The page's side: one AudioContext, made with the device and resumed at the
// first touch or key (browsers keep it suspended until then), buffers by
// number, one music source and any number of effect sources.
EM_JS(void, cb_audio_open, (), {
    if (Module.cbAudio)
        return;
    const Context = window.AudioContext || window.webkitAudioContext;
    const audio = {context: Context ? new Context() : null, buffers: [null], music: null};
    Module.cbAudio = audio;
    if (!audio.context)
        return;
    const unlock = () => {
        if (audio.context.state !== "running")
            audio.context.resume();
    };
    for (const name of ["pointerdown", "touchend", "keydown", "mousedown"])
        window.addEventListener(name, unlock, {capture: true, passive: true});
    // Starts the music where it was left: a looping source loops without a
    // gap, as the samples are whole in memory.
    audio.startMusic = () => {
        const m = audio.music;
        const buffer = audio.buffers[m.id];
        const source = audio.context.createBufferSource();
        source.buffer = buffer;
        source.loop = m.loop;
        source.connect(audio.context.destination);
        source.onended = () => {
            if (m.source === source)
                m.ended = true;
        };
        m.source = source;
        m.startedAt = audio.context.currentTime - m.offset;
        source.start(0, m.offset % buffer.duration);
    };
});

EM_JS(int, cb_audio_buffer, (int channels, int frames, int rate, const short* samples), {
    const audio = Module.cbAudio;
    if (!audio.context)
        return 0;
    const buffer = audio.context.createBuffer(channels, frames, rate);
    for (let c = 0; c < channels; ++c) {
        const out = buffer.getChannelData(c);
        for (let i = 0, at = (samples >> 1) + c; i < frames; ++i, at += channels)
            out[i] = HEAP16[at] / 32768;
    }
    audio.buffers.push(buffer);
    return audio.buffers.length - 1;
});

EM_JS(void, cb_audio_effect, (int id), {
    const audio = Module.cbAudio;
    // Effects before the first touch would all burst out at once after it.
    if (!audio.context || audio.context.state !== "running")
        return;
    const source = audio.context.createBufferSource();
    source.buffer = audio.buffers[id];
    source.connect(audio.context.destination);
    source.start();
});

// Pausing stops the music's source and keeps the place; resuming starts a
// new one there.
EM_JS(void, cb_audio_music, (int id, int loop), {
    const audio = Module.cbAudio;
    if (!audio.context)
        return;
    if (audio.music && audio.music.source)
        audio.music.source.stop();
    audio.music = {id: id, loop: !!loop, offset: 0, startedAt: 0, source: null, ended: false};
    audio.startMusic();
});

EM_JS(void, cb_audio_music_control, (int what), {
    const audio = Module.cbAudio;
    const music = audio.music;
    if (!music)
        return;
    if (what === 0 && music.source) {  // pause
        const played = audio.context.currentTime - music.startedAt;
        const duration = audio.buffers[music.id].duration;
        music.offset = music.loop ? played % duration : Math.min(played, duration);
        const source = music.source;
        music.source = null;
        source.stop();
    } else if (what === 1 && !music.source && !music.ended) {  // resume
        audio.startMusic();
    } else if (what === 2) {  // stop
        if (music.source)
            music.source.stop();
        audio.music = null;
    }
});

EM_JS(int, cb_audio_music_playing, (), {
    const music = Module.cbAudio.music;
    return music && music.source && !music.ended ? 1 : 0;
});
// clang-format on

namespace engine_web {

namespace {

enum MusicControl { kPause = 0, kResume = 1, kStop = 2 };

} // namespace

WebAudioDevice::WebAudioDevice()
{
    cb_audio_open();
}

WebAudioDevice::~WebAudioDevice()
{
    shutdown();
}

int WebAudioDevice::buffer(const std::string& path)
{
    const auto known = m_buffers.find(path);
    if (known != m_buffers.end())
        return known->second;
    int id = 0;
    const engine::FileRead read = engine::readFile(path);
    engine_stb::DecodedSound sound;
    if (!read.data)
        engine::log(engine::LogLevel::Warning, "audio", "cannot load %s: it %s", path.c_str(), read.describe().c_str());
    else if (!engine_stb::decodeVorbis(*read.data, sound) || sound.frames() == 0)
        engine::log(engine::LogLevel::Warning, "audio", "cannot load %s: it is not an Ogg Vorbis sound", path.c_str());
    else
        id = cb_audio_buffer(sound.channels, int(sound.frames()), sound.sampleRate, sound.samples.data());
    m_buffers.emplace(path, id);
    return id;
}

void WebAudioDevice::playMusic(const std::string& path, bool loop)
{
    if (!m_open)
        return;
    stopMusic();
    if (const int id = buffer(path))
        cb_audio_music(id, loop ? 1 : 0);
}

void WebAudioDevice::pauseMusic()
{
    if (m_open)
        cb_audio_music_control(kPause);
}

void WebAudioDevice::resumeMusic()
{
    if (m_open)
        cb_audio_music_control(kResume);
}

void WebAudioDevice::stopMusic()
{
    if (m_open)
        cb_audio_music_control(kStop);
}

bool WebAudioDevice::isMusicPlaying() const
{
    return m_open && cb_audio_music_playing() != 0;
}

void WebAudioDevice::playEffect(const std::string& path)
{
    if (!m_open)
        return;
    if (const int id = buffer(path))
        cb_audio_effect(id);
}

void WebAudioDevice::shutdown()
{
    if (!m_open)
        return;
    stopMusic();
    m_open = false;
}

} // namespace engine_web

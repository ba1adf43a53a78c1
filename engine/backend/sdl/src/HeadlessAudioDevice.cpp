/*
 * Simulates music without a sound device: a position counts up to the track's length as the caller
 * passes elapsed time to advance(). playMusic() takes that length from trackLength(), which opens
 * the Vorbis file just to measure it and caches the answer by path. The playing, paused and loop
 * flags then decide whether advance() moves, wraps or ends the track.
 */
#include "engine_sdl/HeadlessAudioDevice.hpp"

#include "engine/Log.hpp"

#include <vorbis/vorbisfile.h>

#include <cmath>

namespace engine_sdl {

double HeadlessAudioDevice::trackLength(const std::string& path)
{
    const auto known = m_lengths.find(path);
    if (known != m_lengths.end())
        return known->second;
    double length = -1;
    OggVorbis_File file;
    if (ov_fopen(path.c_str(), &file) == 0) {
        length = ov_time_total(&file, -1);
        ov_clear(&file);
    }
    if (length < 0)
        engine::log(engine::LogLevel::Warning, "audio", "cannot load music %s", path.c_str());
    // Failures are cached as -1 too, so a bad path is opened and logged once.
    m_lengths.emplace(path, length);
    return length;
}

void HeadlessAudioDevice::playMusic(const std::string& path, bool loop)
{
    const double length = trackLength(path);
    m_position = 0;
    m_paused = false;
    m_loop = loop;
    m_playing = length >= 0;
    m_path = m_playing ? path : std::string();
    m_duration = m_playing ? length : 0;
}

void HeadlessAudioDevice::pauseMusic()
{
    if (m_playing)
        m_paused = true;
}

void HeadlessAudioDevice::resumeMusic()
{
    m_paused = false;
}

void HeadlessAudioDevice::stopMusic()
{
    m_playing = false;
    m_paused = false;
    m_position = 0;
}

bool HeadlessAudioDevice::isMusicPlaying() const
{
    return m_playing && !m_paused;
}

void HeadlessAudioDevice::advance(double seconds)
{
    if (!isMusicPlaying() || seconds <= 0)
        return;
    m_position += seconds;
    if (m_position < m_duration)
        return;
    // In a 10 s loop at 9 s, a step of 4 s reaches 13 and wraps to 3. The length check keeps fmod
    // from dividing by zero.
    if (m_loop && m_duration > 0) {
        m_position = std::fmod(m_position, m_duration);
        return;
    }
    m_position = m_duration;
    m_playing = false;
}

} // namespace engine_sdl

/*
 * Logs audio requests as text and models music with two flags, playing and paused, instead of
 * making sound. Requests are still logged after shutdown, but music can then neither start nor
 * resume.
 */
#include "EngineTestSupport.hpp"

namespace cbtest {

void SilentAudioDevice::playMusic(const std::string& path, bool loop)
{
    m_calls.push_back("playMusic " + path + (loop ? " loop" : " once"));
    if (m_shutDown)
        return;
    m_track = path;
    m_playing = true;
    m_paused = false;
}

void SilentAudioDevice::pauseMusic()
{
    m_calls.push_back("pauseMusic");
    // Pausing with nothing playing sets no flag, so a later resumeMusic starts nothing.
    if (m_playing) {
        m_playing = false;
        m_paused = true;
    }
}

void SilentAudioDevice::resumeMusic()
{
    m_calls.push_back("resumeMusic");
    if (m_paused && !m_shutDown) {
        m_playing = true;
        m_paused = false;
    }
}

void SilentAudioDevice::stopMusic()
{
    m_calls.push_back("stopMusic");
    m_playing = false;
    m_paused = false;
}

void SilentAudioDevice::playEffect(const std::string& path)
{
    m_calls.push_back("playEffect " + path);
}

void SilentAudioDevice::shutdown()
{
    m_calls.push_back("shutdown");
    m_shutDown = true;
    m_playing = false;
    m_paused = false;
}

void SilentAudioDevice::finishMusic()
{
    // Clears the flags as stopMusic does, but leaves no log entry.
    m_playing = false;
    m_paused = false;
}

} // namespace cbtest

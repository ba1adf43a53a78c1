/*
 * Hands music and effect calls to the audio device when there is one, and can log each call with
 * its frame number. Play calls are recorded first, then the file is resolved, and only then is the
 * device asked for, so the log and the missing-file warnings work without sound.
 */
#include "engine/AudioEngine.hpp"

#include "engine/AudioDevice.hpp"
#include "engine/Director.hpp"
#include "engine/FileUtils.hpp"
#include "engine/Log.hpp"

namespace engine {

void AudioEngine::playBackgroundMusic(const std::string& file, bool loop)
{
    record("playMusic", file, loop);
    // Resolved even without a device, so a missing file shows up in any run.
    const std::string path = resolve(file);
    AudioDevice* device = liveDevice();
    if (!device)
        return;
    // A missing track still replaces the current one: what was asked for is
    // silence, not the old music.
    if (path.empty())
        device->stopMusic();
    else
        device->playMusic(path, loop);
}

void AudioEngine::pauseBackgroundMusic()
{
    record("pauseMusic", {}, false);
    if (AudioDevice* device = liveDevice())
        device->pauseMusic();
}

void AudioEngine::resumeBackgroundMusic()
{
    record("resumeMusic", {}, false);
    if (AudioDevice* device = liveDevice())
        device->resumeMusic();
}

bool AudioEngine::isBackgroundMusicPlaying() const
{
    const AudioDevice* device = liveDevice();
    return device && device->isMusicPlaying();
}

void AudioEngine::playEffect(const std::string& file)
{
    record("playEffect", file, false);
    // Unlike music, a missing effect leaves the device untouched.
    const std::string path = resolve(file);
    AudioDevice* device = liveDevice();
    if (device && !path.empty())
        device->playEffect(path);
}

void AudioEngine::end()
{
    record("end", {}, false);
    if (AudioDevice* device = liveDevice())
        device->shutdown();
    m_ended = true;
}

void AudioEngine::record(const char* call, const std::string& file, bool loop)
{
    if (!m_logEnabled)
        return;
    // Asks current(), not instance(), so that logging never creates a director; without one the
    // frame is 0.
    const Director* director = Director::current();
    m_calls.push_back({director ? director->getTotalFrames() : 0, call, file, loop});
    // The oldest calls go first, keeping the latest kMaxCalls.
    while (m_calls.size() > kMaxCalls)
        m_calls.pop_front();
}

std::string AudioEngine::resolve(const std::string& file)
{
    Director* director = Director::current();
    // With assets root "assets/", "a.ogg" becomes "assets/a.ogg"; without a director the name is
    // used as given.
    std::string path = director ? director->fileUtils().fullPathForFilename(file) : file;
    const bool readable = director ? director->fileUtils().isFileReadable(path) : FileUtils().isFileReadable(path);
    if (readable)
        return path;
    // insert() reports true only for a name not yet in the set, so a missing sound asked for
    // repeatedly warns once. Readability is still checked on each call, so a file that turns up
    // later plays.
    if (m_reportedMissing.insert(file).second)
        log(LogLevel::Warning, "Audio", "sound file %s is missing (%s); playing nothing", file.c_str(), path.c_str());
    return {};
}

} // namespace engine

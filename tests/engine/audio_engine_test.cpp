/*
 * Drives the audio engine against the fixture's recording device, with a temporary assets folder
 * in place of real music. Calls enter through audio(), and two records are compared: what reached
 * the device, and the engine's own call log, which is kept only once enabled. The two differ on
 * purpose after end() or without a device, when calls are still logged but nothing plays.
 */
#include "engine/AudioEngine.hpp"
#include "engine/FileUtils.hpp"

#include "EngineTestSupport.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

class AudioEngineTest : public cbtest::DirectorTest {
protected:
    void SetUp() override
    {
        DirectorTest::SetUp();
        // mkdtemp overwrites the six X characters in place, so it needs this writable string; the
        // unique name keeps test runs from sharing a folder.
        std::string pattern = (fs::temp_directory_path() / "cb-audio-XXXXXX").string();
        m_assets = ::mkdtemp(pattern.data());
        fs::create_directory(m_assets + "/music");
        for (const char* name : {"music/bg_menu.ogg", "music/button.ogg"})
            std::ofstream(m_assets + "/" + name) << "OggS";
        // Relative names such as music/button.ogg are looked up under this root, so it is set
        // before a test plays anything. The base SetUp has to come first, as it prepares the
        // director.
        director().fileUtils().setAssetsRoot(m_assets);
    }
    void TearDown() override
    {
        fs::remove_all(m_assets);
        DirectorTest::TearDown();
    }
    engine::AudioEngine& audio() { return director().audio(); }
    std::string asset(const std::string& name) const { return m_assets + "/" + name; }

    std::string m_assets;
};

TEST_F(AudioEngineTest, PlaysFullPathsOnTheDevice)
{
    audio().playBackgroundMusic("music/bg_menu.ogg", true);
    audio().playEffect("music/button.ogg");
    // The device receives the full path, with the loop flag written as a suffix, while the call
    // log keeps the relative name it was given.
    const std::vector<std::string> expected = {"playMusic " + asset("music/bg_menu.ogg") + " loop",
                                               "playEffect " + asset("music/button.ogg")};
    EXPECT_EQ(audioDevice.calls(), expected);
}

TEST_F(AudioEngineTest, PausedMusicIsNotPlaying)
{
    audio().playBackgroundMusic("music/bg_menu.ogg");
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
    audio().pauseBackgroundMusic();
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    audio().resumeBackgroundMusic();
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
}

TEST_F(AudioEngineTest, CallLogRecordsFramesAndArguments)
{
    audio().setCallLogEnabled(true);
    // Stepping first makes the recorded frame differ from zero: the music is logged at frame 2,
    // and the pause one step later at frame 3.
    stepFrames(2);
    audio().playBackgroundMusic("music/bg_menu.ogg", true);
    stepFrames(1);
    audio().pauseBackgroundMusic();
    audio().resumeBackgroundMusic();
    audio().playEffect("music/button.ogg");
    audio().end();
    const auto& log = audio().callLog();
    ASSERT_EQ(log.size(), 5u);
    EXPECT_EQ(log[0].frame, 2u);
    EXPECT_EQ(log[0].call, "playMusic");
    EXPECT_EQ(log[0].file, "music/bg_menu.ogg");
    EXPECT_TRUE(log[0].loop);
    EXPECT_EQ(log[1].frame, 3u);
    EXPECT_EQ(log[1].call, "pauseMusic");
    EXPECT_EQ(log[2].call, "resumeMusic");
    EXPECT_EQ(log[3].call, "playEffect");
    EXPECT_EQ(log[3].file, "music/button.ogg");
    EXPECT_EQ(log[4].call, "end");
}

TEST_F(AudioEngineTest, CallLogKeepsTheNewestCalls)
{
    audio().playEffect("music/button.ogg");
    EXPECT_TRUE(audio().callLog().empty());
    audio().setCallLogEnabled(true);
    // With the pause below, kMaxCalls + 6 calls are made while logging is on. Only the newest
    // kMaxCalls stay, so first.ogg must be gone from the front.
    for (std::size_t i = 0; i < engine::AudioEngine::kMaxCalls + 5; ++i)
        audio().playEffect(i == 0 ? "first.ogg" : "music/button.ogg");
    audio().pauseBackgroundMusic();
    EXPECT_EQ(audio().callLog().size(), engine::AudioEngine::kMaxCalls);
    EXPECT_EQ(audio().callLog().back().call, "pauseMusic");
    EXPECT_EQ(audio().callLog().front().file, "music/button.ogg");
}

TEST_F(AudioEngineTest, AfterEndNothingPlays)
{
    audio().setCallLogEnabled(true);
    audio().playBackgroundMusic("music/bg_menu.ogg");
    audio().end();
    audio().playBackgroundMusic("music/bg_menu.ogg");
    audio().playEffect("music/button.ogg");
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    EXPECT_EQ(audioDevice.calls().back(), "shutdown");
    // The four entries are the first music call, end, and the two calls made after it, which are
    // logged though they no longer reach the device.
    EXPECT_EQ(audio().callLog().size(), 4u);
}

TEST_F(AudioEngineTest, MissingFileIsReportedOnceAndSilent)
{
    audio().playBackgroundMusic("music/bg_menu.ogg", true);
    // Started after the music that does exist, so the text covers only the six requests for the
    // missing file.
    cbtest::LogCapture capture;
    for (int i = 0; i < 3; ++i) {
        audio().playEffect("music/nothing.ogg");
        audio().playBackgroundMusic("music/nothing.ogg");
    }
    const std::string log = capture.text();
    // One line for the file, however often it is asked for.
    EXPECT_NE(log.find("WARNING"), std::string::npos) << log;
    // The first and last match being at the same place means there is exactly one warning.
    EXPECT_EQ(log.find("WARNING"), log.rfind("WARNING")) << log;
    EXPECT_NE(log.find("music/nothing.ogg"), std::string::npos) << log;
    // The menu music was playing before the loop, so asking for a missing track leaves silence and
    // not the old track.
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    for (const std::string& call : audioDevice.calls())
        EXPECT_EQ(call.find("nothing"), std::string::npos) << call;
}

TEST_F(AudioEngineTest, WithoutDeviceCallsAreLoggedAndSilent)
{
    audio().setDevice(nullptr);
    audio().setCallLogEnabled(true);
    audio().playBackgroundMusic("music/bg_menu.ogg", true);
    audio().pauseBackgroundMusic();
    audio().resumeBackgroundMusic();
    audio().playEffect("music/button.ogg");
    audio().end();
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    EXPECT_EQ(audio().callLog().size(), 5u);
    // The fixture's device is detached, so it must see nothing, although all five calls were
    // logged.
    EXPECT_TRUE(audioDevice.calls().empty());
}

} // namespace

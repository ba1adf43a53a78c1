/*
 * Checks how two audio devices start, pause, resume and end music, and what they do about files
 * that do not exist. The headless device is moved on by advance(), so its tests can ask for exact
 * positions without waiting. The SDL device is opened on a driver without sound and is asked only
 * whether it plays and what it logs. Both use silent tracks written beforehand to temporary files.
 */
#include "OggWriter.hpp"

#include "engine_sdl/HeadlessAudioDevice.hpp"
#include "engine_sdl/SdlAudioDevice.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

using engine_sdl::HeadlessAudioDevice;

namespace {

// ctest runs every test in a process of its own, side by side: each needs
// its own file.
std::string uniqueTempPath(const char* stem)
{
    return (std::filesystem::temp_directory_path() / (std::string(stem) + "-" + std::to_string(::getpid()) + ".ogg"))
        .string();
}

// The number of samples sets the length: 1.0 second is 22050 zeros.
void writeSilentTrack(const std::string& path, double seconds)
{
    constexpr int kRate = 22050;
    assetgen::writeOggVorbis(std::vector<float>(std::size_t(seconds * kRate), 0.0f), kRate, 0.1f, path);
}

class HeadlessAudioTest : public ::testing::Test {
protected:
    // The track is written once and shared, as the tests only read it, while each test gets an
    // `audio` of its own.
    static void SetUpTestSuite()
    {
        s_track = uniqueTempPath("sdl_audio_test_track");
        ASSERT_NO_THROW(writeSilentTrack(s_track, 1.0));
    }
    static void TearDownTestSuite() { std::filesystem::remove(s_track); }

    static std::string s_track;
    HeadlessAudioDevice audio;
};

std::string HeadlessAudioTest::s_track;

TEST_F(HeadlessAudioTest, TrackRunsForItsLengthUnlessLooped)
{
    audio.playMusic(s_track, false);
    EXPECT_NEAR(audio.musicDuration(), 1.0, 0.01);
    audio.advance(0.9);
    EXPECT_TRUE(audio.isMusicPlaying());
    // 0.9 and 0.2 make 1.1 seconds, just past the end of the track.
    audio.advance(0.2);
    EXPECT_FALSE(audio.isMusicPlaying());
    audio.resumeMusic();
    EXPECT_FALSE(audio.isMusicPlaying()) << "a finished track does not resume";

    audio.playMusic(s_track, true);
    // 2.5 seconds run through the one-second track twice and stop at 0.5 in the third round.
    audio.advance(2.5);
    EXPECT_TRUE(audio.isMusicPlaying());
    EXPECT_NEAR(audio.musicPosition(), 0.5, 0.02);
}

TEST_F(HeadlessAudioTest, PausedTrackIsNotPlayingAndHoldsItsPlace)
{
    audio.playMusic(s_track, false);
    audio.advance(0.5);
    audio.pauseMusic();
    EXPECT_FALSE(audio.isMusicPlaying());
    // Longer than the whole track, so time counted during the pause would show in the position
    // below.
    audio.advance(5);
    audio.resumeMusic();
    EXPECT_TRUE(audio.isMusicPlaying());
    EXPECT_NEAR(audio.musicPosition(), 0.5, 1e-9);
    audio.stopMusic();
    EXPECT_FALSE(audio.isMusicPlaying());
}

TEST_F(HeadlessAudioTest, MissingTrackIsLoggedAndSilent)
{
    // A track that does play comes first, so the missing one is seen to end it and clear its path.
    audio.playMusic(s_track, true);
    ::testing::internal::CaptureStderr();
    audio.playMusic("/nonexistent/music.ogg", true);
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("/nonexistent/music.ogg"), std::string::npos) << log;
    EXPECT_FALSE(audio.isMusicPlaying());
    EXPECT_EQ(audio.musicPath(), "");
}

// SDL's dummy driver opens a real mixer that plays into nothing.
TEST(SdlAudioDevice, PausedTrackIsNotPlayingAndMissingFilesAreNamed)
{
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    const auto track = uniqueTempPath("sdl_audio_test_real");
    ASSERT_NO_THROW(writeSilentTrack(track, 2.0));
    engine_sdl::SdlAudioDevice audio;
    if (!audio.isOpen())
        GTEST_SKIP() << "no audio driver";
    audio.playMusic(track, true);
    EXPECT_TRUE(audio.isMusicPlaying());
    audio.pauseMusic();
    EXPECT_FALSE(audio.isMusicPlaying());
    audio.resumeMusic();
    EXPECT_TRUE(audio.isMusicPlaying());

    ::testing::internal::CaptureStderr();
    audio.playEffect("/nonexistent/boom.ogg");
    // Played twice to show that the missing file is logged once: the searches from the front and
    // from the back must then meet at the same place.
    audio.playEffect("/nonexistent/boom.ogg");
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("/nonexistent/boom.ogg"), std::string::npos);
    EXPECT_EQ(log.find("boom.ogg"), log.rfind("boom.ogg")) << "named once: " << log;
    // The looped track is playing again here, so it is the shutdown that silences it. The file is
    // removed only afterwards.
    audio.shutdown();
    EXPECT_FALSE(audio.isMusicPlaying());
    std::filesystem::remove(track);
}

} // namespace

// The application object's launch, background and foreground paths, the
// saved keys, the millisecond clock and the re-created surface.
#include "EngineTestSupport.hpp"

#include "app/GameApp.hpp"
#include "app/Globals.hpp"
#include "app/SurfaceEntry.hpp"
#include "app/UtilTool.hpp"
#include "data/APPData.hpp"

#include "engine/Application.hpp"
#include "engine/AudioEngine.hpp"
#include "engine/FileUtils.hpp"
#include "engine/Layer.hpp"
#include "engine/NotificationCenter.hpp"
#include "engine/Settings.hpp"
#include "engine/Texture.hpp"

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <sys/inotify.h>
#include <unistd.h>

namespace {

// Counts how often a file of a folder is put in place by a rename, which is
// how every save of the settings file ends.
class ReplacementCounter {
public:
    // The watch is on the folder because a rename puts a new file in place, which a watch on the
    // old file would not follow. IN_MOVED_TO leaves out the creation and writing of a temporary
    // file.
    ReplacementCounter(const std::filesystem::path& folder, std::string name)
        : m_fd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)), m_name(std::move(name))
    {
        EXPECT_GE(m_fd, 0);
        EXPECT_GE(::inotify_add_watch(m_fd, folder.c_str(), IN_MOVED_TO), 0);
    }
    // Closing the descriptor also drops its watch; a copied counter would close it twice, hence no
    // copies.
    ~ReplacementCounter() { ::close(m_fd); }
    ReplacementCounter(const ReplacementCounter&) = delete;
    ReplacementCounter& operator=(const ReplacementCounter&) = delete;

    // Replacements since the last call (the events are queued as the renames
    // happen).
    int take()
    {
        // The events are read in place through a cast, so the buffer needs their alignment.
        alignas(inotify_event) char buffer[4096];
        int count = 0;
        // With IN_NONBLOCK an empty queue makes read return -1, which ends the loop; a blocking
        // descriptor would hang the test here.
        for (ssize_t got; (got = ::read(m_fd, buffer, sizeof buffer)) > 0;) {
            for (ssize_t at = 0; at < got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                // An event without a name has len 0. The name may be padded with NULs, so it is
                // compared as a C string and not by len.
                count += event->len > 0 && m_name == event->name;
                // Events vary in size: the next one starts after the fixed header and len bytes,
                // padding included.
                at += ssize_t(sizeof(inotify_event) + event->len);
            }
        }
        return count;
    }

private:
    int m_fd;
    std::string m_name;
};

// Gives each test its own folder and settings file, with the audio calls logged. A test can plant
// saved values in the settings before it calls launch().
class AppTest : public cbtest::DirectorTest {
protected:
    void SetUp() override
    {
        DirectorTest::SetUp();
        // The process id and the test name keep parallel runs apart; what an earlier run with the
        // same id left is removed first.
        m_dir =
            std::filesystem::temp_directory_path() / ("cb-app-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
        director().fileUtils().setWritablePath(m_dir.string());
        director().settings().setKnownKeys(GameApp::savedKeys());
        director().settings().open((m_dir / "settings.xml").string());
        director().audio().setCallLogEnabled(true);
        // Launch attaches the view itself, as on the first surface.
        director().setOpenGLView(nullptr);
    }

    void TearDown() override
    {
        // Deleting the application calls the audio engine, so it comes before the base fixture's
        // teardown. A test that has already deleted it leaves null here, and deleting null does
        // nothing.
        delete engine::Application::instance();
        APPData::purge();
        DirectorTest::TearDown();
        std::filesystem::remove_all(m_dir);
    }

    // The first call in a test creates the application and launches it; another onSurfaceCreated
    // while it lives only re-creates the surface.
    GameApp& launch()
    {
        onSurfaceCreated(720, 1280);
        return *static_cast<GameApp*>(engine::Application::instance());
    }

    std::filesystem::path m_dir;
};

TEST_F(AppTest, FirstStartUsesTheDefaults)
{
    // The globals outlive a test, so wrong values go in first: the defaults checked below must
    // then come from the launch.
    isAudioOn = false;
    current_Gold = 77;
    launch();

    EXPECT_TRUE(isAudioOn);
    EXPECT_TRUE(isMusicOn);
    EXPECT_TRUE(canPlayMusic);
    EXPECT_EQ(current_Gold, 0);
    EXPECT_EQ(bombCounts, 0);
    for (int level : current_levels)
        EXPECT_EQ(level, 0);
    for (int score : maxScores)
        EXPECT_EQ(score, 0);

    // The game's own size is separate from the surface's 720 by 1280 pixels.
    EXPECT_EQ(m_winSize, engine::Size(480, 800));
    EXPECT_EQ(director().sharedView().getFrameSize(), engine::Size(720, 1280));
    EXPECT_EQ(director().getOpenGLView(), &director().sharedView());
    EXPECT_DOUBLE_EQ(director().getAnimationInterval(), 1.0 / 60);
    ASSERT_NE(director().getRunningScene(), nullptr);
    ASSERT_EQ(director().getRunningScene()->getChildrenCount(), 1u);
    EXPECT_STREQ(director().getRunningScene()->getChildren()[0]->className(), "ReadyScene");
}

TEST_F(AppTest, SavedKeysAreReadIntoTheGlobals)
{
    auto& settings = director().settings();
    settings.setBoolForKey("isAudioOn", false);
    settings.setBoolForKey("isMusicOn", false);
    settings.setIntegerForKey("current_Gold", 1234);
    settings.setIntegerForKey("bombCounts", 7);
    // The levels become 3, 2, 1, 3, 2 and the scores 100 to 500, none of them the default 0, so a
    // key left unread would show. There are six scores to five levels, so the sixth is set on its
    // own.
    for (int i = 0; i < 5; ++i) {
        settings.setIntegerForKey("current_levels" + std::to_string(i), 3 - i % 3);
        settings.setIntegerForKey("maxScores" + std::to_string(i), 100 * (i + 1));
    }
    settings.setIntegerForKey("maxScores5", 600);
    launch();

    EXPECT_FALSE(isAudioOn);
    EXPECT_FALSE(isMusicOn);
    EXPECT_EQ(current_Gold, 1234);
    EXPECT_EQ(bombCounts, 7);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(current_levels[i], 3 - i % 3);
        EXPECT_EQ(maxScores[i], 100 * (i + 1));
    }
    EXPECT_EQ(maxScores[5], 600);
}

// A saved value beyond what the game uses (a damaged or hand-edited file)
// is held to it, so that no sum made with it can overflow: the gold and the
// best scores to the seven digits shown, the levels to their tables, the
// bombs to the button's two digits.
TEST_F(AppTest, SavedValuesBeyondWhatTheGameUsesAreHeldOnLoad)
{
    // The pointer lets the check after the launch read the global's new value, where a copy would
    // hold the one from before.
    struct Case {
        const char* key;
        std::int32_t stored;
        const std::int32_t* global;
        std::int32_t loaded;
    };
    // The rows cover too high, too low and in range. The levels have separate limits: 4 is the
    // most for current_levels0, while a stored 4 in current_levels1 is held to 3.
    const Case cases[] = {
        {"current_Gold", INT32_MAX, &current_Gold, 9999999}, {"current_levels0", INT32_MAX, &current_levels[0], 4},
        {"current_levels1", 4, &current_levels[1], 3},       {"current_levels2", INT32_MIN, &current_levels[2], 0},
        {"current_levels3", -1, &current_levels[3], 0},      {"current_levels4", 3, &current_levels[4], 3},
        {"maxScores0", INT32_MAX, &maxScores[0], 9999999},   {"maxScores5", INT32_MIN, &maxScores[5], 0},
        {"bombCounts", INT32_MAX, &bombCounts, 99},
    };
    for (const Case& c : cases)
        director().settings().setIntegerForKey(c.key, c.stored);
    // The capture must begin before the launch, which is when the values are held and the message
    // is logged.
    cbtest::LogCapture log;
    launch();
    for (const Case& c : cases)
        EXPECT_EQ(*c.global, c.loaded) << c.key;
    EXPECT_NE(log.text().find("saved current_levels0 2147483647 is beyond what the game uses (0 to 4); 4 is used"),
              std::string::npos)
        << log.text();
    EXPECT_EQ(log.text().find("current_levels4"), std::string::npos) << "a value in range is taken as it is";
}

TEST_F(AppTest, BackgroundStopsFramesSavesEveryKeyInOneWriteAndPausesMusic)
{
    GameApp& app = launch();
    // These go into the globals alone, so finding them in the settings later proves that the
    // background trip copied them over.
    current_Gold = 50;
    maxScores[5] = 9;
    current_levels[4] = 2;
    // Made after the launch, so that nothing the launch may write is counted.
    ReplacementCounter saves(m_dir, "settings.xml");
    director().settings().setBoolForKey("isAudioOn", true);
    director().settings().flush();
    // Shows that the counter sees a save, and empties it for the count that matters.
    EXPECT_EQ(saves.take(), 1) << "a single key is one write";

    app.applicationDidEnterBackground();

    EXPECT_EQ(saves.take(), 1) << "all fifteen keys go into one write, on disk when the trip returns";
    EXPECT_FALSE(director().isAnimating());
    const auto& entries = director().settings().entries();
    // Two switches, the gold, the bombs, five levels and six scores make fifteen.
    EXPECT_EQ(entries.size(), 15u);
    EXPECT_EQ(std::get<std::int32_t>(entries.at("current_Gold")), 50);
    EXPECT_EQ(std::get<std::int32_t>(entries.at("maxScores5")), 9);
    EXPECT_EQ(std::get<std::int32_t>(entries.at("current_levels4")), 2);
    EXPECT_EQ(std::get<bool>(entries.at("isMusicOn")), true);
    EXPECT_EQ(director().audio().callLog().back().call, "pauseMusic");

    // What was saved is what a new start reads.
    engine::Settings reread;
    // A separate object starts with nothing in memory, so equal entries must have come from the
    // file.
    reread.open(director().settings().filePath());
    EXPECT_EQ(reread.entries(), entries);
}

TEST_F(AppTest, ForegroundResumesMusicOnlyWhenBothSwitchesAllow)
{
    struct Case {
        bool musicOn;
        bool mayPlay;
        bool resumes;
    };
    for (const Case& c :
         {Case{true, true, true}, Case{true, false, false}, Case{false, true, false}, Case{false, false, false}}) {
        SCOPED_TRACE(testing::Message() << "isMusicOn " << c.musicOn << ", canPlayMusic " << c.mayPlay);
        // Only the first round launches; the later ones send the same application through another
        // background and foreground trip.
        if (!engine::Application::instance())
            launch();
        auto& app = *static_cast<GameApp*>(engine::Application::instance());
        app.applicationDidEnterBackground();
        // Set after the background trip, so the foreground path must go by the switches as they
        // stand on return.
        isMusicOn = c.musicOn;
        canPlayMusic = c.mayPlay;
        const auto callsBefore = director().audio().callLog().size();

        app.applicationWillEnterForeground();

        EXPECT_TRUE(director().isAnimating());
        const auto& log = director().audio().callLog();
        // The background trip has already logged its calls, so the log must also have grown for a
        // resumeMusic to count as this trip's.
        const bool resumed = log.size() > callsBefore && log.back().call == "resumeMusic";
        EXPECT_EQ(resumed, c.resumes);
    }
}

TEST_F(AppTest, ARecreatedSurfaceReloadsWithoutRelaunching)
{
    launch();
    engine::Application* app = engine::Application::instance();
    engine::Node* scene = director().getRunningScene();
    // Puts a file-backed texture in the cache, so the new surface has something to load again.
    director().textureCache().addImage("menu_ui01.jpg");
    const auto loadsBefore = renderDevice.loadedPaths().size();
    current_Gold = 42;

    onSurfaceCreated(720, 1280);

    EXPECT_EQ(engine::Application::instance(), app);
    EXPECT_EQ(director().getRunningScene(), scene);
    // A relaunch would have replaced this with the saved gold, which was never set to 42.
    EXPECT_EQ(current_Gold, 42);
    EXPECT_GT(renderDevice.loadedPaths().size(), loadsBefore);
    EXPECT_EQ(director().notificationCenter().postCount(kEventComeToForeground), 1u);
}

TEST_F(AppTest, DestroyingTheApplicationEndsTheAudioEngine)
{
    launch();
    delete engine::Application::instance();
    EXPECT_EQ(engine::Application::instance(), nullptr);
    EXPECT_EQ(director().audio().callLog().back().call, "end");
}

TEST(MillisecondClock, DifferencesSurviveTheWrapAround)
{
    // Starts from a new director, so no clock or state from an earlier test is left in it.
    engine::Director::destroyInstance();
    // 2^31 ms lies about 24.8 days after the start of the count: begin half
    // a second before the 32-bit value wraps.
    engine::VirtualClock clock((std::int64_t(1) << 31) * 1000 - 500000);
    engine::Director::instance().setClock(&clock);

    const std::int32_t before = UtilTool::millisecondNow();
    clock.advance(1.0);
    // The first reading is near 2147483148; one second later the count is past 2^31 - 1 and reads
    // near -2147483148.
    const std::int32_t after = UtilTool::millisecondNow();
    EXPECT_LT(after, before) << "the reading should have wrapped";
    // Signed subtraction would overflow here, which is undefined. Unsigned arithmetic works modulo
    // 2^32: 2147484148 - 2147483148 gives 1000, which fits the signed result.
    const std::int32_t difference =
        static_cast<std::int32_t>(static_cast<std::uint32_t>(after) - static_cast<std::uint32_t>(before));
    // One millisecond of slack allows for rounding to whole milliseconds.
    EXPECT_NEAR(difference, 1000, 1);
    // The director holds a pointer to the local clock, so it is destroyed before the clock goes
    // out of scope.
    engine::Director::destroyInstance();
}

} // namespace

// The pause overlay over a running battle: what it shows, the music on
// resume and on the way to the main menu, the two switches and their keys,
// and its buttons while the upgrade screen lies over it.

#include "battle_scene_fixture.hpp"
#include "screens_upgrade_fixture.hpp"

#include "app/SavedValues.hpp"
#include "screens/ChangeScene.hpp"
#include "screens/MainScene.hpp"
#include "screens/PauseScene.hpp"

#include "engine/Menu.hpp"
#include "engine/Settings.hpp"
#include "engine/Texture.hpp"

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

// Drives the pause overlay by taps and frame steps over a battle that already runs, and reads back
// its pictures, its music calls and who owns the input. pause() taps the battle's button and keeps
// the overlay in a member that the switch helpers read, so it has to come before them. Music is
// judged from the log of audio calls: a test notes the log's length first and later compares only
// what was added. Slides take 18 frames, and the tests step to just before and just past that
// edge.
class PauseOverlayTest : public BattleSceneTest {
protected:
    void SetUp() override
    {
        BattleSceneTest::SetUp();
        startBattle();
    }

    // The battle's pause button.
    PauseScene* pause()
    {
        // at(0) throws when the tap opened no overlay, so the test stops here instead of going on
        // with a bad pointer.
        tap(at::kPauseButton);
        overlay = childrenOf<PauseScene>(scene).at(0);
        return overlay;
    }

    // The music calls since the battle was built, as "call file".
    std::vector<std::string> musicCallsSince(std::size_t first) const
    {
        std::vector<std::string> calls;
        const std::vector<std::string> all = audioCalls();
        // rfind with position 0 can match only at the start of the text, so entries beginning with
        // "playEffect" are dropped and the rest, such as "pauseMusic", keep their order.
        for (std::size_t i = first; i < all.size(); ++i)
            if (all[i].rfind("playEffect", 0) != 0)
                calls.push_back(all[i]);
        return calls;
    }

    // The picture cell a switch of the overlay shows.
    engine::Rect switchCell(engine::Vec2 place) const { return switchCellIn(overlay->soundMenu, place); }

    // A non-null texture counts as true. The cached caption picture shows whether something still
    // keeps the overlay's textures in memory after it has left the scene.
    bool captionsCached() { return DirectorTest::director().textureCache().textureForKey("game_pause_ui02.png"); }

    // Borrowed from the scene. After a resume or a way out to the main menu it is stale until
    // pause() sets it again.
    PauseScene* overlay = nullptr;
};

TEST_F(PauseOverlayTest, BuildingDimsTheBattlePausesItsMusicAndTakesTheInput)
{
    // Set to true first, so that the false checked below can only come from opening the overlay.
    canPlayMusic = true;
    const std::size_t before = audioCalls().size();
    pause();

    EXPECT_EQ(CurrentTag, kTagPaused);
    EXPECT_FALSE(canPlayMusic);
    EXPECT_EQ(musicCallsSince(before), (std::vector<std::string>{"pauseMusic"}));

    // The cast gives null for a child of another type, and the ASSERT then ends the test before
    // the colour is read. An alpha of 100 out of 255 is a black of about 39 percent.
    auto* dim = dynamic_cast<engine::LayerColor*>(childWithZ(overlay, 100));
    ASSERT_NE(dim, nullptr);
    EXPECT_EQ(dim->getColor(), (engine::Color4B{0, 0, 0, 100}));

    auto* buttons = dynamic_cast<engine::Menu*>(overlay->getChildByTag(1));
    ASSERT_NE(buttons, nullptr);
    EXPECT_EQ(buttons->getZOrder(), 400);
    const struct {
        int tag;
        engine::Vec2 place;
    } expected[] = {{11, at::kResume}, {22, at::kPauseUpgrade}, {33, at::kMainMenu}};
    // Fatal on purpose: the loop below indexes three children and casts them unchecked.
    ASSERT_EQ(buttons->getChildrenCount(), 3u);
    for (int row = 0; row < 3; ++row) {
        auto* item = static_cast<engine::MenuItemSprite*>(buttons->getChildren()[row]);
        EXPECT_EQ(item->getTag(), expected[row].tag);
        EXPECT_EQ(item->getZOrder(), 300);
        EXPECT_EQ(item->getPosition(), expected[row].place);
        const auto caption = [](engine::Sprite* body) {
            return static_cast<engine::Sprite*>(body->getChildren().front())->getTextureRect();
        };
        // The button body uses cell 1 at rest and cell 0 when pressed. Captions come in pairs, at
        // rest and pressed, so row 2 uses cells 4 and 5.
        EXPECT_EQ(item->getNormalImage()->getTextureRect(), cellOf(catalogue::kPauseButtons, 1));
        EXPECT_EQ(caption(item->getNormalImage()), cellOf(catalogue::kPauseCaptions, 2 * std::size_t(row)));
        EXPECT_EQ(item->getSelectedImage()->getTextureRect(), cellOf(catalogue::kPauseButtons, 0));
        EXPECT_EQ(caption(item->getSelectedImage()), cellOf(catalogue::kPauseCaptions, 2 * std::size_t(row) + 1));
    }
    EXPECT_EQ(overlay->soundMenu->getZOrder(), 0);
    // Each switch has an on and an off cell: 0 and 1 for sound effects, 2 and 3 for music. Both
    // are on here.
    EXPECT_EQ(switchCell(at::kMusicSwitch), cellOf(catalogue::kSoundSwitches, 2));
    EXPECT_EQ(switchCell(at::kAudioSwitch), cellOf(catalogue::kSoundSwitches, 0));
}

TEST_F(PauseOverlayTest, ResumeBringsTheMusicBackOnlyWhenItsSwitchIsOn)
{
    struct Case {
        bool musicAtStart;
        bool flipMusic;
        std::vector<std::string> calls;
    };
    // The pause depends on the switch when the overlay opens, the resume on the switch when it
    // closes. So music that was off and is flipped on logs a resume without a pause, and music
    // flipped off logs a pause without a resume.
    const Case cases[] = {
        {true, false, {"pauseMusic", "resumeMusic"}},
        {true, true, {"pauseMusic"}},
        {false, true, {"resumeMusic"}},
        {false, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "music " << c.musicAtStart << ", flipped " << c.flipMusic);
        // The switch is set before startBattle() and the log measured after it, so the calls
        // compared are those of the overlay alone.
        rebuild([&] { isMusicOn = c.musicAtStart; });
        startBattle();
        const std::size_t before = audioCalls().size();
        pause();
        if (c.flipMusic)
            tap(at::kMusicSwitch);
        tap(at::kResume);

        EXPECT_EQ(musicCallsSince(before), c.calls);
        // By now isMusicOn holds the flipped value, so the device has to be paused exactly when
        // the switch ended up off.
        EXPECT_EQ(audioDevice.isPaused(), !isMusicOn);
        EXPECT_EQ(CurrentTag, kTagPlaying);
        EXPECT_TRUE(canPlayMusic);
        EXPECT_TRUE(battle->isRunning());
        EXPECT_TRUE(childrenOf<PauseScene>(scene).empty());
        // The overlay leaves the scene with the tap, but its picture is asked for only after one
        // more frame.
        stepFrames(1);
        EXPECT_FALSE(captionsCached()) << "the overlay drops its captions when it goes";
    }
}

TEST_F(PauseOverlayTest, SwitchesSaveAtEveryPressAndTheNextStartReadsThem)
{
    // The process id keeps test runs at the same time out of each other's settings file.
    const auto folder = std::filesystem::temp_directory_path() / ("cb-pause-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string file = (folder / "settings.xml").string();
    engine::Settings& settings = DirectorTest::director().settings();
    settings.open(file);

    pause();
    tap(at::kAudioSwitch);
    EXPECT_FALSE(isAudioOn);
    // The default passed in is true, so a key that was never written would read as true and fail.
    // Only a stored false passes.
    EXPECT_FALSE(settings.getBoolForKey("isAudioOn", true));
    EXPECT_EQ(switchCell(at::kAudioSwitch), cellOf(catalogue::kSoundSwitches, 1));
    // Sound effects are pressed a second time and end on, music is pressed once and ends off. The
    // two saved values differ, so a mix-up of their keys would show.
    tap(at::kMusicSwitch);
    tap(at::kAudioSwitch);
    EXPECT_EQ(switchCell(at::kMusicSwitch), cellOf(catalogue::kSoundSwitches, 3));
    EXPECT_EQ(switchCell(at::kAudioSwitch), cellOf(catalogue::kSoundSwitches, 0));
    // The music itself waits for the resume.
    EXPECT_EQ(audioCalls().back(), "pauseMusic");

    // Both globals get the opposite of what was saved, so the checks pass only if loading really
    // overwrites them.
    isAudioOn = false;
    isMusicOn = true;
    // The second Settings object reads the file itself, so the values have to be written out
    // first.
    settings.flush();
    engine::Settings reread;
    reread.open(file);
    for (const SavedValue& saved : savedValues())
        saved.load(reread);
    EXPECT_TRUE(isAudioOn);
    EXPECT_FALSE(isMusicOn);
    std::filesystem::remove_all(folder);
}

TEST_F(PauseOverlayTest, MainMenuButtonSlidesTheMenuInAndThenLetsTheBattleGo)
{
    for (bool musicOn : {true, false}) {
        SCOPED_TRACE(testing::Message() << "music " << musicOn);
        rebuild([] {});
        startBattle();
        // Set after startBattle(), unlike in the resume test, so the pause is logged even in the
        // round with the switch off. Only the menu's own track depends on it.
        isMusicOn = musicOn;
        const std::size_t before = audioCalls().size();
        pause();
        tap(at::kMainMenu);

        // Played once, not looped; the new menu leaves the playing track be.
        const std::vector<std::string> menuMusic{"pauseMusic", "playMusic music/bg_menu.ogg"};
        EXPECT_EQ(musicCallsSince(before), musicOn ? menuMusic : std::vector<std::string>{"pauseMusic"});
        EXPECT_EQ(CurrentTag, kTagNone);
        EXPECT_TRUE(childrenOf<PauseScene>(scene).empty());
        ASSERT_EQ(childrenOf<MainScene>(scene).size(), 1u);
        MainScene* menu = childrenOf<MainScene>(scene)[0];
        EXPECT_EQ(menu->getPosition(), engine::Vec2(-480, 0));
        EXPECT_EQ(childrenOf<GameScene>(scene).size(), 1u) << "the paused battle waits under the menu";

        // Frame 17 is the last one with the battle in place. Frame 18 ends the slide and removes
        // it, and by frame 19 the captions have left the cache too, although the overlay itself
        // went at the tap.
        stepFrames(17);
        EXPECT_EQ(childrenOf<GameScene>(scene).size(), 1u);
        EXPECT_TRUE(captionsCached());
        stepFrames(1);
        EXPECT_TRUE(childrenOf<GameScene>(scene).empty());
        EXPECT_EQ(menu->getPosition(), engine::Vec2(0, 0));
        EXPECT_EQ(CurrentLevel, 0);
        EXPECT_TRUE(canPlayMusic);
        stepFrames(1);
        EXPECT_FALSE(captionsCached());
    }
}

TEST_F(PauseOverlayTest, UnderTheUpgradeScreenItsButtonsAreOutOfPlayUntilTheScreenCloses)
{
    pause();
    tap(at::kPauseUpgrade);
    EXPECT_EQ(CurrentTag, kTagUpgradeOverBattle);
    ASSERT_EQ(childrenOf<ChangeScene>(scene).size(), 1u);
    ChangeScene* upgrade = childrenOf<ChangeScene>(scene)[0];
    EXPECT_EQ(upgrade->getZOrder(), ChangeScene::kOverBattleZ);
    // False because the screen was opened from the overlay: closing it must hand the input back to
    // the overlay and leave the battle paused.
    EXPECT_FALSE(upgrade->resumeBattle);
    EXPECT_EQ(upgrade->getPosition(), engine::Vec2(-480, 0));
    stepFrames(18);
    EXPECT_EQ(upgrade->getPosition(), engine::Vec2(0, 0));

    // A button still in play would show here as a changed tag, a second upgrade screen, a main
    // menu or a running battle.
    for (engine::Vec2 button : {at::kResume, at::kPauseUpgrade, at::kMainMenu})
        tap(button);
    EXPECT_EQ(CurrentTag, kTagUpgradeOverBattle);
    EXPECT_EQ(childrenOf<ChangeScene>(scene).size(), 1u);
    EXPECT_TRUE(childrenOf<MainScene>(scene).empty());
    EXPECT_EQ(childrenOf<PauseScene>(scene).size(), 1u);
    EXPECT_FALSE(battle->isRunning());

    // Touches on the hidden buttons reach the screen on top: row 4 lies
    // partly over the main-menu button, the close button over the
    // sound-effect switch.
    tap(engine::Vec2(240, 345));
    // Row 4 is centred at 800 * (0.82 - 0.36) = 368 and the main-menu button at 320, so the tap at
    // 345 falls between the two centres. The marker jumps to the row's centre, not to the touch.
    EXPECT_EQ(upgrade->rowHighlight->getPosition(), at::row(4));
    tap(engine::Vec2(420, 740));
    EXPECT_TRUE(isAudioOn);
    EXPECT_EQ(CurrentTag, kTagPaused);

    // The tag went back to paused at the tap, but the screen stays in the scene until its 18
    // frames of sliding out are over.
    stepFrames(18);
    EXPECT_TRUE(childrenOf<ChangeScene>(scene).empty());
    EXPECT_FALSE(battle->isRunning()) << "the battle stays paused under the overlay";
    tap(at::kResume);
    EXPECT_EQ(CurrentTag, kTagPlaying);
    EXPECT_TRUE(battle->isRunning());
}

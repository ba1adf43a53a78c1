// The main menu: its sounds under the two switches, the switches' saved
// keys and pictures, the buttons and the sheet it loads.

#include "screens_fixture.hpp"

#include "app/Catalogue.hpp"

#include "screens/ChooseScene.hpp"
#include "screens/HelpScene.hpp"
#include "screens/MainScene.hpp"

#include "engine/Menu.hpp"
#include "engine/Settings.hpp"
#include "engine/Sprite.hpp"
#include "engine/SpriteFrame.hpp"
#include "engine/Texture.hpp"

#include <string>
#include <vector>

namespace {

// Button heights are written as distances from the top of the 800-point screen, while y grows
// upwards: 800 - 526 puts the level button at y 274 and 800 - 666 the help button at 134.
const engine::Vec2 kLevelButton(240, 800 - 526);
const engine::Vec2 kHelpButton(240, 800 - 666);
// These points serve both as tap targets and as lookup keys: switchCellIn compares a switch's
// position with ==, so a point that is merely close enough to tap may still find no switch and
// yield an empty rectangle.
const engine::Vec2 kMusicSwitch(0.75f * 480, 0.93f * 800);
const engine::Vec2 kAudioSwitch(0.86f * 480, 0.93f * 800);

} // namespace

class MainSceneTest : public ScreensTest {
protected:
    // Left to each test rather than done in SetUp, because building the menu already acts on
    // isMusicOn and may start the music. A test that needs other switch values sets them first.
    MainScene* openMenu()
    {
        auto* menu = engine::make<MainScene>();
        scene->addChild(menu);
        return menu;
    }

    // The picture cell shown by a switch of the menu's sound menu.
    engine::Rect switchCell(MainScene* menu, engine::Vec2 at) const
    {
        // The menu screen can hold other Menu children, so z order 0 picks out the one with the
        // switches. Only that menu is searched.
        for (engine::Node* child : menu->getChildren())
            if (dynamic_cast<engine::Menu*>(child) && child->getZOrder() == 0)
                return switchCellIn(child, at);
        return {};
    }
};

TEST_F(MainSceneTest, BuildingStartsTheMenuMusicOnlyWhenItMay)
{
    struct Case {
        bool musicOn;
        bool alreadyPlaying;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {true, false, {"playMusic music/bg_menu.ogg loop"}},
        {false, false, {}},
        {true, true, {"playMusic music/bg_stage1.ogg"}},
    };
    for (const Case& c : cases) {
        // Each case needs an empty call log, no playing track and canPlayMusic back at false,
        // which a fresh SetUp gives.
        TearDown();
        SetUp();
        isMusicOn = c.musicOn;
        // This call is logged as well, so the third case expects exactly this one entry: the menu
        // must leave a playing track alone and add no call of its own.
        if (c.alreadyPlaying)
            director().audio().playBackgroundMusic("music/bg_stage1.ogg", false);
        openMenu();
        EXPECT_EQ(audioCalls(), c.calls) << "music " << c.musicOn << " playing " << c.alreadyPlaying;
        // Set in all three cases, even with the music switched off or another track playing.
        EXPECT_TRUE(canPlayMusic);
        EXPECT_EQ(CurrentLevel, 0);
    }
}

TEST_F(MainSceneTest, SwitchesFlipSaveAndShowTheirCells)
{
    MainScene* menu = openMenu();
    EXPECT_EQ(switchCell(menu, kAudioSwitch), cellOf(catalogue::kSoundSwitches, 0));
    EXPECT_EQ(switchCell(menu, kMusicSwitch), cellOf(catalogue::kSoundSwitches, 2));

    tap(kAudioSwitch);
    EXPECT_FALSE(isAudioOn);
    // The default passed is the opposite of the expected value, so a key that was never saved
    // fails the check instead of passing by its default.
    EXPECT_FALSE(director().settings().getBoolForKey("isAudioOn", true));
    // Cells come in pairs, on before off: 0 and 1 for the effects, 2 and 3 for the music.
    EXPECT_EQ(switchCell(menu, kAudioSwitch), cellOf(catalogue::kSoundSwitches, 1));

    tap(kMusicSwitch);
    EXPECT_FALSE(isMusicOn);
    EXPECT_FALSE(director().settings().getBoolForKey("isMusicOn", true));
    EXPECT_EQ(switchCell(menu, kMusicSwitch), cellOf(catalogue::kSoundSwitches, 3));
    tap(kMusicSwitch);
    EXPECT_TRUE(isMusicOn);
    EXPECT_TRUE(director().settings().getBoolForKey("isMusicOn", false));
    EXPECT_EQ(switchCell(menu, kMusicSwitch), cellOf(catalogue::kSoundSwitches, 2));

    // Off pauses the playing track; on starts the menu track from its
    // beginning, since a paused track is not playing.
    EXPECT_EQ(audioCalls(), (std::vector<std::string>{"playMusic music/bg_menu.ogg loop", "pauseMusic",
                                                      "playMusic music/bg_menu.ogg loop"}));
}

TEST_F(MainSceneTest, MusicSwitchOffWhenNothingPlaysCallsNothing)
{
    openMenu();
    // Ends the track without a call to the audio engine, so the log stays as it was. Switching off
    // now finds nothing playing and must not add a pauseMusic.
    audioDevice.finishMusic();
    tap(kMusicSwitch);
    EXPECT_FALSE(isMusicOn);
    EXPECT_EQ(audioCalls(), (std::vector<std::string>{"playMusic music/bg_menu.ogg loop"}));
}

TEST_F(MainSceneTest, OnlyTheFirstButtonPressLeads)
{
    openMenu();
    tap(kLevelButton);
    // No frame passes between the two taps, so the menu has not yet moved and the help button is
    // still under this point. Only the first press may open a screen and sound.
    tap(kHelpButton);
    // The slide takes 0.3 s, or 18 frames, after which the menu has left the scene and only the
    // opened screen remains.
    stepFrames(18);
    ASSERT_EQ(scene->getChildrenCount(), 1u);
    EXPECT_NE(dynamic_cast<ChooseScene*>(scene->getChildren()[0]), nullptr);
    EXPECT_EQ(audioCalls(),
              (std::vector<std::string>{"playMusic music/bg_menu.ogg loop", "playEffect music/button.ogg"}));
}

TEST_F(MainSceneTest, ButtonSoundFollowsTheEffectsSwitch)
{
    // Only the effects are off. The music switch is still on from SetUp, so the menu track is
    // expected in the log, without a playEffect for the press.
    isAudioOn = false;
    openMenu();
    tap(kHelpButton);
    EXPECT_EQ(audioCalls(), (std::vector<std::string>{"playMusic music/bg_menu.ogg loop"}));
    stepFrames(18);
    ASSERT_EQ(scene->getChildrenCount(), 1u);
    EXPECT_NE(dynamic_cast<HelpScene*>(scene->getChildren()[0]), nullptr);
}

TEST_F(MainSceneTest, LoadsThePlayerBulletSheetAndDropsUnusedTexturesWhenGone)
{
    openMenu();
    EXPECT_NE(director().spriteFrameCache().spriteFrameByName("p_bullet02_1.png"), nullptr);
    // Shows that the background was loaded under this key, without which the null check after the
    // slide would prove nothing.
    EXPECT_NE(director().textureCache().textureForKey("main_newbg.jpg"), nullptr);

    tap(kHelpButton);
    stepFrames(18);
    EXPECT_EQ(director().textureCache().textureForKey("main_newbg.jpg"), nullptr);
    // The bullet sheet's frames keep their texture.
    EXPECT_NE(director().textureCache().textureForKey("p_bullets.png"), nullptr);
}

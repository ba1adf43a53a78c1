// The battle's four buttons and the keys that press them: each acts only
// while the battle owns the input (CurrentTag 100); the pause and upgrade
// buttons lay their screens over the paused battle.

#include "battle_scene_fixture.hpp"

#include "battle/Effect.hpp"
#include "screens/ChangeScene.hpp"
#include "screens/PauseScene.hpp"

#include "engine/KeypadDispatcher.hpp"
#include "engine/Log.hpp"
#include "engine/Settings.hpp"

#include <string>

namespace {

// Presses the HUD buttons by touches at fixed points and by their keys, and checks what comes out:
// overlays added to the scene, the bomb count in memory and in the settings, the plane's energy.
// Two shared values steer the outcome, CurrentTag, which says who owns the input, and bombCounts,
// so the tests set or check them before relying on them. Some HUD pictures follow only on a later
// refresh, which is why a few frames are stepped before lights or button frames are looked at.
const engine::Vec2 kPauseButton(436, 771.4f);
const engine::Vec2 kBombButton(430.5f, 50.5f);
const engine::Vec2 kUpgradeButton(430.5f, 127.3f);
const engine::Vec2 kTransformButton(72, 72);

} // namespace

class BattleButtonsTest : public BattleSceneTest {
protected:
    void SetUp() override
    {
        BattleSceneTest::SetUp();
        startBattle();
    }
    // The default of -1 tells a count that was never saved from a saved zero.
    int savedBombs() { return DirectorTest::director().settings().getIntegerForKey("bombCounts", -1); }
    void pressKey(engine::KeyCode key)
    {
        keys().keyPressed(key);
        keys().keyReleased(key);
    }
};

TEST_F(BattleButtonsTest, PauseAndUpgradeOpenTheirScreensOverThePausedBattle)
{
    struct Case {
        const char* name;
        // Yields whether the touch was claimed; the key and pad cases have nothing to claim and
        // simply return true.
        std::function<bool()> press;
        bool upgrade;
        // A second press is the overlay's resume.
        bool resumes = false;
    };
    const Case cases[] = {
        {"pause button", [&] { return touchBegins(kPauseButton); }, false},
        {"P key",
         [&] {
             pressKey(engine::KeyCode::P);
             return true;
         },
         false, true},
        {"back key",
         [&] {
             DirectorTest::director().keypadDispatcher().dispatchBack();
             return true;
         },
         false},
        {"Escape",
         [&] {
             pressKey(engine::KeyCode::Escape);
             return true;
         },
         false, true},
        {"pad Start",
         [&] {
             keys().padButtonPressed(engine::PadButton::Start);
             return true;
         },
         false, true},
        {"upgrade button", [&] { return touchBegins(kUpgradeButton); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a battle of its own, because the one before may leave its overlay and
        // its tag behind.
        rebuild([] {});
        startBattle();
        EXPECT_TRUE(c.press());
        const auto overlays = childrenOf<PauseScene>(scene);
        const auto screens = childrenOf<ChangeScene>(scene);
        ASSERT_EQ(overlays.size(), c.upgrade ? 0u : 1u);
        ASSERT_EQ(screens.size(), c.upgrade ? 1u : 0u);
        engine::Node* opened = c.upgrade ? static_cast<engine::Node*>(screens[0]) : overlays[0];
        EXPECT_EQ(opened->getZOrder(), c.upgrade ? 500 : 300);
        EXPECT_EQ(opened->getTag(), 0);
        if (c.upgrade) {
            EXPECT_TRUE(screens[0]->resumeBattle);
            EXPECT_EQ(screens[0]->battleLayer, battle);
            EXPECT_EQ(screens[0]->getPosition(), engine::Vec2(-480, 0));
        } else {
            EXPECT_EQ(overlays[0]->battleLayer, battle);
        }
        EXPECT_EQ(CurrentTag, c.upgrade ? kTagUpgradeOverBattle : kTagPaused);
        EXPECT_FALSE(battle->isRunning());
        EXPECT_FALSE(battle->isDragging);

        // A second press while the screen owns the input opens nothing.
        const std::size_t children = scene->getChildrenCount();
        // The touch is still claimed while the overlay is up; only its effect is missing.
        EXPECT_TRUE(c.press());
        // Read after the second press, so that a resumed battle must show exactly three more
        // frames and a paused one none.
        const int frames = battle->frameCount;
        stepFrames(3);
        if (c.resumes) {
            EXPECT_EQ(CurrentTag, kTagPlaying);
            EXPECT_EQ(battle->frameCount, frames + 3) << "the battle runs again";
            continue;
        }
        EXPECT_EQ(scene->getChildrenCount(), children);
        EXPECT_EQ(battle->frameCount, frames) << "the battle is paused";
    }
}

TEST_F(BattleButtonsTest, TheLastBombFiresAndShowsTheEmptyButtonThenThePressHandsOutFive)
{
    // The plane's first start gave the one bomb.
    ASSERT_EQ(bombCounts, 1);
    bool bulletGone = false;
    // No counted reference is kept here, so the flag can report the bullet's end once the list and
    // the layer have let go of it.
    auto* bullet = engine::make<TestBullet>(engine::Vec2(100, 600), 5, &bulletGone);
    battle->objectLayer->addChild(bullet);
    enemy_Bullet->add(bullet);
    // Taken before the press, so the blast's 21 children show as a difference, and the same number
    // must return after 1 + 36 frames.
    const std::size_t hudChildren = battle->hudLayer->getChildrenCount();
    {
        // The count is a debug line, for --verbose.
        engine::setLogLevel(engine::LogLevel::Debug);
        cbtest::LogCapture log;
        EXPECT_TRUE(touchBegins(kBombButton));
        EXPECT_NE(log.text().find("DEBUG GameScene: BOMBCOUNT0"), std::string::npos);
        engine::setLogLevel(engine::LogLevel::Info);
    }
    EXPECT_EQ(bombCounts, 0);
    EXPECT_EQ(savedBombs(), 0);
    // The empty picture comes with the last bomb itself, with no frame in between, whereas the
    // full one waits for a refresh.
    EXPECT_EQ(battle->bombButton->getTextureRect(), battle->bombFrames[0]);
    EXPECT_EQ(battle->hudLayer->getChildrenCount(), hudChildren + 21) << "the full-screen blast";
    EXPECT_EQ(enemy_Bullet->count(), 0u) << "the screen bomb clears the enemy bullets";
    stepFrames(1);
    EXPECT_TRUE(bulletGone);

    // Empty: nothing fires, five bombs are handed out and saved.
    stepFrames(36);
    EXPECT_EQ(battle->hudLayer->getChildrenCount(), hudChildren) << "the blast is over";
    // The touch that finds no bombs only refills: the count goes from 0 to 5 and is saved, and the
    // next press fires and leaves 4.
    EXPECT_TRUE(touchBegins(kBombButton));
    EXPECT_EQ(bombCounts, 5);
    EXPECT_EQ(savedBombs(), 5);
    EXPECT_EQ(battle->hudLayer->getChildrenCount(), hudChildren);
    // The next refresh shows the full button again.
    stepFrames(3);
    EXPECT_EQ(battle->bombButton->getTextureRect(), battle->bombFrames[1]);

    // Space presses the same button.
    pressKey(engine::KeyCode::Space);
    EXPECT_EQ(bombCounts, 4);
    EXPECT_EQ(savedBombs(), 4);
    EXPECT_EQ(battle->hudLayer->getChildrenCount(), hudChildren + 21);

    // Not while another layer owns the input.
    CurrentTag = kTagResults;
    EXPECT_TRUE(touchBegins(kBombButton));
    pressKey(engine::KeyCode::Space);
    EXPECT_EQ(bombCounts, 4);
}

TEST_F(BattleButtonsTest, TheFirstPressFillsTheGaugeAndAPressOnAFullGaugeTransforms)
{
    plane()->energy = 4;
    EXPECT_TRUE(touchBegins(kTransformButton));
    // From 4 the press goes straight to the full 9 rather than adding one, and it does not
    // transform the plane yet.
    EXPECT_EQ(plane()->energy, 9);
    EXPECT_FALSE(plane()->isTransformed);
    stepFrames(3);
    EXPECT_EQ(battle->powerLights[8]->isVisible(), true);
    EXPECT_TRUE(battle->transformGlow->isVisible());

    EXPECT_TRUE(touchBegins(kTransformButton));
    EXPECT_TRUE(plane()->isTransformed);
    // Transformed: the touch is not claimed, so it cannot start a drag.
    EXPECT_FALSE(touchBegins(kTransformButton));
    EXPECT_FALSE(battle->isDragging);
}

TEST_F(BattleButtonsTest, TheTransformButtonRefusesAfterTheBossFellAndWaitsForItsTurn)
{
    struct Case {
        const char* name;
        std::int32_t tag;
        std::int32_t runState;
        // Whether the touch is claimed is a separate matter from whether it transforms: two rows
        // claim it, and none transforms.
        bool claimed;
    };
    const Case cases[] = {
        {"after the boss fell", kTagPlaying, kBossFallen, false},
        {"results overlay up", kTagResults, kBossFallen, true},
        {"paused", kTagPaused, kBattleRunning, true},
    };
    for (const Case& c : cases) {
        CurrentTag = c.tag;
        battle->runState = c.runState;
        // The gauge is full in every row, so only the tag or the run state can be what refuses.
        plane()->energy = 9;
        EXPECT_EQ(touchBegins(kTransformButton), c.claimed) << c.name;
        keys().keyPressed(engine::KeyCode::T);
        keys().keyReleased(engine::KeyCode::T);
        EXPECT_FALSE(plane()->isTransformed) << c.name;
    }
    // With both values back to normal and the gauge still full, the same key that was refused in
    // the three cases now works.
    CurrentTag = kTagPlaying;
    battle->runState = kBattleRunning;
    keys().keyPressed(engine::KeyCode::T);
    EXPECT_TRUE(plane()->isTransformed) << "T presses the transform button";
}

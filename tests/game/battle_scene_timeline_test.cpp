// The battle's opening on its two clocks: input waits 2.5 s of running
// battle (engine timers), the background slides 300 points in 1 s and
// slows down after 1.5 s of the millisecond clock, which keeps going while
// the battle is paused; and the first status refresh on frame 3.

#include "battle_scene_fixture.hpp"

#include "screens/PauseScene.hpp"

#include "engine/KeypadDispatcher.hpp"

namespace {

const engine::Vec2 kField(240, 400);

} // namespace

class BattleTimelineTest : public BattleSceneTest {
protected:
    float bgY() const { return battle->bgNode->getPosition().y; }
    void pressBack() { DirectorTest::director().keypadDispatcher().dispatchBack(); }
};

TEST_F(BattleTimelineTest, InputIsIgnoredForTheFirstTwoAndAHalfSeconds)
{
    stepFrames(kStartFrames - 1);
    EXPECT_FALSE(touchBegins(kField));
    pressBack();
    keys().keyPressed(engine::KeyCode::P);
    keys().keyReleased(engine::KeyCode::P);
    EXPECT_TRUE(childrenOf<PauseScene>(scene).empty());
    EXPECT_FALSE(battle->isStarted);
    EXPECT_TRUE(battle->stageTitle->isVisible());

    stepFrames(1);
    EXPECT_TRUE(battle->isStarted);
    EXPECT_FALSE(battle->stageTitle->isVisible());
    EXPECT_TRUE(touchBegins(kField));
    pressBack();
    EXPECT_EQ(childrenOf<PauseScene>(scene).size(), 1u);
}

TEST_F(BattleTimelineTest, TheBackgroundSlidesInAndSlowsDownAfterOneAndAHalfSeconds)
{
    stepFrames(30);
    EXPECT_FLOAT_EQ(bgY(), -150 - 1.5f * 30);
    EXPECT_NEAR(plane()->getPosition().y, 50 + 125, 1e-3) << "the plane flies in as the background slides";
    // The slide's end scrolls once more.
    stepFrames(30);
    EXPECT_FLOAT_EQ(bgY(), -300 - 1.5f * 61);
    EXPECT_NEAR(plane()->getPosition().y, 300, 1e-3);
    // 1500 ms is not yet more than 1500 ms.
    stepFrames(30);
    EXPECT_FLOAT_EQ(battle->bgSpeed.y, -1.5f);
    EXPECT_FLOAT_EQ(bgY(), -300 - 1.5f * 91);
    stepFrames(1);
    EXPECT_FLOAT_EQ(battle->bgSpeed.y, -0.7f);
    EXPECT_FALSE(battle->slowdownPending);
    EXPECT_FLOAT_EQ(bgY(), -300 - 1.5f * 91 - 0.7f);
    EXPECT_FLOAT_EQ(battle->bgSpeed.x, 0);
}

TEST_F(BattleTimelineTest, TimeSpentPausedCountsForTheSlowDownButNotForTheInputWait)
{
    stepFrames(30);
    const float before = bgY();
    battle->onExit();
    stepFrames(120);
    EXPECT_FLOAT_EQ(bgY(), before) << "nothing moves while paused";
    battle->onEnter();
    stepFrames(1);
    // The first frame after the pause is already past 1.5 s of the clock,
    // while the slide goes on where it stopped.
    EXPECT_FLOAT_EQ(battle->bgSpeed.y, -0.7f);
    EXPECT_FLOAT_EQ(bgY(), before - 5 - 0.7f);
    // The 2.5 s wait counts running frames only: 30 + 119 of them so far.
    stepFrames(kStartFrames - 32);
    EXPECT_FALSE(battle->isStarted);
    stepFrames(1);
    EXPECT_TRUE(battle->isStarted);
}

TEST_F(BattleTimelineTest, TheStatusDisplayFirstRefreshesOnTheThirdFrame)
{
    plane()->score = 55;
    stepFrames(2);
    EXPECT_TRUE(battle->scoreDigits[0]->isVisible());
    EXPECT_TRUE(battle->scoreDigits[1]->isVisible()) << "all seven digits show 0 until the first refresh";
    EXPECT_EQ(battle->scoreDigits[0]->getTextureRect().origin.x, 0);
    stepFrames(1);
    EXPECT_EQ(battle->scoreDigits[0]->getTextureRect().origin.x, 5 * 18);
    EXPECT_EQ(battle->scoreDigits[1]->getTextureRect().origin.x, 5 * 18);
    EXPECT_FALSE(battle->scoreDigits[2]->isVisible());
    // Then every third frame only.
    plane()->score = 7;
    stepFrames(2);
    EXPECT_TRUE(battle->scoreDigits[1]->isVisible());
    stepFrames(1);
    EXPECT_FALSE(battle->scoreDigits[1]->isVisible());
    EXPECT_EQ(battle->frameCount, 6);
}

// The background's speed burst when the boss arrives: four steps on the
// millisecond clock, each begun in the first frame more than its interval
// after the previous one, then back to cruising; and a step that falls due
// while the battle is paused comes in the first frame after it.

#include "battle_scene_fixture.hpp"

class BattleBurstTest : public BattleSceneTest {
protected:
    // The wave director reports the boss; the layer starts the burst at
    // the end of that frame and its first step comes in the next one.
    void bossArrives()
    {
        director()->bossArrived = true;
        stepFrames(1);
        ASSERT_TRUE(battle->speedBurst);
        ASSERT_FALSE(director()->bossArrived);
        stepFrames(1);
    }
};

TEST_F(BattleBurstTest, TheBurstRunsItsFourStepsThenCruisesAgain)
{
    startBattle();
    bossArrives();
    struct Step {
        int frames; // how long the step lasts: its interval, and one frame
        int step;
        float speed;
        int interval;
    };
    const Step steps[] = {
        {151, 1, -5, 2500},
        {241, 2, -10, 4000},
        {91, 3, -5, 1500},
        {73, 4, -2, 1200},
    };
    for (const Step& s : steps) {
        EXPECT_EQ(battle->burstStep, s.step);
        EXPECT_FLOAT_EQ(battle->bgSpeed.y, s.speed) << "step " << s.step;
        EXPECT_EQ(battle->burstInterval, s.interval) << "step " << s.step;
        const float y = battle->bgNode->getPosition().y;
        stepFrames(s.frames - 1);
        EXPECT_EQ(battle->burstStep, s.step) << "still step " << s.step << " in its last frame";
        EXPECT_NEAR(battle->bgNode->getPosition().y, y + s.speed * (s.frames - 1), 1e-2);
        stepFrames(1);
    }
    EXPECT_EQ(battle->burstStep, 0);
    EXPECT_FALSE(battle->speedBurst);
    EXPECT_FLOAT_EQ(battle->bgSpeed.y, -0.7f);
    EXPECT_EQ(battle->burstInterval, 1200) << "the last interval stays";
    stepFrames(600);
    EXPECT_FLOAT_EQ(battle->bgSpeed.y, -0.7f);
}

TEST_F(BattleBurstTest, AStepThatFellDueDuringAPauseComesInTheFirstFrameAfterIt)
{
    startBattle();
    bossArrives();
    stepFrames(10);
    battle->onExit();
    stepFrames(400);
    EXPECT_EQ(battle->burstStep, 1);
    battle->onEnter();
    stepFrames(1);
    EXPECT_EQ(battle->burstStep, 2) << "one step per frame, however many fell due";
    EXPECT_FLOAT_EQ(battle->bgSpeed.y, -10);
    stepFrames(1);
    EXPECT_EQ(battle->burstStep, 2);
}

TEST_F(BattleBurstTest, ThePicturesLeapFrogUpwardsAsTheBackgroundScrolls)
{
    // Scrolling fast, so that the wraps come quickly: 16 points a frame.
    battle->bgSpeed.y = -16;
    battle->slowdownPending = false;
    stepFrames(60);
    // After the slide: -300 - 16 x 61 = -1276; bgFirst went above bgSecond
    // once the node passed -800.
    EXPECT_TRUE(battle->bgFlip);
    EXPECT_EQ(battle->bgWraps, 0);
    EXPECT_FLOAT_EQ(battle->bgFirst->getPosition().y, 2000);
    EXPECT_FLOAT_EQ(battle->bgSecond->getPosition().y, 1200);
    // Past -1600, bgSecond goes above bgFirst and one cycle is complete.
    stepFrames(21);
    EXPECT_FALSE(battle->bgFlip);
    EXPECT_EQ(battle->bgWraps, 1);
    EXPECT_FLOAT_EQ(battle->bgSecond->getPosition().y, 2800);
    // The screen (node y -y to -y + 800) stays covered all along.
    for (int i = 0; i < 200; ++i) {
        stepFrames(1);
        const float top = -battle->bgNode->getPosition().y + 800;
        const float bottom = top - 800;
        const float lowest = std::min(battle->bgFirst->getPosition().y, battle->bgSecond->getPosition().y) - 400;
        const float highest = std::max(battle->bgFirst->getPosition().y, battle->bgSecond->getPosition().y) + 400;
        ASSERT_LE(lowest, bottom) << "frame " << i;
        ASSERT_GE(highest, top) << "frame " << i;
    }
}

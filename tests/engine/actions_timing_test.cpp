// What each action does to its node frame by frame: durations that end on
// the expected frame, additive and absolute changes, blinking, animation,
// and composites that hand leftover time on.
#include "EngineTestSupport.hpp"

#include "engine/Actions.hpp"
#include "engine/Animation.hpp"
#include "engine/Layer.hpp"
#include "engine/Node.hpp"
#include "engine/Sprite.hpp"
#include "engine/SpriteFrame.hpp"

#include <cmath>
#include <vector>

using namespace engine;

namespace {

// Positions are sums of per-step float changes.
::testing::AssertionResult near(Vec2 actual, Vec2 expected)
{
    const float tolerance = 1e-3f;
    if (std::abs(actual.x - expected.x) <= tolerance && std::abs(actual.y - expected.y) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ") is not (" << expected.x << ", "
                                         << expected.y << ")";
}

class ActionTiming : public cbtest::DirectorTest {
protected:
    void SetUp() override
    {
        DirectorTest::SetUp();
        scene = runScene();
        node = Node::create();
        scene->addChild(node);
    }

    int frame() { return int(director().getTotalFrames()); }

    Scene* scene = nullptr;
    Node* node = nullptr;
};

struct DurationCase {
    float seconds;
    int frames;
};

class ActionDuration : public ActionTiming, public ::testing::WithParamInterface<DurationCase> {};

TEST_P(ActionDuration, EndsExactlyOnTheLastFrameOfItsDuration)
{
    const DurationCase c = GetParam();
    node->runAction(MoveBy::create(c.seconds, Vec2(480, 0)));
    stepFrames(c.frames - 1);
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
    EXPECT_LT(node->getPosition().x, 480);
    stepFrames(1);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
    EXPECT_TRUE(near(node->getPosition(), Vec2(480, 0)));
}

INSTANTIATE_TEST_SUITE_P(Durations, ActionDuration,
                         ::testing::Values(DurationCase{0.0f, 1}, DurationCase{0.05f, 3}, DurationCase{0.3f, 18},
                                           DurationCase{0.5f, 30}, DurationCase{1.0f, 60}, DurationCase{2.5f, 150}));

TEST_F(ActionTiming, MoveByAddsUpWithOtherMovement)
{
    // Two MoveBys at once, and a jump by setPosition half-way.
    node->runAction(MoveBy::create(1.0f, Vec2(60, 0)));
    node->runAction(MoveBy::create(1.0f, Vec2(0, 60)));
    stepFrames(30);
    EXPECT_TRUE(near(node->getPosition(), Vec2(30, 30)));
    node->setPosition(node->getPosition() + Vec2(100, 0));
    stepFrames(30);
    EXPECT_TRUE(near(node->getPosition(), Vec2(160, 60)));

    // A MoveTo stepped after a MoveBy sets the position outright; once it has
    // ended, the MoveBy goes on adding from wherever the node is.
    Node* other = Node::create();
    scene->addChild(other);
    other->runAction(MoveBy::create(1.0f, Vec2(0, 60)));
    other->runAction(MoveTo::create(0.5f, Vec2(100, 0)));
    stepFrames(60);
    EXPECT_FLOAT_EQ(other->getPosition().x, 100);
    EXPECT_NEAR(other->getPosition().y, 30, 1e-3);
}

TEST_F(ActionTiming, AbsoluteActionsEndOnTheirValueAndRotateByAddsUp)
{
    node->setOpacity(10);
    node->setScale(0.5f);
    node->setRotation(10);
    node->runAction(FadeTo::create(0.6f, 255));
    node->runAction(ScaleTo::create(0.5f, 1.5f));
    node->runAction(ScaleTo::create(0.5f, 2.0f, 3.0f));
    node->runAction(RotateBy::create(0.5f, -40));
    stepFrames(15);
    // The second ScaleTo is stepped last, so it wins.
    EXPECT_FLOAT_EQ(node->getScaleX(), 1.25f);
    EXPECT_FLOAT_EQ(node->getScaleY(), 1.75f);
    node->setRotation(node->getRotation() + 100);
    stepFrames(21);
    EXPECT_EQ(node->getOpacity(), 255);
    EXPECT_FLOAT_EQ(node->getScaleX(), 2.0f);
    EXPECT_FLOAT_EQ(node->getScaleY(), 3.0f);
    EXPECT_NEAR(node->getRotation(), 10 - 40 + 100, 1e-4);

    node->runAction(FadeTo::create(0.5f, 0));
    stepFrames(15);
    EXPECT_EQ(node->getOpacity(), 128);
}

TEST_F(ActionTiming, SequenceRunsItsCallBackInTheFrameThePreviousPartEnds)
{
    std::vector<int> calls;
    std::vector<Vec2> positions;
    node->runAction(Sequence::create(MoveBy::create(0.3f, Vec2(480, 0)), CallFunc::create([&] {
                                         calls.push_back(frame());
                                         positions.push_back(node->getPosition());
                                     }),
                                     DelayTime::create(0.5f), MoveBy::create(0.3f, Vec2(0, 10)),
                                     CallFuncN::create([&](Node* target) {
                                         calls.push_back(frame());
                                         positions.push_back(target->getPosition());
                                     })));
    stepFrames(100);
    EXPECT_EQ(calls, (std::vector<int>{18, 66}));
    ASSERT_EQ(positions.size(), 2u);
    EXPECT_TRUE(near(positions[0], Vec2(480, 0)));
    EXPECT_TRUE(near(positions[1], Vec2(480, 10)));
}

TEST_F(ActionTiming, SpawnLastsAsLongAsItsLongestPart)
{
    int endFrame = 0;
    node->setOpacity(10);
    node->runAction(Sequence::create(Spawn::create(FadeTo::create(0.6f, 255), MoveBy::create(0.3f, Vec2(-480, 0))),
                                     CallFunc::create([&] { endFrame = frame(); })));
    stepFrames(18);
    EXPECT_TRUE(near(node->getPosition(), Vec2(-480, 0)));
    EXPECT_LT(node->getOpacity(), 255);
    stepFrames(30);
    EXPECT_EQ(endFrame, 36);
    EXPECT_EQ(node->getOpacity(), 255);
}

TEST_F(ActionTiming, RepeatForeverCarriesLeftoverTimeIntoTheNextRound)
{
    // 0.025 s is a frame and a half: rounds end on frames 2, 3, 5, 6, ...
    // A repeat that dropped the leftover would end one every 2 frames.
    std::vector<int> ends;
    node->runAction(RepeatForever::create(
        Sequence::create(DelayTime::create(0.025f), CallFunc::create([&] { ends.push_back(frame()); }))));
    stepFrames(600);
    ASSERT_EQ(ends.size(), 400u);
    EXPECT_EQ(std::vector<int>(ends.begin(), ends.begin() + 4), (std::vector<int>{2, 3, 5, 6}));
    EXPECT_EQ(ends.back(), 600);
}

TEST_F(ActionTiming, RepeatRunsItsActionTheGivenNumberOfTimes)
{
    // The arrow of a help page: out and back, three times.
    node->runAction(
        Repeat::create(Sequence::create(MoveBy::create(0.2f, Vec2(10, 0)), MoveBy::create(0.2f, Vec2(-10, 0))), 3));
    stepFrames(18);
    EXPECT_NEAR(node->getPosition().x, 5, 1e-4);
    stepFrames(54);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
    EXPECT_NEAR(node->getPosition().x, 0, 1e-4);
}

TEST_F(ActionTiming, BlinkFlipsVisibilityAndRestoresItAtTheEndOrWhenStopped)
{
    // 20 blinks over 2.5 s, as the boss warning does.
    int hides = 0;
    bool wasVisible = true;
    node->runAction(Blink::create(2.5f, 20));
    for (int i = 0; i < 150; ++i) {
        stepFrames(1);
        if (wasVisible && !node->isVisible())
            ++hides;
        wasVisible = node->isVisible();
    }
    EXPECT_EQ(hides, 20);
    EXPECT_TRUE(node->isVisible());

    // A node that starts hidden ends hidden; stopping early restores too.
    Node* hidden = Node::create();
    scene->addChild(hidden);
    hidden->setVisible(false);
    hidden->runAction(Blink::create(1.0f, 2));
    stepFrames(60);
    EXPECT_FALSE(hidden->isVisible());
    node->runAction(Blink::create(1.0f, 1));
    stepFrames(5);
    ASSERT_FALSE(node->isVisible());
    node->stopAllActions();
    EXPECT_TRUE(node->isVisible());
}

TEST_F(ActionTiming, AnimateShowsFramesOnTimeAndKeepsTheLastOne)
{
    std::vector<SpriteFrame*> frames;
    for (int i = 0; i < 4; ++i)
        frames.push_back(SpriteFrame::create(nullptr, Rect(float(i) * 10, 0, 10, 10)));
    // Three frames of the clock per picture.
    // Kept by the test so that its frames outlive the action.
    RefPtr<Animation> animation(Animation::create(frames, 0.05f));
    Sprite* sprite = Sprite::create();
    scene->addChild(sprite);
    sprite->runAction(Animate::create(animation.get()));

    std::vector<int> shown;
    for (int i = 0; i < 15; ++i) {
        stepFrames(1);
        shown.push_back(int(sprite->getTextureRect().origin.x) / 10);
    }
    EXPECT_EQ(shown, (std::vector<int>{0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 3, 3, 3, 3}));
    EXPECT_EQ(sprite->numberOfRunningActions(), 0u);
    EXPECT_TRUE(sprite->isFrameDisplayed(frames.back()));

    // An animation without frames takes no time and changes nothing.
    Animate* empty = Animate::create(Animation::create({}, 0.1f));
    EXPECT_EQ(empty->getDuration(), 0.0f);
    sprite->runAction(empty);
    stepFrames(1);
    EXPECT_EQ(sprite->numberOfRunningActions(), 0u);
    EXPECT_TRUE(sprite->isFrameDisplayed(frames.back()));
}

TEST_F(ActionTiming, CloneRunsOnItsOwn)
{
    Sequence* original = Sequence::create(MoveBy::create(0.5f, Vec2(30, 0)), MoveBy::create(0.5f, Vec2(0, 30)));
    Node* other = Node::create();
    scene->addChild(other);
    node->runAction(original);
    stepFrames(30);
    other->runAction(original->clone());
    stepFrames(30);
    EXPECT_TRUE(near(node->getPosition(), Vec2(30, 30)));
    EXPECT_TRUE(near(other->getPosition(), Vec2(30, 0)));
}

} // namespace

// Timers and per-frame callbacks on the frame clock: the frame order, the
// interval rule with its kept remainder, one-shots, delays, and callbacks
// that change the scheduler or destroy nodes while it runs.
#include "EngineTestSupport.hpp"

#include "engine/Actions.hpp"
#include "engine/Layer.hpp"
#include "engine/Node.hpp"
#include "engine/Scheduler.hpp"

#include <string>
#include <vector>

using namespace engine;

namespace {

using cbtest::WatchedNode;

// Takes itself off the stage in its own update and goes on using itself.
class SelfRemovingNode : public WatchedNode {
public:
    using WatchedNode::WatchedNode;
    void update(float) override
    {
        removeFromParent();
        // The sanitizers catch it if the node is already gone here.
        m_note = std::string("still usable after its removal, and long enough for the heap");
    }

private:
    std::string m_note;
};

class SchedulerTimers : public cbtest::DirectorTest {
protected:
    void SetUp() override
    {
        DirectorTest::SetUp();
        scene = runScene();
    }

    // A node on stage, held by the scene only.
    Node* addNode()
    {
        Node* node = Node::create();
        scene->addChild(node);
        return node;
    }

    int frame() { return int(director().getTotalFrames()); }

    Scene* scene = nullptr;
};

TEST_F(SchedulerTimers, FrameRunsActionsThenUpdatesInOrderThenTimers)
{
    std::vector<std::string> calls;
    Node* a = addNode();
    Node* b = addNode();
    // Scheduled in the opposite order of the pass they belong to.
    a->schedule(
        "timer", [&](float) { calls.push_back("timer"); }, 0);
    director().scheduler().scheduleUpdate(
        b, [&](float) { calls.push_back("update b"); }, false);
    director().scheduler().scheduleUpdate(
        a, [&](float) { calls.push_back("update a"); }, false);
    a->runAction(RepeatForever::create(CallFunc::create([&] { calls.push_back("action"); })));

    stepFrames(2);

    const std::vector<std::string> oneFrame = {"action", "update b", "update a", "timer"};
    std::vector<std::string> expected = oneFrame;
    expected.insert(expected.end(), oneFrame.begin(), oneFrame.end());
    EXPECT_EQ(calls, expected);
}

struct IntervalCase {
    float interval;
    int period; // frames between fires
};

class SchedulerInterval : public SchedulerTimers, public ::testing::WithParamInterface<IntervalCase> {};

TEST_P(SchedulerInterval, FiresOnEveryPeriodFrameForThousandsOfFrames)
{
    const IntervalCase c = GetParam();
    std::vector<int> fires;
    std::vector<float> intervals;
    addNode()->schedule(
        "tick",
        [&](float dt) {
            fires.push_back(frame());
            intervals.push_back(dt);
        },
        c.interval);

    const int frames = 3000;
    stepFrames(frames);

    ASSERT_EQ(int(fires.size()), frames / c.period);
    for (std::size_t i = 0; i < fires.size(); ++i)
        ASSERT_EQ(fires[i], int(i + 1) * c.period) << "fire " << i;
    for (float dt : intervals)
        ASSERT_NEAR(dt, c.period / 60.0f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Intervals, SchedulerInterval,
                         ::testing::Values(IntervalCase{0.0f, 1}, IntervalCase{0.05f, 3}, IntervalCase{0.1f, 6},
                                           IntervalCase{1.5f, 90}));

TEST_F(SchedulerTimers, IntervalOffTheFrameGridKeepsItsRemainder)
{
    // 0.04 s is 2.4 frames: a timer that dropped the overshoot would fire
    // every third frame, 200 times in 10 s, instead of 250.
    std::vector<int> fires;
    addNode()->schedule(
        "tick", [&](float) { fires.push_back(frame()); }, 0.04f);
    stepFrames(600);
    EXPECT_EQ(fires.size(), 250u);
    EXPECT_EQ(std::vector<int>(fires.begin(), fires.begin() + 5), (std::vector<int>{3, 5, 8, 10, 12}));
}

TEST_F(SchedulerTimers, OneShotFiresOnceAndIsGone)
{
    Node* node = addNode();
    std::vector<int> fires;
    node->scheduleOnce(
        "once", [&](float) { fires.push_back(frame()); }, 0.5f);
    stepFrames(29);
    EXPECT_TRUE(node->isScheduled("once"));
    stepFrames(100);
    EXPECT_EQ(fires, std::vector<int>{30});
    EXPECT_FALSE(node->isScheduled("once"));
}

TEST_F(SchedulerTimers, DelayThenIntervalThenGoneAfterTheRepeats)
{
    Node* node = addNode();
    std::vector<int> fires;
    node->schedule(
        "burst", [&](float) { fires.push_back(frame()); }, 0.1f, 2, 0.5f);
    stepFrames(200);
    EXPECT_EQ(fires, (std::vector<int>{30, 36, 42}));
    EXPECT_FALSE(node->isScheduled("burst"));
}

TEST_F(SchedulerTimers, ReschedulingAKeyKeepsItsPlaceAndTakesTheNewCallback)
{
    Node* node = addNode();
    std::vector<std::string> calls;
    node->schedule(
        "a", [&](float) { calls.push_back("old a"); }, 0);
    node->schedule(
        "b", [&](float) { calls.push_back("b"); }, 0);
    node->schedule(
        "a", [&](float) { calls.push_back("new a"); }, 0);
    stepFrames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"new a", "b"}));
}

TEST_F(SchedulerTimers, CallbacksMayChangeTheSchedulerWhileItRuns)
{
    Node* node = addNode();
    std::vector<std::string> calls;
    // The captured string lives in the callback that replaces itself; the
    // sanitizers catch it if the running callback is freed under it.
    node->schedule(
        "first",
        [&, name = std::string("the first callback, long enough for the heap")](float) {
            node->schedule(
                "first", [&](float) { calls.push_back("first again"); }, 0);
            node->unschedule("second");
            // Counts from the next frame, so it fires in frame 3, not 2.
            node->scheduleOnce(
                "late", [&](float) { calls.push_back("late at " + std::to_string(frame())); }, 1 / 30.0f);
            calls.push_back(name);
        },
        0);
    node->schedule(
        "second", [&](float) { calls.push_back("second"); }, 0);
    stepFrames(4);
    EXPECT_EQ(calls, (std::vector<std::string>{"the first callback, long enough for the heap", "first again",
                                               "first again", "late at 3", "first again"}));
}

TEST_F(SchedulerTimers, OneShotMayScheduleItsOwnKeyAgain)
{
    Node* node = addNode();
    int fires = 0;
    std::function<void(float)> again = [&](float) {
        if (++fires < 3)
            node->scheduleOnce("loop", again, 0.1f);
    };
    node->scheduleOnce("loop", again, 0.1f);
    stepFrames(60);
    EXPECT_EQ(fires, 3);
    EXPECT_FALSE(node->isScheduled("loop"));
}

TEST_F(SchedulerTimers, CallbackMayDestroyItsOwnNodeAndOthers)
{
    Node* self = addNode();
    Node* other = addNode();
    int otherFires = 0;
    int selfFires = 0;
    self->schedule(
        "kill",
        [&](float) {
            ++selfFires;
            // Both nodes are held by the scene only: removing them destroys
            // them (self once its callback returns).
            other->removeFromParent();
            self->removeFromParent();
        },
        0);
    other->schedule(
        "tick", [&](float) { ++otherFires; }, 0);
    director().scheduler().scheduleUpdate(
        other, [&](float) { ++otherFires; }, false);

    stepFrames(3);

    EXPECT_EQ(selfFires, 1);
    // The update of other ran before the timers; its timer comes after
    // kill and is gone by then.
    EXPECT_EQ(otherFires, 1);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(SchedulerTimers, FinishedOneShotHoldingTheLastReferenceToABusyNodeIsReleasedSafely)
{
    // The one-shot's callback holds the only reference to a node whose own
    // timers must go when the callback is dropped after its last fire.
    bool destroyed = false;
    RefPtr<Node> owner(make<WatchedNode>(destroyed));
    addNode()->scheduleOnce(
        "drop", [kept = owner](float) {}, 0);
    owner->schedule(
        "tick", [](float) {}, 0);
    owner->schedule(
        "tock", [](float) {}, 0);
    owner = nullptr;
    stepFrames(1);
    EXPECT_TRUE(destroyed);
}

TEST_F(SchedulerTimers, UpdateMayRemoveItselfAndAnUpdateAfterIt)
{
    Node* a = addNode();
    Node* b = addNode();
    int aRuns = 0;
    int bRuns = 0;
    director().scheduler().scheduleUpdate(
        a,
        [&](float) {
            ++aRuns;
            director().scheduler().unscheduleUpdate(b);
            a->removeFromParent();
        },
        false);
    director().scheduler().scheduleUpdate(
        b, [&](float) { ++bRuns; }, false);
    stepFrames(3);
    EXPECT_EQ(aRuns, 1);
    EXPECT_EQ(bRuns, 0);
}

TEST_F(SchedulerTimers, NodeUpdateMayRemoveAndFreeItsOwnNode)
{
    bool destroyed = false;
    auto* node = make<SelfRemovingNode>(destroyed);
    scene->addChild(node);
    node->scheduleUpdate();
    stepFrames(1);
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    stepFrames(1);
}

TEST_F(SchedulerTimers, NodeWithAnUpdateTakenOffTheStageIsFreedWithItsLastHolder)
{
    // A scheduled update does not keep a node alive once it leaves the
    // stage, whether it goes outside a frame or from another's update.
    bool outside = false;
    bool during = false;
    Node* first = make<WatchedNode>(outside);
    Node* second = make<WatchedNode>(during);
    scene->addChild(first);
    scene->addChild(second);
    first->scheduleUpdate();
    second->scheduleUpdate();
    stepFrames(1);
    scene->removeChild(first, false);
    EXPECT_TRUE(outside);
    Node* remover = addNode();
    director().scheduler().scheduleUpdate(
        remover, [&](float) { scene->removeChild(second, false); }, false);
    stepFrames(1);
    EXPECT_TRUE(during);
}

} // namespace

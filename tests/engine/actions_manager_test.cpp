// The action manager under changes made by the actions it steps: actions
// removed, added or restarted from call-backs, each stopped exactly once.
#include "EngineTestSupport.hpp"

#include "engine/ActionManager.hpp"
#include "engine/Actions.hpp"
#include "engine/Layer.hpp"
#include "engine/Node.hpp"

#include <string>
#include <vector>

using namespace engine;

namespace {

using cbtest::WatchedNode;

// Counts its steps and stops into counters that outlive it.
class CountingAction : public ActionInterval {
public:
    static CountingAction* create(float duration, int& steps, int& stops)
    {
        return autoreleased(new CountingAction(duration, steps, stops));
    }
    // The copy counts into the same two integers as its original, so their totals can't be told
    // apart.
    CountingAction* clone() const override { return create(m_duration, m_steps, m_stops); }
    void stop() override
    {
        // The base class still gets its stop after the count, so the action ends as any interval
        // action does.
        ++m_stops;
        ActionInterval::stop();
    }

protected:
    CountingAction(float duration, int& steps, int& stops) : ActionInterval(duration), m_steps(steps), m_stops(stops) {}
    void update(float) override { ++m_steps; }

private:
    // Held by reference, so the test's counters must outlive the action; in exchange they can
    // still be read after the action is destroyed.
    int& m_steps;
    int& m_stops;
};

class ActionManagerSafety : public cbtest::DirectorTest {
protected:
    void SetUp() override
    {
        DirectorTest::SetUp();
        scene = runScene();
        node = Node::create();
        scene->addChild(node);
    }

    Scene* scene = nullptr;
    Node* node = nullptr;
};

TEST_F(ActionManagerSafety, EveryActionIsStoppedOnceWhetherItEndsOrIsRemoved)
{
    int steps[3] = {};
    int stops[3] = {};
    // At 60 frames a second 0.05 s is three frames, hence the three steps expected below.
    node->runAction(CountingAction::create(0.05f, steps[0], stops[0]));
    Action* removed = node->runAction(CountingAction::create(1.0f, steps[1], stops[1]));
    // Removed by a call-back in the very step in which it ends.
    node->runAction(Sequence::create(CountingAction::create(0.05f, steps[2], stops[2]),
                                     CallFunc::create([&] { node->stopAllActions(); })));
    // One frame gives the long action its single step before it is stopped by hand. It is still
    // running then, so the raw pointer remains valid for stopAction.
    stepFrames(1);
    node->stopAction(removed);
    // In the third frame overall the inner action ends and the call-back stops everything on the
    // node, including the sequence it is running in. The inner action has been stopped already,
    // and must not be stopped again through the sequence.
    stepFrames(10);
    EXPECT_EQ(steps[0], 3);
    EXPECT_EQ(steps[1], 1);
    EXPECT_EQ(steps[2], 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(stops[i], 1) << "action " << i;
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(ActionManagerSafety, ActionsStepInTheOrderTheyWereAddedAndNewOnesWaitAFrame)
{
    std::vector<std::string> calls;
    Node* other = Node::create();
    scene->addChild(other);
    // Steps follow the order of adding across all nodes, not node by node, so "other" comes
    // between the two calls on node. The nested action joins a node that is still to be stepped in
    // this frame, yet it has to wait for the next one.
    node->runAction(CallFunc::create([&] {
        calls.push_back("node first");
        other->runAction(CallFunc::create([&] { calls.push_back("added by node"); }));
    }));
    other->runAction(CallFunc::create([&] { calls.push_back("other"); }));
    node->runAction(CallFunc::create([&] { calls.push_back("node second"); }));
    stepFrames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"node first", "other", "node second"}));
    stepFrames(1);
    EXPECT_EQ(calls.back(), "added by node");
}

TEST_F(ActionManagerSafety, CallBackMayStopLaterActionsAndDestroyTheirNodes)
{
    Node* victim = Node::create();
    scene->addChild(victim);
    int victimSteps = 0;
    int victimStops = 0;
    // This runs first because it was added first. Removing the victim stops its action before that
    // action's turn, so it counts one stop and no steps, and the manager must not touch the
    // destroyed node later in the frame.
    node->runAction(CallFunc::create([&] { victim->removeFromParent(); }));
    victim->runAction(CountingAction::create(1.0f, victimSteps, victimStops));
    stepFrames(2);
    EXPECT_EQ(victimSteps, 0);
    EXPECT_EQ(victimStops, 1);
}

TEST_F(ActionManagerSafety, FinishedCallBackHoldingTheLastReferenceToABusyNodeIsReleasedSafely)
{
    // An explosion: the call-back's owner lives off stage, held only by the
    // call-back, and has actions of its own that die with it.
    int ownerSteps = 0;
    int ownerStops = 0;
    bool ownerDestroyed = false;
    RefPtr<Node> owner(make<WatchedNode>(ownerDestroyed));
    owner->runAction(CountingAction::create(1.0f, ownerSteps, ownerStops));
    Node* spark = Node::create();
    scene->addChild(spark);
    spark->runAction(Sequence::create(DelayTime::create(0.1f),
                                      CallFuncN::create([owner](Node* target) { target->removeFromParent(); })));
    owner = nullptr;
    stepFrames(10);
    // Only the fixture's node is left.
    EXPECT_EQ(scene->getChildrenCount(), 1u);
    EXPECT_TRUE(ownerDestroyed);
    EXPECT_EQ(ownerSteps, 0);
    EXPECT_EQ(ownerStops, 1);
}

TEST_F(ActionManagerSafety, TagsFindAndStopTheFirstMatch)
{
    int steps = 0;
    int stops = 0;
    Action* tagged = CountingAction::create(1.0f, steps, stops);
    tagged->setTag(7);
    node->runAction(tagged);
    EXPECT_EQ(node->getActionByTag(7), tagged);
    // An unknown tag gives null and not some other action, and so does tag 7 once its action has
    // been stopped.
    EXPECT_EQ(node->getActionByTag(8), nullptr);
    node->stopActionByTag(7);
    EXPECT_EQ(node->getActionByTag(7), nullptr);
    EXPECT_EQ(stops, 1);
}

TEST_F(ActionManagerSafety, RunningAnActionTwiceAtOnceIsRefused)
{
    // Kept by the test: the manager lets go of it when it ends.
    RefPtr<Action> move(MoveBy::create(0.5f, Vec2(30, 0)));
    Node* other = Node::create();
    scene->addChild(other);
    node->runAction(move.get());
    {
        // The capture lives only in this block, so it holds just the log of the refused run.
        cbtest::LogCapture capture;
        other->runAction(move.get());
        EXPECT_NE(capture.text().find("already running"), std::string::npos);
    }
    EXPECT_EQ(other->numberOfRunningActions(), 0u);
    // The refusal must leave the first run undisturbed: 30 frames are the full 0.5 s, and node
    // still travels all 30 units.
    stepFrames(30);
    EXPECT_NEAR(node->getPosition().x, 30, 1e-3);
    // Once it has ended it may run again.
    other->runAction(move.get());
    stepFrames(30);
    EXPECT_NEAR(other->getPosition().x, 30, 1e-3);
}

} // namespace

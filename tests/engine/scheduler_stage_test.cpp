// Leaving and entering the stage pause and resume the timers and actions of
// a whole subtree, which then go on exactly where they stopped.
#include "EngineTestSupport.hpp"

#include "engine/Actions.hpp"
#include "engine/Layer.hpp"
#include "engine/Node.hpp"
#include "engine/Scheduler.hpp"

#include <vector>

using namespace engine;

namespace {

class SchedulerStage : public cbtest::DirectorTest {
protected:
    int frame() { return int(director().getTotalFrames()); }
};

TEST_F(SchedulerStage, ExitOfAParentPausesTheSubtreeAndEnterResumesIt)
{
    Scene* scene = runScene();
    Node* parent = Node::create();
    Node* child = Node::create();
    Node* grandchild = Node::create();
    scene->addChild(parent);
    parent->addChild(child);
    child->addChild(grandchild);

    std::vector<int> fires;
    grandchild->schedule(
        "tick", [&](float) { fires.push_back(frame()); }, 0.05f);
    int updates = 0;
    director().scheduler().scheduleUpdate(
        child, [&](float) { ++updates; }, false);
    // One point per frame.
    child->runAction(MoveBy::create(0.3f, Vec2(18, 0)));

    stepFrames(2);
    // The parent stays in the tree, as under a pause overlay.
    parent->onExit();
    stepFrames(10);
    EXPECT_TRUE(fires.empty());
    EXPECT_EQ(updates, 2);
    EXPECT_FLOAT_EQ(child->getPosition().x, 2);

    parent->onEnter();
    // The timer had two frames of its three: it fires on the next one.
    stepFrames(1);
    EXPECT_EQ(fires, std::vector<int>{13});
    stepFrames(15);
    EXPECT_NEAR(child->getPosition().x, 18, 1e-3);
    EXPECT_EQ(child->numberOfRunningActions(), 0u);
    EXPECT_EQ(updates, 18);
}

TEST_F(SchedulerStage, TimersAndActionsStartedOffStageWaitForTheStage)
{
    Scene* scene = runScene();
    RefPtr<Node> node(Node::create());
    int fires = 0;
    node->schedule(
        "tick", [&](float) { ++fires; }, 0);
    node->runAction(MoveBy::create(0.5f, Vec2(30, 0)));
    stepFrames(5);
    EXPECT_EQ(fires, 0);
    EXPECT_EQ(node->getPosition(), Vec2(0, 0));

    scene->addChild(node.get());
    stepFrames(30);
    EXPECT_EQ(fires, 30);
    EXPECT_NEAR(node->getPosition().x, 30, 1e-3);
}

TEST_F(SchedulerStage, PausingANodeLeavesItsChildrenRunning)
{
    Scene* scene = runScene();
    Node* parent = Node::create();
    Node* child = Node::create();
    scene->addChild(parent);
    parent->addChild(child);
    int parentFires = 0;
    int childFires = 0;
    parent->schedule(
        "tick", [&](float) { ++parentFires; }, 0);
    child->schedule(
        "tick", [&](float) { ++childFires; }, 0);

    parent->pauseSchedulerAndActions();
    stepFrames(3);
    parent->resumeSchedulerAndActions();
    stepFrames(1);
    EXPECT_EQ(parentFires, 1);
    EXPECT_EQ(childFires, 4);
}

TEST_F(SchedulerStage, NodeRemovedInItsOwnActionIsDestroyedSafely)
{
    Scene* scene = runScene();
    Node* layer = Node::create();
    scene->addChild(layer);
    int after = 0;
    // Like a screen that slides away and removes itself at the end; the
    // scene holds the only reference.
    layer->runAction(Sequence::create(MoveBy::create(0.3f, Vec2(480, 0)),
                                      CallFunc::create([layer] { layer->removeFromParent(); }),
                                      CallFunc::create([&] { ++after; })));
    layer->schedule(
        "tick", [](float) {}, 0);
    stepFrames(20);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    // Removing with clean-up stopped the rest of the sequence.
    EXPECT_EQ(after, 0);
}

} // namespace

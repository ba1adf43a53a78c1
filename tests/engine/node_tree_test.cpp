// The scene graph's tree: ownership, drawing order, stage notifications and
// changes made while the tree is being walked.
#include "EngineTestSupport.hpp"

#include "engine/Action.hpp"
#include "engine/ActionManager.hpp"
#include "engine/Layer.hpp"
#include "engine/Node.hpp"
#include "engine/Scheduler.hpp"

#include <functional>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Counts its steps; never finishes.
class CountingAction : public Action {
public:
    void step(float) override { ++steps; }
    // Since the action never finishes, its step count can stand still only because it was paused
    // or removed.
    bool isDone() const override { return false; }
    Action* clone() const override { return make<CountingAction>(); }
    int steps = 0;
};

// Reports its destruction and its stage notifications to the test.
class ProbeNode : public Node {
public:
    // The vector must outlive the probe, because even the destructor writes to it. Only the
    // destructor accepts a null pointer; entering or leaving the stage needs a real one.
    explicit ProbeNode(std::vector<std::string>* events, std::string name = {})
        : m_events(events), m_name(std::move(name))
    {}
    // This body runs before the base class lets go of the children, so a parent's entry comes
    // before those of its children.
    ~ProbeNode() override
    {
        if (m_events)
            m_events->push_back("~" + m_name);
    }
    void onEnter() override
    {
        // Written before the base call, which passes the notification on to the children, so
        // parents are listed first. The hook runs after that call, when the subtree has already
        // entered.
        m_events->push_back("enter " + m_name);
        Node::onEnter();
        if (onEnterHook)
            onEnterHook();
    }
    void onExit() override
    {
        // Same order as on entering: own entry, then the base class with the children, then the
        // hook.
        m_events->push_back("exit " + m_name);
        Node::onExit();
        if (onExitHook)
            onExitHook();
    }
    std::function<void()> onEnterHook;
    std::function<void()> onExitHook;

private:
    std::vector<std::string>* m_events;
    std::string m_name;
};

// Lists the tags in the order in which getChildren() gives the children, which the tests compare
// with the drawing order.
std::vector<int> tagsOf(const Node& parent)
{
    std::vector<int> tags;
    for (const Node* child : parent.getChildren())
        tags.push_back(child->getTag());
    return tags;
}

class NodeTree : public cbtest::DirectorTest {
protected:
    // Outlives the director, which may still notify probes as it goes.
    std::vector<std::string> events;
};

} // namespace

TEST_F(NodeTree, ChildrenSortByZThenArrivalAndReorderMovesToTheFrontOfItsZ)
{
    Node* parent = Node::create();
    // The arguments after the child are its z and its tag. Tags 1 and 3 share z 5, so only their
    // arrival decides between them.
    parent->addChild(Node::create(), 5, 1);
    parent->addChild(Node::create(), -1, 2);
    parent->addChild(Node::create(), 5, 3);
    parent->addChild(Node::create(), 0, 4);
    EXPECT_EQ(tagsOf(*parent), (std::vector<int>{2, 4, 1, 3}));

    // Same z again: the reordered child now comes last among its z.
    parent->reorderChild(parent->getChildByTag(1), 5);
    EXPECT_EQ(tagsOf(*parent), (std::vector<int>{2, 4, 3, 1}));
    // Setting z on the child itself must also re-sort the parent's list; no reorderChild call is
    // made here.
    parent->getChildByTag(3)->setZOrder(-5);
    EXPECT_EQ(tagsOf(*parent), (std::vector<int>{3, 2, 4, 1}));
    EXPECT_EQ(parent->getChildByTag(3)->getZOrder(), -5);
}

// Removals between two reads of the children, mixed with additions, a sort
// and a re-added child: the count is right at every step and the order is
// the drawing order, whichever of them came first.
TEST_F(NodeTree, ManyRemovalsBetweenReadsKeepTheCountAndTheDrawingOrder)
{
    Node* parent = Node::create();
    std::vector<Node*> nodes;
    for (int tag = 1; tag <= 8; ++tag) {
        // These raw pointers stay usable after a removal because the test never steps a frame, so
        // the pool still holds a reference to each node.
        nodes.push_back(Node::create());
        parent->addChild(nodes.back(), 0, tag);
    }
    // Takes out the first, the last and two neighbours in the middle, with no read of the list in
    // between. Tag n is stored at index n - 1.
    for (int tag : {1, 4, 5, 8}) {
        parent->removeChild(nodes[tag - 1]);
        EXPECT_EQ(nodes[tag - 1]->getParent(), nullptr);
    }
    EXPECT_EQ(parent->getChildrenCount(), 4u);
    parent->addChild(Node::create(), -1, 9);
    // The node removed first comes back with its old z and tag, but as a new arrival, so it's
    // sorted behind 2, 6 and 7.
    parent->addChild(nodes[0], 0, 1);
    parent->removeChild(nodes[2]);
    // Eight nodes less four, plus two, less one. The count is asked for before the list is read,
    // so it has to be right while the sort may still be due.
    EXPECT_EQ(parent->getChildrenCount(), 5u);
    EXPECT_EQ(tagsOf(*parent), (std::vector<int>{9, 2, 6, 7, 1}));
    // The slots are right again after the sort: each removal takes its own.
    parent->removeChild(nodes[5]);
    parent->removeChild(parent->getChildByTag(9));
    EXPECT_EQ(tagsOf(*parent), (std::vector<int>{2, 7, 1}));
    parent->removeAllChildren();
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    EXPECT_TRUE(parent->getChildren().empty());
}

TEST_F(NodeTree, AddChildKeepsAnEarlierTagUnlessOneIsGiven)
{
    Node* parent = Node::create();
    Node* a = Node::create();
    a->setTag(7);
    // Neither z nor tag is given, so the 7 set beforehand must survive. The other node's 7 gives
    // way to the explicit 9.
    parent->addChild(a);
    Node* b = Node::create();
    b->setTag(7);
    parent->addChild(b, 0, 9);
    EXPECT_EQ(a->getTag(), 7);
    EXPECT_EQ(b->getTag(), 9);
    EXPECT_EQ(parent->getChildByTag(9), b);
    EXPECT_EQ(parent->getChildByTag(42), nullptr);
}

TEST_F(NodeTree, ParentsHoldTheirChildrenAndRemovedNodesLiveWhileHeld)
{
    Node* parent = Node::create();
    // The test steps a frame, which would otherwise destroy the parent when the pool drains.
    parent->retain();
    auto* child = new ProbeNode(&events, "child");
    // Hands the reference from new over to the pool. The parent adds its own, so the count is 2
    // until the frame and 1 after it.
    child->autorelease();
    parent->addChild(child);
    stepFrames(1); // the pool lets go of its reference
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(child->refCount(), 1u);

    RefPtr<Node> holder(child);
    parent->removeChild(child);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(child->getParent(), nullptr);
    // The holder has the last reference, so the node goes at this very line, not at the next
    // drain.
    holder = nullptr;
    EXPECT_EQ(events, (std::vector<std::string>{"~child"}));
    parent->release();
}

TEST_F(NodeTree, DestroyingAParentDestroysItsChildren)
{
    // Made with new and never autoreleased, so the test itself owns the reference it releases
    // below.
    auto* parent = new ProbeNode(&events, "parent");
    parent->addChild(make<ProbeNode>(&events, "a"));
    // After the drain, only the parent still holds the child. Otherwise the child would outlive
    // the parent here.
    stepFrames(1);
    parent->release();
    EXPECT_EQ(events, (std::vector<std::string>{"~parent", "~a"}));
}

TEST_F(NodeTree, AddingANodeThatHasAParentIsALoggedErrorNotAMove)
{
    Node* first = Node::create();
    Node* second = Node::create();
    Node* child = Node::create();
    first->addChild(child);
    cbtest::LogCapture log;
    // Three refused calls in a row: a child that already has a parent, a node added to itself, and
    // null. None of them may change either list.
    second->addChild(child);
    second->addChild(second);
    second->addChild(nullptr);
    EXPECT_NE(log.text().find("ERROR Node: addChild"), std::string::npos);
    EXPECT_EQ(child->getParent(), first);
    EXPECT_EQ(second->getChildrenCount(), 0u);
}

TEST_F(NodeTree, ChildrenEnterAndExitWithTheirRunningParent)
{
    Scene* scene = runScene();
    auto* parent = make<ProbeNode>(&events, "parent");
    // Added while the parent is off the stage, so it is told nothing yet and enters later together
    // with the parent.
    parent->addChild(make<ProbeNode>(&events, "early"));
    scene->addChild(parent);
    EXPECT_EQ(events, (std::vector<std::string>{"enter parent", "enter early"}));
    EXPECT_TRUE(parent->isRunning());

    events.clear();
    // The parent is already running, so the new child enters during this call rather than on the
    // next frame.
    parent->addChild(make<ProbeNode>(&events, "late"), 0, 3);
    EXPECT_EQ(events, (std::vector<std::string>{"enter late"}));

    events.clear();
    parent->removeChildByTag(3);
    EXPECT_EQ(events, (std::vector<std::string>{"exit late"}));
    // The removed child is still in the pool, so its destruction shows up only after a frame.
    stepFrames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"exit late", "~late"}));

    events.clear();
    Node* detached = Node::create();
    detached->addChild(make<ProbeNode>(&events, "off"));
    EXPECT_TRUE(events.empty()) << "a parent that is not running sends nothing";
}

TEST_F(NodeTree, LeavingTheStagePausesTheWholeSubtreeAndEnteringResumesIt)
{
    Scene* scene = runScene();
    Layer* screen = Layer::create();
    scene->addChild(screen);
    // The action and the timer sit two levels below the screen, so pausing has to reach the whole
    // subtree and not just direct children.
    Node* deep = Node::create();
    Node* middle = Node::create();
    middle->addChild(deep);
    screen->addChild(middle);

    auto* action = make<CountingAction>();
    deep->runAction(action);
    int ticks = 0;
    deep->schedule("tick", [&](float) { ++ticks; });
    stepFrames(2);
    EXPECT_EQ(action->steps, 2);
    EXPECT_EQ(ticks, 2);

    // The screen stays in the tree while it is paused.
    screen->onExit();
    stepFrames(3);
    EXPECT_EQ(action->steps, 2);
    EXPECT_EQ(ticks, 2);
    EXPECT_FALSE(deep->isRunning());

    // Started while paused: starts paused.
    auto* late = make<CountingAction>();
    deep->runAction(late);
    stepFrames(1);
    EXPECT_EQ(late->steps, 0);

    // Resuming carries on where things stopped: the action goes from 2 to 3 steps and doesn't make
    // up for the frames it missed.
    screen->onEnter();
    stepFrames(1);
    EXPECT_EQ(action->steps, 3);
    EXPECT_EQ(late->steps, 1);
    EXPECT_EQ(ticks, 3);
}

TEST_F(NodeTree, RemovalWithCleanupStopsTheSubtreesActionsAndTimers)
{
    Scene* scene = runScene();
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    scene->addChild(parent);
    auto* action = make<CountingAction>();
    child->runAction(action);
    int ticks = 0;
    child->schedule("tick", [&](float) { ++ticks; });
    // Keeps the parent, and through it the child, alive so that the child can still be asked about
    // its actions and timers.
    RefPtr<Node> keep(parent);

    scene->removeChild(parent, true);
    EXPECT_EQ(child->numberOfRunningActions(), 0u);
    EXPECT_FALSE(child->isScheduled("tick"));

    // Without clean-up the node keeps them (paused) and can come back.
    Node* other = Node::create();
    // Runs before the node is on the stage; the action belongs to the node whether or not it's
    // running.
    other->runAction(make<CountingAction>());
    scene->addChild(other);
    scene->removeChild(other, false);
    EXPECT_EQ(other->numberOfRunningActions(), 1u);
    // The first frame stepped in this test. Had the child's timer survived the removal, it would
    // count here.
    stepFrames(1);
    EXPECT_EQ(ticks, 0);
}

TEST_F(NodeTree, ANodeDestroyedWithoutCleanupLeavesNoActionOrTimerBehind)
{
    Scene* scene = runScene();
    bool fired = false;
    {
        Node* node = Node::create();
        scene->addChild(node);
        node->runAction(make<CountingAction>());
        node->schedule(
            "late", [&](float) { fired = true; }, 0.5f);
        // Removed without clean-up, so the action and the timer are still registered when the pool
        // destroys the node. The destruction itself has to take them out.
        scene->removeChild(node, false);
    }
    // Steps far enough for a timer left behind to come due. It would show in fired, which outlives
    // the node.
    stepFrames(60); // the node is gone after the first drain
    EXPECT_FALSE(fired);
}

TEST_F(NodeTree, ChildrenMayRemoveSiblingsDuringStageWalksAndCleanup)
{
    Scene* scene = runScene();
    Node* parent = Node::create();
    auto* first = make<ProbeNode>(&events, "first");
    auto* second = make<ProbeNode>(&events, "second");
    parent->addChild(first);
    parent->addChild(second);
    // The sibling is removed while the parent is still walking its children, so it's destroyed
    // without ever being told to enter.
    first->onEnterHook = [&] { parent->removeChild(second); };
    // The hook is a member of the very child it removes, so the walk has to keep that child alive
    // until the hook returns. It must not be told to exit twice either.
    first->onExitHook = [&] { parent->removeAllChildren(); };
    RefPtr<Node> hold(parent);
    stepFrames(1); // leaves every node with the one reference its parent holds

    scene->addChild(parent);
    hold = nullptr;
    EXPECT_EQ(parent->getChildrenCount(), 1u);
    EXPECT_EQ(events, (std::vector<std::string>{"enter first", "~second"}));

    events.clear();
    first->onEnterHook = nullptr;
    // The scene holds the last reference to the parent by now, so the parent goes as well. Only
    // events is read afterwards.
    scene->removeChild(parent);
    EXPECT_EQ(events, (std::vector<std::string>{"exit first", "~first"}));
}

TEST_F(NodeTree, AChildThatRemovesItselfWhileDrawnIsSafe)
{
    class SelfRemover : public Node {
    public:
        // Removes the node while the scene is drawing its children, which changes the list being
        // walked.
        void draw(RenderContext&, const Affine&) override { removeFromParent(); }
    };
    Scene* scene = runScene();
    scene->addChild(make<SelfRemover>());
    scene->addChild(make<SelfRemover>());
    // Drops the pool's references first, so that the removal during drawing gives up the last one
    // the tree holds.
    stepFrames(1);
    drawFrame();
    // Both are gone after one frame: the first removal didn't make the walk skip the second node.
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(NodeTree, RemovingAllChildrenOfARunningNodeSendsExitToEach)
{
    Scene* scene = runScene();
    scene->addChild(make<ProbeNode>(&events, "a"));
    scene->addChild(make<ProbeNode>(&events, "b"));
    events.clear();
    scene->removeAllChildren();
    // No destructor entries yet, since no frame has been stepped and the pool still holds both
    // probes.
    EXPECT_EQ(events, (std::vector<std::string>{"exit a", "exit b"}));
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(NodeTree, ANodeMayRemoveAndDestroyItselfFromItsOwnTimer)
{
    Scene* scene = runScene();
    auto* node = make<ProbeNode>(&events, "self");
    scene->addChild(node);
    // The timer captures a bare pointer to its own node and triggers the removal from inside its
    // own call.
    node->schedule("die", [node](float) { node->removeFromParent(); });
    stepFrames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"enter self", "exit self", "~self"}));
    // More frames show that the timer is gone too; another call would follow a pointer to a
    // destroyed node.
    stepFrames(2);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

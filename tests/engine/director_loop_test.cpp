// The director: the frame order, the pool drain, stopping and starting,
// scenes, the end of the application, the host's exit question, the back
// key, and a teardown that leaves nothing behind.
#include "EngineTestSupport.hpp"

#include "engine/Action.hpp"
#include "engine/ActionManager.hpp"
#include "engine/Actions.hpp"
#include "engine/Animation.hpp"
#include "engine/Application.hpp"
#include "engine/Host.hpp"
#include "engine/KeypadDispatcher.hpp"
#include "engine/Layer.hpp"
#include "engine/Scheduler.hpp"
#include "engine/Sprite.hpp"
#include "engine/SpriteFrame.hpp"
#include "engine/Texture.hpp"

#include <algorithm>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Never reports itself done, so it stays in the running set and logs once for each step it is
// given. A clone writes to the same log, which is borrowed and has to outlive the action.
class RecordingAction : public Action {
public:
    explicit RecordingAction(std::vector<std::string>* log) : m_log(log) {}
    void step(float) override { m_log->push_back("action"); }
    bool isDone() const override { return false; }
    Action* clone() const override { return make<RecordingAction>(m_log); }

private:
    std::vector<std::string>* m_log;
};

// Logs from its destructor, which places the moment of the free among the other entries of the
// same log.
class Dying : public Ref {
public:
    explicit Dying(std::vector<std::string>* log) : m_log(log) {}
    ~Dying() override { m_log->push_back("freed"); }

private:
    std::vector<std::string>* m_log;
};

// Calls into the director's services as it dies, as nodes do to take their
// actions and timers with them.
class ServiceCallingNode : public Node {
public:
    ServiceCallingNode(std::vector<std::string>* log, std::string name) : m_log(log), m_name(std::move(name)) {}
    // The answers of the two calls are thrown away: what counts is that both services can still be
    // asked about a node that is halfway through its destructor. The log entry then tells whether
    // a director was there at that moment.
    ~ServiceCallingNode() override
    {
        Director* director = Director::current();
        if (!director) {
            m_log->push_back(m_name + " died without a director");
            return;
        }
        director->actionManager().numberOfRunningActionsInTarget(this);
        director->scheduler().isScheduled(this, "tick");
        m_log->push_back(m_name + " died with the services up");
    }

private:
    std::vector<std::string>* m_log;
    std::string m_name;
};

class BackLayer : public Layer {
public:
    BackLayer(std::vector<std::string>* log, std::string name) : m_log(log), m_name(std::move(name)) {}
    // The name is logged before the callback runs, so whatever the callback does to the layers,
    // the log still shows that this one received the key.
    void keyBackClicked() override
    {
        m_log->push_back(m_name);
        if (onBack)
            onBack();
    }
    std::function<void()> onBack;

private:
    std::vector<std::string>* m_log;
    std::string m_name;
};

class CountingHost : public Host {
public:
    void requestExitConfirmation() override { ++asked; }
    int asked = 0;
};

class DirectorLoop : public cbtest::DirectorTest {
protected:
    std::vector<std::string> log;
};

} // namespace

TEST_F(DirectorLoop, AFrameRunsActionsThenCallbacksThenTimersThenDrainsThePool)
{
    Scene* scene = runScene();
    Node* node = Node::create();
    scene->addChild(node);
    node->schedule("timer", [&](float) { log.push_back("timer"); });
    node->runAction(make<RecordingAction>(&log));
    Node* updater = Node::create();
    scene->addChild(updater);
    director().scheduler().scheduleUpdate(
        updater,
        [&](float dt) {
            EXPECT_FLOAT_EQ(dt, 1.0f / 60);
            log.push_back("update");
            // Nobody retains this object, so the pool holds the only reference. It is made during
            // the update but freed when the pool drains at the end of the frame, which is why
            // "freed" comes after "timer".
            make<Dying>(&log);
        },
        false);
    stepFrames(1);
    // The timer was scheduled before the update callback and still fires after it: the kind of
    // callback decides the order here, not the order of scheduling.
    EXPECT_EQ(log, (std::vector<std::string>{"action", "update", "timer", "freed"}));
}

TEST_F(DirectorLoop, AStoppedDirectorCountsFramesButRunsNothing)
{
    Scene* scene = runScene();
    int ticks = 0;
    scene->schedule("tick", [&](float) { ++ticks; });
    stepFrames(2);
    director().stopAnimation();
    EXPECT_FALSE(director().isAnimating());
    stepFrames(3);
    director().startAnimation();
    stepFrames(1);
    // The timer ran in 2 frames, then in none of the 3 stopped ones, then in 1, which makes 3. The
    // frame counter takes in the stopped ones too: 2 + 3 + 1 = 6.
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(director().getTotalFrames(), 6u);
}

TEST_F(DirectorLoop, RunWithSceneEntersTheSceneAndDrawSceneVisitsItBetweenBeginAndEnd)
{
    renderDevice.registerImage("bg.png", 480, 800);
    Scene* scene = Scene::create();
    scene->addChild(Sprite::create("bg.png"));
    director().runWithScene(scene);
    stepFrames(1);
    EXPECT_EQ(director().getRunningScene(), scene);
    EXPECT_TRUE(scene->isRunning());
    // The scene holds one sprite, so one draw is expected. The step and the draw together end a
    // single frame on the device.
    EXPECT_EQ(drawFrame().size(), 1u);
    EXPECT_EQ(renderDevice.framesEnded(), 1);
}

TEST_F(DirectorLoop, ReplacingTheSceneFromInsideItIsSafe)
{
    Scene* first = runScene();
    bool replaced = false;
    first->scheduleOnce(
        "swap",
        [&](float) {
            director().replaceScene(Scene::create());
            replaced = true;
            EXPECT_FALSE(first->isRunning()); // still alive until the frame ends
        },
        0);
    // The swap happens within the first frame, and the second one runs with the new scene in
    // place.
    stepFrames(2);
    EXPECT_TRUE(replaced);
    // The old scene may be freed by now, so its pointer is compared but never followed.
    EXPECT_NE(director().getRunningScene(), first);
    EXPECT_TRUE(director().getRunningScene()->isRunning());
}

TEST_F(DirectorLoop, EndMarksTheApplicationEndedAndTheExitQuestionGoesToTheHost)
{
    EXPECT_FALSE(director().hasEnded());
    {
        // With no host attached the question ends up as a log message. The capture has its own
        // scope, so it is over before the host is tried.
        cbtest::LogCapture capture;
        director().requestExitConfirmation();
        EXPECT_NE(capture.text().find("without a host"), std::string::npos);
    }
    CountingHost host;
    director().setHost(&host);
    director().requestExitConfirmation();
    EXPECT_EQ(host.asked, 1);
    // The host lives on this test's stack and the director was given its address, so it is
    // detached before it goes away.
    director().setHost(nullptr);
    director().end();
    EXPECT_TRUE(director().hasEnded());
}

TEST_F(DirectorLoop, TheBackKeyReachesEnabledLayersOnStageInTheOrderTheyEnabledIt)
{
    Scene* scene = runScene();
    auto* a = make<BackLayer>(&log, "a");
    auto* b = make<BackLayer>(&log, "b");
    auto* offStage = make<BackLayer>(&log, "off");
    auto* disabled = make<BackLayer>(&log, "disabled");
    // Enabled as b then a, but added to the scene below as a then b. The expected "b", "a" can
    // therefore come only from the order of enabling.
    b->setKeypadEnabled(true);
    a->setKeypadEnabled(true);
    offStage->setKeypadEnabled(true);
    scene->addChild(a);
    scene->addChild(b);
    scene->addChild(disabled);
    // This layer has no parent to hold it, so the reference keeps it alive for the whole test. It
    // is enabled but not on stage, and its name must stay out of the log.
    RefPtr<BackLayer> keepOff(offStage);

    director().keypadDispatcher().dispatchBack();
    EXPECT_EQ(log, (std::vector<std::string>{"b", "a"}));

    // Changes made by a receiver count from the next press on.
    log.clear();
    // During this press a is switched off and a new layer switched on, yet the press still goes to
    // b and a. The one after it goes to b and "disabled".
    b->onBack = [&] {
        a->setKeypadEnabled(false);
        disabled->setKeypadEnabled(true);
    };
    director().keypadDispatcher().dispatchBack();
    EXPECT_EQ(log, (std::vector<std::string>{"b", "a"}));
    log.clear();
    // Without the callback the third press changes nothing and just shows the list left by the
    // second.
    b->onBack = nullptr;
    director().keypadDispatcher().dispatchBack();
    EXPECT_EQ(log, (std::vector<std::string>{"b", "disabled"}));
}

TEST_F(DirectorLoop, ALayerPausedByLeavingTheStageMissesTheBackKey)
{
    Scene* scene = runScene();
    auto* battle = make<BackLayer>(&log, "battle");
    battle->setKeypadEnabled(true);
    scene->addChild(battle);
    // Called directly, so the layer stays a child of the scene and stays enabled. Only its running
    // state differs, and that alone must keep the key away until onEnter.
    battle->onExit();
    director().keypadDispatcher().dispatchBack();
    EXPECT_TRUE(log.empty());
    battle->onEnter();
    director().keypadDispatcher().dispatchBack();
    EXPECT_EQ(log, (std::vector<std::string>{"battle"}));
}

TEST_F(DirectorLoop, AReceiverMayDestroyALaterOneDuringTheBackKey)
{
    Scene* scene = runScene();
    auto* first = make<BackLayer>(&log, "first");
    auto* second = make<BackLayer>(&log, "second");
    first->setKeypadEnabled(true);
    second->setKeypadEnabled(true);
    scene->addChild(first);
    scene->addChild(second);
    // Drains the pool, so that the scene is left as the owner of both layers. Without this frame
    // the pool would keep the second layer alive after its removal, and the test would destroy
    // nothing.
    stepFrames(1);
    first->onBack = [&] { second->removeFromParent(); };
    director().keypadDispatcher().dispatchBack();
    // The second layer is removed before its turn and still gets this press, so it has to stay
    // alive until the delivery has passed it. Its entry in the list is gone afterwards.
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(director().keypadDispatcher().layers().size(), 1u) << "the destroyed layer left the list";
}

TEST_F(DirectorLoop, DestroyInstanceExitsCleansAndFreesTheSceneAndItsListeners)
{
    Scene* scene = runScene();
    auto* layer = make<BackLayer>(&log, "layer");
    scene->addChild(layer);
    layer->setKeypadEnabled(true);
    director().touchDispatcher().addTargetedDelegate(layer, 0, true);
    layer->schedule("t", [](float) {});
    auto* dying = make<Dying>(&log);
    // The retain and the release cancel out, so the object stays with the pool. No frame is
    // stepped after this, which leaves the freeing to the teardown, and it must happen exactly
    // once.
    dying->retain();
    dying->release();
    Director::destroyInstance();
    EXPECT_EQ(log, (std::vector<std::string>{"freed"}));
    EXPECT_EQ(Director::current(), nullptr);
}

TEST_F(DirectorLoop, ADirectorMadeAfterATeardownKeepsNothingOfTheOldOne)
{
    renderDevice.registerImage("bg.png", 480, 800);
    Scene* old = runScene();
    int oldTicks = 0;
    old->schedule("tick", [&](float) { ++oldTicks; });
    old->addChild(Sprite::create("bg.png"));
    Texture2D* cell = director().textureCache().addImage("bg.png");
    director().spriteFrameCache().addSpriteFrame(SpriteFrame::create(cell, Rect(0, 0, 8, 8)), "cell");
    director().animationCache().addAnimation(Animation::create({SpriteFrame::create(cell, Rect())}, 0.1f), "boom");
    stepFrames(3);
    // Leaves the old director both stopped and ended, so the checks below would notice if either
    // state passed to the new one.
    director().stopAnimation();
    director().end();
    Director::destroyInstance();

    // The host's pieces are the host's to attach again.
    EXPECT_EQ(director().renderDevice(), nullptr);
    // Compares addresses: the new director starts with a clock other than the fixture's, which has
    // to be set again before frames are stepped.
    EXPECT_NE(&director().clock(), &clock);
    director().setClock(&clock);
    EXPECT_EQ(director().getRunningScene(), nullptr);
    EXPECT_FALSE(director().hasEnded());
    EXPECT_EQ(director().textureCache().liveTextureCount(), 0u);
    EXPECT_EQ(director().spriteFrameCache().count(), 0u);
    EXPECT_EQ(director().animationCache().animationByName("boom"), nullptr);

    // Frames run at once, at the standard step, counted from one again.
    Scene* fresh = runScene();
    std::vector<float> steps;
    fresh->schedule("tick", [&](float dt) { steps.push_back(dt); });
    stepFrames(2);
    EXPECT_EQ(steps, (std::vector<float>{1.0f / 60, 1.0f / 60}));
    EXPECT_EQ(director().getTotalFrames(), 2u);
    // Still the 3 ticks from before the teardown. The 2 frames of the new director must not reach
    // the old scene's timer.
    EXPECT_EQ(oldTicks, 3);
}

TEST_F(DirectorLoop, NodesKeptAliveOnlyByATimerDieSafelyWithTheDirector)
{
    // The timer's callback holds its own node: nothing else ever frees it.
    Node* keeper = Node::create();
    RefPtr<Node> self(keeper);
    keeper->schedule("forever", [self](float) {});
    // Drops the test's own reference. The callback captured a copy, so node and timer now hold
    // each other, and the frame below drains the pool's reference as well.
    self = nullptr;
    stepFrames(1);
    Director::destroyInstance();
    EXPECT_EQ(Director::current(), nullptr);
}

TEST_F(DirectorLoop, NodesFreedWhenTheTeardownDropsActionsAndTimersStillReachTheServices)
{
    runScene();
    // Off stage: the holder is kept only by its own timer, and the victims
    // only by what the holder's action and timer captured. Each victim has
    // an action and a timer of its own that must go with it.
    auto* byAction = make<ServiceCallingNode>(&log, "held by an action");
    auto* byTimer = make<ServiceCallingNode>(&log, "held by a timer");
    for (Node* victim : {static_cast<Node*>(byAction), static_cast<Node*>(byTimer)}) {
        victim->runAction(RepeatForever::create(DelayTime::create(1)));
        victim->schedule("tick", [](float) {});
    }
    Node* holder = Node::create();
    RefPtr<Node> self(holder);
    // The callback owns the victim through its capture and is not meant to run: it waits behind a
    // delay of 100 seconds, and the test steps one frame. The victim is freed only when the action
    // itself is dropped.
    holder->runAction(Sequence::create(DelayTime::create(100), CallFunc::create([kept = RefPtr<Node>(byAction)] {})));
    holder->schedule("forever", [self, kept = RefPtr<Node>(byTimer)](float) {});
    self = nullptr;
    stepFrames(1);
    // The pool has drained by now and nothing has died, so the captures are what keeps the victims
    // alive.
    ASSERT_TRUE(log.empty());

    Director::destroyInstance();
    // Which victim dies first is left open, so the log is sorted. A space sorts before "n", which
    // puts "a timer" ahead of "an action".
    std::sort(log.begin(), log.end());
    EXPECT_EQ(log, (std::vector<std::string>{"held by a timer died with the services up",
                                             "held by an action died with the services up"}));
    EXPECT_EQ(Director::current(), nullptr);
}

TEST_F(DirectorLoop, TheViewStretchesTheDesignSurfaceOverTheFrameAxisByAxis)
{
    View view;
    view.setFrameSize(Size(960, 400));
    view.setDesignResolutionSize(480, 800, ResolutionPolicy::ExactFit);
    // The axes scale apart from each other: 960 / 480 = 2 across and 400 / 800 = 0.5 down.
    EXPECT_FLOAT_EQ(view.getScaleX(), 2);
    EXPECT_FLOAT_EQ(view.getScaleY(), 0.5f);
    // The frame's y runs down and the design's runs up, so y is flipped after scaling. The point
    // (480, 200) gives 480 / 2 = 240 and 800 - 200 / 0.5 = 400.
    EXPECT_EQ(view.frameToDesign(Vec2(960, 0)), Vec2(480, 800));
    EXPECT_EQ(view.frameToDesign(Vec2(480, 200)), Vec2(240, 400));
    EXPECT_EQ(director().getWinSize(), Size(480, 800));
}

TEST(Application, RunCallsLaunchAndInstanceIsTheOneObject)
{
    class App : public Application {
    public:
        // True on the first call alone, so the result of run also depends on the launch having
        // happened once.
        bool applicationDidFinishLaunching() override { return ++launched == 1; }
        void applicationDidEnterBackground() override {}
        void applicationWillEnterForeground() override {}
        int launched = 0;
    };
    EXPECT_EQ(Application::instance(), nullptr);
    {
        // The inner scope ends the object's life before the last check, which expects the instance
        // to be null again.
        App app;
        EXPECT_EQ(Application::instance(), &app);
        EXPECT_TRUE(app.run());
    }
    EXPECT_EQ(Application::instance(), nullptr);
}

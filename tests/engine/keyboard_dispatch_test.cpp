// Key presses and releases and the pad's button presses: which layers
// receive them, and the held keys the dispatcher remembers whoever was
// listening.
#include "EngineTestSupport.hpp"

#include "engine/KeyboardDispatcher.hpp"
#include "engine/Layer.hpp"

#include <functional>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Logs each event as name, kind and key number, so one shared log shows both who received an event
// and in what order. The callback runs after the press is logged, and what it does to the layers
// cannot hide that entry.
class KeyLayer : public Layer {
public:
    KeyLayer(std::vector<std::string>* log, std::string name) : m_log(log), m_name(std::move(name)) {}
    void onKeyPressed(KeyCode key) override
    {
        m_log->push_back(m_name + " down " + std::to_string(int(key)));
        if (onPress)
            onPress();
    }
    void onKeyReleased(KeyCode key) override { m_log->push_back(m_name + " up " + std::to_string(int(key))); }
    void onPadPressed(PadButton button) override { m_log->push_back(m_name + " pad " + std::to_string(int(button))); }
    std::function<void()> onPress;

private:
    std::vector<std::string>* m_log;
    std::string m_name;
};

class KeyboardDispatch : public cbtest::DirectorTest {
protected:
    KeyboardDispatcher& keys() { return director().keyboardDispatcher(); }
    // Enables the layer before adding it, so the order of calls to this helper is the order of
    // delivery. The scene owns the layer, and the returned pointer is good only while the layer
    // stays there.
    KeyLayer* layerOnStage(const std::string& name)
    {
        auto* layer = make<KeyLayer>(&log, name);
        layer->setKeyboardEnabled(true);
        scene->addChild(layer);
        return layer;
    }
    void SetUp() override
    {
        // The base sets up first, because running a scene needs its director.
        DirectorTest::SetUp();
        scene = runScene();
    }
    static std::string code(KeyCode key) { return std::to_string(int(key)); }

    Scene* scene = nullptr;
    std::vector<std::string> log;
};

} // namespace

TEST_F(KeyboardDispatch, EnabledLayersOnStageGetPressesAndReleasesInTheOrderTheyEnabled)
{
    auto* second = make<KeyLayer>(&log, "second");
    // Enabled before "first" but added to the scene after it, so the expected log tells the order
    // of enabling from the order of children.
    second->setKeyboardEnabled(true);
    layerOnStage("first");
    scene->addChild(second);
    auto* silent = make<KeyLayer>(&log, "silent");
    scene->addChild(silent);
    auto* offStage = make<KeyLayer>(&log, "off");
    offStage->setKeyboardEnabled(true);
    // Keeps the layer alive without a parent, so its absence from the log is due to being off
    // stage and not to having been freed.
    RefPtr<KeyLayer> keepOff(offStage);

    keys().keyPressed(KeyCode::Left);
    keys().keyReleased(KeyCode::Left);
    keys().padButtonPressed(PadButton::B);
    const std::string b = std::to_string(int(PadButton::B));
    EXPECT_EQ(log, (std::vector<std::string>{"second down " + code(KeyCode::Left), "first down " + code(KeyCode::Left),
                                             "second up " + code(KeyCode::Left), "first up " + code(KeyCode::Left),
                                             "second pad " + b, "first pad " + b}));
    EXPECT_FALSE(keys().isKeyDown(KeyCode::B)) << "a pad button is no key";
}

TEST_F(KeyboardDispatch, RepeatedPressesAndStrayReleasesAreDropped)
{
    layerOnStage("a");
    // Nothing is held yet, so this release is dropped. Of the five events sent here, only the
    // first press and the release after it reach the layer.
    keys().keyReleased(KeyCode::Space);
    keys().keyPressed(KeyCode::Space);
    keys().keyPressed(KeyCode::Space);
    EXPECT_TRUE(keys().isKeyDown(KeyCode::Space));
    EXPECT_FALSE(keys().isKeyDown(KeyCode::T));
    keys().keyReleased(KeyCode::Space);
    keys().keyReleased(KeyCode::Space);
    EXPECT_FALSE(keys().isKeyDown(KeyCode::Space));
    EXPECT_EQ(log, (std::vector<std::string>{"a down " + code(KeyCode::Space), "a up " + code(KeyCode::Space)}));
}

TEST_F(KeyboardDispatch, APausedLayerMissesKeysButDoesNotSeeThemStuckAfterwards)
{
    auto* battle = layerOnStage("battle");
    // Takes the layer out of running without removing it from the scene. The dispatcher goes on
    // recording: W is pressed and lifted, and A stays down.
    battle->onExit();
    keys().keyPressed(KeyCode::W);
    keys().keyReleased(KeyCode::W);
    keys().keyPressed(KeyCode::A);
    EXPECT_TRUE(log.empty());
    battle->onEnter();
    EXPECT_FALSE(keys().isKeyDown(KeyCode::W)) << "the release came while the layer was paused";
    EXPECT_TRUE(keys().isKeyDown(KeyCode::A));
    // The layer gets this release although it never saw the press, since what is held is tracked
    // by the dispatcher and not per layer.
    keys().keyReleased(KeyCode::A);
    EXPECT_EQ(log, (std::vector<std::string>{"battle up " + code(KeyCode::A)}));
}

TEST_F(KeyboardDispatch, ReleaseAllLiftsEveryHeldKeyOnce)
{
    layerOnStage("a");
    keys().keyPressed(KeyCode::Up);
    keys().keyPressed(KeyCode::D);
    // Drops the two presses from the log, so that just the releases made by the next call are
    // compared.
    log.clear();
    keys().releaseAll();
    EXPECT_EQ(log, (std::vector<std::string>{"a up " + code(KeyCode::Up), "a up " + code(KeyCode::D)}));
    EXPECT_FALSE(keys().isKeyDown(KeyCode::Up));
    EXPECT_FALSE(keys().isKeyDown(KeyCode::D));
}

TEST_F(KeyboardDispatch, AReceiverMayDisableOrDestroyAnotherDuringDelivery)
{
    auto* first = layerOnStage("first");
    auto* second = layerOnStage("second");
    // Drains the pool, so that the removal below really destroys the layer and does not merely
    // detach it.
    stepFrames(1);
    first->onPress = [&] { second->removeFromParent(); };
    keys().keyPressed(KeyCode::P);
    // The second layer was removed by the first one's callback and still receives this press, so
    // the delivery keeps it alive until its turn is over.
    EXPECT_EQ(log, (std::vector<std::string>{"first down " + code(KeyCode::P), "second down " + code(KeyCode::P)}));
    EXPECT_EQ(keys().layers().size(), 1u) << "the destroyed layer left the list";

    // Replaces a callback that would reach for the second layer, which is gone by now. The new one
    // disables its own layer from within the press: T is logged, and S finds nobody listening.
    first->onPress = [&] { first->setKeyboardEnabled(false); };
    log.clear();
    keys().keyPressed(KeyCode::T);
    keys().keyPressed(KeyCode::S);
    EXPECT_EQ(log, (std::vector<std::string>{"first down " + code(KeyCode::T)}));
}

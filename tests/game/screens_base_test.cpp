// The layer base: the hit test, the close button, the back key's quiet
// time on the shared clock, and the hand-over from one screen to the next.

#include "screens_fixture.hpp"

#include "app/BaseScene.hpp"
#include "screens/MainScene.hpp"
#include "screens/ScreenSlide.hpp"

#include "engine/KeypadDispatcher.hpp"
#include "engine/Sprite.hpp"

#include <climits>

namespace {

// A framed screen that counts its exits instead of leaving.
class CountingScene : public BaseScene {
public:
    CountingScene() { initBitMaps(); }
    void exitToMain() override { ++exits; }
    int exits = 0;
};

// Sets the clock so that the game's millisecond clock reads ms.
void setClockMs(engine::VirtualClock& clock, std::uint32_t ms)
{
    clock = engine::VirtualClock(std::int64_t(ms) * 1000);
}

} // namespace

TEST_F(ScreensTest, ContintePointTestsTheUnscaledPictureEdgesIncluded)
{
    BaseScene layer;
    engine::Sprite* card = engine::Sprite::create();
    card->setTextureRect(engine::Rect(0, 0, 160, 161));
    card->setPosition(240, 400);

    struct Case {
        engine::Vec2 point;
        bool inside;
    };
    const Case cases[] = {
        {{240, 400}, true},     {{160, 319.5f}, true},  {{320, 480.5f}, true},  {{160, 480.5f}, true},
        {{159.9f, 400}, false}, {{320.1f, 400}, false}, {{240, 480.6f}, false}, {{240, 319.4f}, false},
    };
    for (float scale : {1.0f, 2.0f}) {
        card->setScale(scale);
        for (const Case& c : cases)
            EXPECT_EQ(layer.ContintePoint(c.point, card), c.inside)
                << "scale " << scale << " at " << c.point.x << "," << c.point.y;
    }
    // Neither the anchor nor a rotation moves the tested rectangle.
    card->setAnchorPoint(engine::Vec2(0, 0));
    card->setRotation(45);
    EXPECT_TRUE(layer.ContintePoint(engine::Vec2(161, 321), card));
    EXPECT_FALSE(layer.ContintePoint(engine::Vec2(330, 400), card));
}

TEST_F(ScreensTest, CloseButtonCallsTheLayersOwnExit)
{
    auto* layer = engine::make<CountingScene>();
    scene->addChild(layer);

    tap(engine::Vec2(0.9f * 480, 0.92f * 800));
    EXPECT_EQ(layer->exits, 1);
    // The base registered the layer for touches, claiming and swallowing.
    EXPECT_TRUE(director().touchDispatcher().isRegistered(layer));
}

TEST_F(ScreensTest, ExitToMainSlidesBothLayersAndTakesNoMoreInput)
{
    auto* layer = engine::make<BaseScene>();
    layer->initBitMaps();
    scene->addChild(layer);
    stepFrames(1);

    tap(engine::Vec2(0.9f * 480, 0.92f * 800));
    ASSERT_EQ(scene->getChildrenCount(), 2u);
    auto* menu = dynamic_cast<MainScene*>(scene->getChildren()[1]);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getPosition(), engine::Vec2(-480, 0));
    EXPECT_FALSE(director().touchDispatcher().isRegistered(layer));
    EXPECT_FALSE(layer->isKeypadEnabled());

    // A second press on the close button while it slides away opens nothing.
    stepFrames(1);
    tap(engine::Vec2(0.9f * 480 + 16, 0.92f * 800));
    EXPECT_EQ(scene->getChildrenCount(), 2u);

    // 0.3 s is 18 frames: the layer is gone in the frame its slide ends.
    stepFrames(16);
    EXPECT_EQ(scene->getChildrenCount(), 2u);
    EXPECT_NEAR(layer->getPosition().x, 480.0f * 17 / 18, 1e-2);
    stepFrames(1);
    ASSERT_EQ(scene->getChildrenCount(), 1u);
    EXPECT_EQ(scene->getChildren()[0], menu);
    EXPECT_NEAR(menu->getPosition().x, 0, 1e-3);
}

TEST_F(ScreensTest, BackKeyQuietTimeHoldsAcrossTheClocksWrapAround)
{
    auto* layer = engine::make<CountingScene>();
    scene->addChild(layer);
    auto& keypad = director().keypadDispatcher();

    // Readings on both sides of the signed 32-bit boundary.
    prev_time = INT_MAX - 300;
    setClockMs(clock, std::uint32_t(INT_MAX) + 399); // 699 ms later
    keypad.dispatchBack();
    EXPECT_EQ(layer->exits, 0);
    EXPECT_EQ(prev_time, INT_MIN + 398);

    setClockMs(clock, std::uint32_t(INT_MAX) + 1099); // 700 ms after that
    keypad.dispatchBack();
    EXPECT_EQ(layer->exits, 1);
    EXPECT_EQ(current_time, prev_time);
}

TEST_F(ScreensTest, AHandOverMovesBothScreensAsOneAndEndsOnlyWithAScreenStillThere)
{
    for (bool takenAway : {false, true}) {
        auto* leaving = engine::Layer::create();
        scene->addChild(leaving);
        auto* coming = engine::Layer::create();
        int ends = 0;
        handOver(leaving, coming, Towards::Left, [&ends] { ++ends; });
        EXPECT_EQ(coming->getParent(), scene);
        EXPECT_EQ(coming->getPosition(), engine::Vec2(480, 0));

        stepFrames(9);
        EXPECT_NEAR(leaving->getPosition().x, -240, 1e-2);
        EXPECT_NEAR(coming->getPosition().x, 240, 1e-2);
        if (takenAway)
            leaving->removeFromParent(true);
        stepFrames(9);
        EXPECT_EQ(ends, takenAway ? 0 : 1) << (takenAway ? "taken away mid-slide" : "left in place");
        EXPECT_NEAR(coming->getPosition().x, 0, 1e-3);
        scene->removeAllChildren(true);
    }
}

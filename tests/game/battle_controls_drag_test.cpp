// Steering: a drag anywhere off the buttons moves the plane by the finger's
// movement and shifts the field an eighth of it the other way, at most 30
// points; the steering keys do the same by 6 points a frame, and the pad
// (its D-pad, or its stick in proportion) as fast at most. All follow the
// same rules of who owns the input.

#include "battle_scene_fixture.hpp"

namespace {

// Feeds the battle touches, held keys and pad input, and reads back where the plane stands and how
// far the field has shifted. Touch moves act at once, with no frame stepped, while keys and pad
// act only as frames run. The shift is kept as parallaxOffset and shows with the opposite sign as
// the x position of objectLayer. It carries over from one case to the next within a test, as the
// plane's position does, so several tables compare with values read just before each case.
const engine::Vec2 kField(200, 400);
const engine::Vec2 kBombButton(430.5f, 50.5f);

} // namespace

class BattleDragTest : public BattleSceneTest {
protected:
    void SetUp() override
    {
        BattleSceneTest::SetUp();
        startBattle();
        // The entry flight has ended: the plane stands at (240, 300).
        ASSERT_EQ(plane()->getPosition(), engine::Vec2(240, 300));
    }
    engine::Vec2 planeAt() const { return plane()->getPosition(); }
    float fieldShift() const { return battle->objectLayer->getPosition().x; }
};

TEST_F(BattleDragTest, ThePlaneFollowsTheFingerAndTheFieldShiftsAnEighthTheOtherWay)
{
    auto& touches = DirectorTest::director().touchDispatcher();
    touches.touchBegan(kField);
    EXPECT_TRUE(battle->isDragging);
    // Moves 40 right and 20 up: the plane goes from (240, 300) to (280, 320), and 40 / 8 gives the
    // shift of 5. The upward part shifts nothing.
    touches.touchMoved(kField + engine::Vec2(40, 20));
    EXPECT_EQ(planeAt(), engine::Vec2(280, 320));
    EXPECT_STREQ(plane()->frameName(), "right");
    EXPECT_FLOAT_EQ(battle->parallaxOffset, 5);
    EXPECT_FLOAT_EQ(fieldShift(), -5);
    EXPECT_FLOAT_EQ(battle->objectLayer->getPosition().y, 0);
    // The finger comes back 16 points, so the plane returns to 264 and the shift loses 2 of its 5.
    touches.touchMoved(kField + engine::Vec2(24, 20));
    EXPECT_EQ(planeAt(), engine::Vec2(264, 320));
    EXPECT_FLOAT_EQ(fieldShift(), -3);
    touches.touchEnded(kField + engine::Vec2(24, 20));
    EXPECT_FALSE(battle->isDragging);
    EXPECT_STREQ(plane()->frameName(), "rest");
    EXPECT_FLOAT_EQ(fieldShift(), -3) << "the shift stays when the finger is lifted";
}

TEST_F(BattleDragTest, TheShiftStopsAtThirtyPointsEitherWay)
{
    struct Step {
        float fingerX; // from x = 40
        float shift;
    };
    // Past the limit the shift is not stored up: coming back undoes it at once.
    const Step steps[] = {{80, -10}, {240, -30}, {400, -30}, {160, 0}, {-400, 30}};
    auto& touches = DirectorTest::director().touchDispatcher();
    touches.touchBegan(engine::Vec2(40, 400));
    for (const Step& s : steps) {
        // The points are absolute, each step's movement being the difference from the one before.
        // From 240 to 400 the shift would grow by 20 but stays at the limit; going back 240 points
        // to 160 then undoes 30 and gives 0, where a stored excess would have left -20.
        touches.touchMoved(engine::Vec2(40 + s.fingerX, 400));
        EXPECT_FLOAT_EQ(fieldShift(), s.shift) << s.fingerX;
    }
    touches.touchEnded(engine::Vec2(-360, 400));
}

TEST_F(BattleDragTest, ATouchOnAButtonNeverSteers)
{
    // The finger ends far from the button, but the touch began on it, and that settles the matter
    // for the whole drag.
    drag(kBombButton, {kBombButton + engine::Vec2(-100, 100), kBombButton + engine::Vec2(-200, 200)});
    EXPECT_EQ(planeAt(), engine::Vec2(240, 300));
    EXPECT_FLOAT_EQ(fieldShift(), 0);
}

TEST_F(BattleDragTest, WhoOwnsTheInputDecidesWhetherATouchSteers)
{
    struct Case {
        const char* name;
        std::int32_t tag;
        std::int32_t runState;
        bool dead;
        bool claimed;
        bool steers;
    };
    // A claimed touch need not steer: three of the rows take it and do nothing. The results tag
    // lets the plane be steered only once the boss has fallen, and with a destroyed plane the
    // touch is not even claimed.
    const Case cases[] = {
        {"playing", kTagPlaying, kBattleRunning, false, true, true},
        {"results of a won run", kTagResults, kBossFallen, false, true, true},
        {"results, no won run", kTagResults, kBattleRunning, false, true, false},
        {"paused", kTagPaused, kBattleRunning, false, true, false},
        {"upgrade over the battle", kTagUpgradeOverBattle, kBattleRunning, false, true, false},
        {"plane destroyed", kTagPlaying, kBattleRunning, true, false, false},
    };
    for (const Case& c : cases) {
        CurrentTag = c.tag;
        battle->runState = c.runState;
        plane()->isDead = c.dead;
        const engine::Vec2 before = planeAt();
        EXPECT_EQ(touchBegins(kField), c.claimed) << c.name;
        drag(kField, {kField + engine::Vec2(10, 0)});
        EXPECT_EQ(planeAt() != before, c.steers) << c.name;
    }
}

TEST_F(BattleDragTest, AFingerStopsSteeringWhenThePlaneIsDestroyedMidDrag)
{
    auto& touches = DirectorTest::director().touchDispatcher();
    touches.touchBegan(kField);
    touches.touchMoved(kField + engine::Vec2(10, 0));
    plane()->isDead = true;
    touches.touchMoved(kField + engine::Vec2(20, 0));
    EXPECT_FALSE(battle->isDragging);
    // Reviving the plane under the same finger does not resume the drag, so only the first move of
    // 10 counts and the plane stays at 250.
    plane()->isDead = false;
    touches.touchMoved(kField + engine::Vec2(30, 0));
    touches.touchEnded(kField + engine::Vec2(30, 0));
    EXPECT_EQ(planeAt(), engine::Vec2(250, 300));
}

TEST_F(BattleDragTest, HeldKeysSteerSixPointsAFrameThroughTheDragsPath)
{
    using engine::KeyCode;
    struct Case {
        // Keys for one direction count once, as Left with A shows, and opposite ones cancel, as
        // Left with Right does while W still lifts the plane.
        std::vector<KeyCode> held;
        engine::Vec2 perFrame;
        const char* frame;
    };
    const Case cases[] = {
        {{KeyCode::Right}, {6, 0}, "right"},
        {{KeyCode::A}, {-6, 0}, "left"},
        {{KeyCode::Up, KeyCode::D}, {6, 6}, "right"},
        {{KeyCode::S}, {0, -6}, "rest"},
        {{KeyCode::Left, KeyCode::A}, {-6, 0}, "left"},
        {{KeyCode::Left, KeyCode::Right, KeyCode::W}, {0, 6}, "rest"},
    };
    for (const Case& c : cases) {
        const engine::Vec2 before = planeAt();
        const float shift = battle->parallaxOffset;
        for (KeyCode key : c.held)
            keys().keyPressed(key);
        stepFrames(5);
        EXPECT_EQ(planeAt(), before + c.perFrame * 5) << c.frame;
        // Five frames of 6 points sideways are 30 points, an eighth of which is 3.75. The cases
        // together stay well below the 30-point limit, so the plain sum holds.
        EXPECT_FLOAT_EQ(battle->parallaxOffset, shift + c.perFrame.x * 5 / 8) << c.frame;
        EXPECT_STREQ(plane()->frameName(), c.frame);
        EXPECT_FALSE(battle->isDragging);
        for (KeyCode key : c.held)
            keys().keyReleased(key);
        // Let go: the plane stands still and shows its rest frame again.
        stepFrames(1);
        EXPECT_EQ(planeAt(), before + c.perFrame * 5);
        EXPECT_STREQ(plane()->frameName(), "rest");
    }
    // The shift stops at 30 points for the keys too.
    keys().keyPressed(KeyCode::Left);
    // Sixty frames of 6 points would ask for a shift of 45.
    stepFrames(60);
    EXPECT_FLOAT_EQ(battle->parallaxOffset, -30);
    EXPECT_FLOAT_EQ(fieldShift(), 30);
    keys().keyReleased(KeyCode::Left);
}

TEST_F(BattleDragTest, ThePadSteersAsTheKeysDoTheStickInProportion)
{
    using engine::KeyCode;
    using engine::PadButton;
    struct Case {
        const char* name;
        engine::Vec2 tilt;
        std::vector<PadButton> pressed;
        std::vector<KeyCode> keys;
        engine::Vec2 perFrame;
    };
    // The stick adds to the keys or the D-pad along each axis, and the sum is held to 6. A stick
    // at 0.5 against Left gives 3 - 6 = -3, and a full stick with D-pad Up gives 6, not 12. Half a
    // tilt gives exactly 3, so the dead zone swallows small tilts without scaling down the larger
    // ones.
    const Case cases[] = {
        {"full tilt", {1, 0}, {}, {}, {6, 0}},
        {"half a tilt", {0, -0.5f}, {}, {}, {0, -3}},
        {"inside the dead zone", {0.15f, 0.1f}, {}, {}, {0, 0}},
        {"the D-pad", {0, 0}, {PadButton::Left, PadButton::Up}, {}, {-6, 6}},
        {"stick and key together", {1, 0.5f}, {}, {KeyCode::D}, {6, 3}},
        {"stick against a key", {0.5f, 0}, {}, {KeyCode::Left}, {-3, 0}},
        {"stick and D-pad together", {0, 1}, {PadButton::Up}, {}, {0, 6}},
    };
    for (const Case& c : cases) {
        const engine::Vec2 before = planeAt();
        const float shift = battle->parallaxOffset;
        pad().setStick(c.tilt);
        for (PadButton button : c.pressed)
            pad().press(button);
        for (KeyCode key : c.keys)
            keys().keyPressed(key);
        stepFrames(4);
        EXPECT_EQ(planeAt(), before + c.perFrame * 4) << c.name;
        EXPECT_FLOAT_EQ(battle->parallaxOffset, shift + c.perFrame.x * 4 / 8) << c.name;
        pad().setStick({});
        for (PadButton button : c.pressed)
            pad().release(button);
        for (KeyCode key : c.keys)
            keys().keyReleased(key);
        stepFrames(1);
        EXPECT_EQ(planeAt(), before + c.perFrame * 4) << c.name;
        EXPECT_STREQ(plane()->frameName(), "rest") << c.name;
    }

    // Nor does it steer a paused battle.
    CurrentTag = kTagPaused;
    const engine::Vec2 before = planeAt();
    pad().setStick({1, 1});
    stepFrames(2);
    EXPECT_EQ(planeAt(), before);
    pad().setStick({});
}

TEST_F(BattleDragTest, HeldKeysFollowTheSameRulesAsATouch)
{
    struct Case {
        const char* name;
        std::int32_t tag;
        std::int32_t runState;
        bool dead;
        bool steers;
    };
    const Case cases[] = {
        {"results of a won run", kTagResults, kBossFallen, false, true},
        {"paused", kTagPaused, kBattleRunning, false, false},
        {"results, no won run", kTagResults, kBattleRunning, false, false},
        {"plane destroyed", kTagPlaying, kBattleRunning, true, false},
    };
    for (const Case& c : cases) {
        CurrentTag = c.tag;
        battle->runState = c.runState;
        plane()->isDead = c.dead;
        const engine::Vec2 before = planeAt();
        keys().keyPressed(engine::KeyCode::Up);
        // A key acts only when a frame runs, so one frame is enough to move the plane 6 points in
        // the case that steers.
        stepFrames(1);
        keys().keyReleased(engine::KeyCode::Up);
        EXPECT_EQ(planeAt() != before, c.steers) << c.name;
    }

    // Nor before the battle takes input.
    rebuild([] {});
    // Pressed before the start and held through it, the key must shift nothing until the frame
    // after the battle has started; that one frame then gives 6 / 8 = 0.75.
    keys().keyPressed(engine::KeyCode::Right);
    stepFrames(kStartFrames);
    EXPECT_TRUE(battle->isStarted);
    EXPECT_FLOAT_EQ(battle->parallaxOffset, 0);
    stepFrames(1);
    EXPECT_FLOAT_EQ(battle->parallaxOffset, 0.75f) << "a key held all along steers from the next frame";
    keys().keyReleased(engine::KeyCode::Right);
}

// The gamepad's state: each press and release acted on once, the stick's
// dead zone and proportion, and the D-pad and stick together as one
// steering direction that never exceeds a full tilt.
#include "engine/Gamepad.hpp"

#include <gtest/gtest.h>

#include <initializer_list>

using engine::Gamepad;
using engine::PadButton;
using engine::Vec2;

TEST(Gamepad, EachPressAndReleaseIsAnsweredOnce)
{
    Gamepad pad;
    EXPECT_FALSE(pad.release(PadButton::A));
    EXPECT_TRUE(pad.press(PadButton::A));
    EXPECT_FALSE(pad.press(PadButton::A));
    EXPECT_TRUE(pad.isDown(PadButton::A));
    EXPECT_FALSE(pad.isDown(PadButton::B));
    EXPECT_TRUE(pad.release(PadButton::A));
    EXPECT_FALSE(pad.isDown(PadButton::A));
}

TEST(Gamepad, TheStickCountsInProportionOutsideARoundDeadZone)
{
    struct Case {
        Vec2 tilt;
        Vec2 read;
    };
    const Case cases[] = {
        {{1, 0}, {1, 0}},
        {{0, -0.5f}, {0, -0.5f}},         // half a tilt is half
        {{0.19f, 0}, {0, 0}},             // inside the dead zone
        {{-0.1f, 0.1f}, {0, 0}},          // a slight diagonal rest too
        {{0.15f, 0.15f}, {0.15f, 0.15f}}, // past it along the diagonal
        {{0.2f, 0}, {0.2f, 0}},           // its edge counts
        {{1.5f, -3}, {1, -1}},            // kept within [-1, 1]
    };
    for (const Case& c : cases) {
        Gamepad pad;
        pad.setStick(c.tilt);
        EXPECT_EQ(pad.stick(), c.read) << c.tilt.x << ", " << c.tilt.y;
        EXPECT_EQ(pad.steering(), c.read) << c.tilt.x << ", " << c.tilt.y;
    }
}

TEST(Gamepad, TheDPadSteersAtAFullTiltAndAddsToTheStickUpToOne)
{
    struct Case {
        std::initializer_list<PadButton> held;
        Vec2 tilt;
        Vec2 steering;
    };
    const Case cases[] = {
        {{PadButton::Right}, {0, 0}, {1, 0}},
        {{PadButton::Up, PadButton::Left}, {0, 0}, {-1, 1}},
        {{PadButton::Left, PadButton::Right}, {0, 0}, {0, 0}},
        {{PadButton::Down}, {0.5f, -0.5f}, {0.5f, -1}},
        {{PadButton::Left}, {0.75f, 0}, {-0.25f, 0}},
        // Other buttons do not steer.
        {{PadButton::A, PadButton::Start}, {0, 0}, {0, 0}},
    };
    for (const Case& c : cases) {
        Gamepad pad;
        for (PadButton button : c.held)
            pad.press(button);
        pad.setStick(c.tilt);
        EXPECT_EQ(pad.steering(), c.steering) << c.steering.x << ", " << c.steering.y;
    }
}

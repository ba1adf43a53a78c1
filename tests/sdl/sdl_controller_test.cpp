// The window's game controllers, driven by software controllers: their
// buttons and stick become pad events, several count as one pad, and a
// controller unplugged mid-run lets go of what it held.
#include "VirtualController.hpp"

#include "engine_sdl/Window.hpp"

#include <gtest/gtest.h>

#include <bitset>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

using engine::PadButton;
using Type = engine_sdl::WindowEvent::Type;

// SDL turns a full axis into 32767, so half a tilt comes back this close.
constexpr float kAxisStep = 1.0f / 32767;

class WindowControllers : public ::testing::Test {
protected:
    void SetUp() override
    {
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        // The dummy display never gives the window the focus, and without
        // it SDL passes on no presses.
        ::setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 1);
        std::string error;
        window = engine_sdl::Window::open(error);
        ASSERT_TRUE(window) << error;
    }

    std::unique_ptr<engine_sdl::VirtualController> plugIn()
    {
        auto controller = std::make_unique<engine_sdl::VirtualController>();
        EXPECT_TRUE(controller->ok()) << controller->error();
        EXPECT_EQ(poll(), 0) << "plugging in changes nothing";
        return controller;
    }

    // Applies the window's pad events to what the host would know (the held
    // buttons, the stick) and answers how many there were.
    int poll()
    {
        int count = 0;
        // SDL reads a software controller's state as it pumps its events.
        for (int i = 0; i < 3; ++i) {
            for (const auto& event : window->pollEvents()) {
                if (event.type == Type::PadDown || event.type == Type::PadUp) {
                    EXPECT_NE(held.test(std::size_t(event.button)), event.type == Type::PadDown)
                        << "each change comes once";
                    held.set(std::size_t(event.button), event.type == Type::PadDown);
                } else if (event.type == Type::PadStick) {
                    stick = event.point;
                } else {
                    continue;
                }
                ++count;
            }
        }
        return count;
    }

    static std::bitset<engine::kPadButtonCount> only(std::initializer_list<PadButton> buttons)
    {
        std::bitset<engine::kPadButtonCount> set;
        for (PadButton button : buttons)
            set.set(std::size_t(button));
        return set;
    }

    std::unique_ptr<engine_sdl::Window> window;
    std::bitset<engine::kPadButtonCount> held;
    engine::Vec2 stick;
};

TEST_F(WindowControllers, ButtonsAndTheLeftStickBecomePadEventsWithYUp)
{
    auto controller = plugIn();
    const PadButton buttons[] = {PadButton::A,     PadButton::B,  PadButton::X,    PadButton::Y,    PadButton::Back,
                                 PadButton::Start, PadButton::Up, PadButton::Down, PadButton::Left, PadButton::Right};
    for (PadButton button : buttons) {
        controller->setButton(button, true);
        EXPECT_EQ(poll(), 1);
        EXPECT_EQ(held, only({button})) << int(button);
        controller->setButton(button, false);
        EXPECT_EQ(poll(), 1);
        EXPECT_EQ(held.none(), true) << int(button);
    }
    // Pushed forward and to the left; SDL's axis has y pointing down.
    controller->tiltStick({-0.5f, 1});
    poll();
    EXPECT_NEAR(stick.x, -0.5f, kAxisStep);
    EXPECT_EQ(stick.y, 1);
    controller->tiltStick({0, -1});
    poll();
    EXPECT_EQ(stick, engine::Vec2(0, -1));
    controller->tiltStick({0, 0});
    poll();
    EXPECT_EQ(stick, engine::Vec2(0, 0));
    EXPECT_EQ(poll(), 0);
}

TEST_F(WindowControllers, AControllerUnpluggedMidRunLetsGoOfItsButtonsAndStick)
{
    auto controller = plugIn();
    controller->setButton(PadButton::B, true);
    controller->setButton(PadButton::Right, true);
    controller->tiltStick({1, 0});
    poll();
    ASSERT_EQ(held, only({PadButton::B, PadButton::Right}));
    ASSERT_EQ(stick, engine::Vec2(1, 0));
    controller.reset();
    poll();
    EXPECT_TRUE(held.none());
    EXPECT_EQ(stick, engine::Vec2(0, 0));

    // Plugged in again, it starts with nothing held.
    controller = plugIn();
    controller->setButton(PadButton::B, true);
    EXPECT_EQ(poll(), 1);
    EXPECT_EQ(held, only({PadButton::B}));
}

TEST_F(WindowControllers, SeveralControllersAreOnePad)
{
    auto first = plugIn();
    auto second = plugIn();
    first->setButton(PadButton::Start, true);
    second->setButton(PadButton::Start, true);
    EXPECT_EQ(poll(), 1);
    first->setButton(PadButton::Start, false);
    EXPECT_EQ(poll(), 0) << "the second still holds it";
    EXPECT_EQ(held, only({PadButton::Start}));

    // The stick is the one tilted furthest.
    first->tiltStick({0.5f, 0});
    poll();
    EXPECT_NEAR(stick.x, 0.5f, kAxisStep);
    second->tiltStick({-1, 0});
    poll();
    EXPECT_EQ(stick, engine::Vec2(-1, 0));

    second.reset();
    poll();
    EXPECT_TRUE(held.none());
    EXPECT_NEAR(stick.x, 0.5f, kAxisStep);
}

} // namespace

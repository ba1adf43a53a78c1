// The desktop window's first size and its refusal to open where nothing
// would show it.
#include "engine_sdl/Window.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

TEST(WindowSize, FirstSizeKeepsTheShapeAndFitsTheUsableScreenArea)
{
    struct Case {
        engine::Size usable;
        engine::Size frame;
        engine::Size first;
    };
    const Case cases[] = {
        {{1920, 1050}, {0, 0}, {480, 800}},   // room to spare: the design size
        {{480, 800}, {0, 0}, {480, 800}},
        {{1366, 740}, {0, 0}, {444, 740}},    // a laptop with a panel: 3:5, smaller
        {{1024, 768}, {2, 30}, {441, 735}},   // the frame counts too
        {{900, 2000}, {0, 0}, {480, 800}},    // never larger than the design
        {{300, 500}, {0, 0}, {300, 500}},
        {{200, 300}, {0, 0}, {240, 400}},     // never below the minimum
    };
    for (const Case& c : cases) {
        const engine::Size first = engine_sdl::firstWindowSize(c.usable, c.frame);
        EXPECT_EQ(first.width, c.first.width) << c.usable.width << " x " << c.usable.height;
        EXPECT_EQ(first.height, c.first.height) << c.usable.width << " x " << c.usable.height;
        EXPECT_EQ(first.width * 5, first.height * 3);
    }
}

TEST(WindowDriver, DriversThatShowNothingAreRefusedUnlessAskedFor)
{
    struct Case {
        const char* driver;
        const char* requested;
        bool refused;
    };
    const Case cases[] = {
        {"offscreen", "", true},          {"dummy", "", true},
        {"offscreen", "offscreen", false}, {"dummy", "x11,DUMMY", false},
        {"offscreen", "dummy", true},     {"x11", "", false},
        {"wayland", "", false},           {"KMSDRM", "", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine_sdl::drawsNowhereUnasked(c.driver, c.requested), c.refused)
            << c.driver << " asked for '" << c.requested << "'";
}

// On SDL's dummy display (1024 x 768) the window opens in the 3:5 shape
// that fits it and cannot be dragged below the minimum.
TEST(WindowSize, OpensToFitTheScreenAndKeepsItsMinimum)
{
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    std::string error;
    auto window = engine_sdl::Window::open(error);
    ASSERT_TRUE(window) << error;
    EXPECT_EQ(window->size(), engine::Size(459, 765));
    window->resize(100, 100);
    window->pollEvents();
    EXPECT_EQ(window->size(), engine::Size(engine_sdl::kMinWindowWidth, engine_sdl::kMinWindowHeight));
}

} // namespace

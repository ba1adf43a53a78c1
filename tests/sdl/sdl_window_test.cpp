// The desktop window's first size, its refusal to open where nothing
// would show it, its own keys, fullscreen, the pointer and the mouse
// through the surface's box.
#include "SyntheticInput.hpp"

#include "engine_sdl/Window.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

using engine_sdl::SyntheticKey;
using Type = engine_sdl::WindowEvent::Type;

// A window on SDL's dummy display (1024 x 768), its first events drained.
std::unique_ptr<engine_sdl::Window> openDummyWindow()
{
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    std::string error;
    auto window = engine_sdl::Window::open(error);
    EXPECT_TRUE(window) << error;
    if (window)
        window->pollEvents();
    return window;
}

TEST(WindowSize, FirstSizeKeepsTheShapeAndFitsTheUsableScreenArea)
{
    struct Case {
        engine::Size usable;
        engine::Size frame;
        engine::Size first;
    };
    const Case cases[] = {
        {{1920, 1050}, {0, 0}, {480, 800}},                                    // room to spare: the design size
        {{480, 800}, {0, 0}, {480, 800}},   {{1366, 740}, {0, 0}, {444, 740}}, // a laptop with a panel: 3:5, smaller
        {{1024, 768}, {2, 30}, {441, 735}},                                    // the frame counts too
        {{900, 2000}, {0, 0}, {480, 800}},                                     // never larger than the design
        {{300, 500}, {0, 0}, {300, 500}},   {{200, 300}, {0, 0}, {240, 400}},  // never below the minimum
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
        {"offscreen", "", true},       {"dummy", "", true},          {"offscreen", "offscreen", false},
        {"dummy", "x11,DUMMY", false}, {"offscreen", "dummy", true}, {"x11", "", false},
        {"wayland", "", false},        {"KMSDRM", "", false},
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

// F11 and Alt+Enter are the window's own: they ask for fullscreen (on the
// press only) and reach the game as nothing else.
TEST(WindowKeys, F11AndAltEnterAskForFullscreenAndNothingElse)
{
    auto window = openDummyWindow();
    ASSERT_TRUE(window);
    struct Case {
        SyntheticKey key;
        bool alt;
        bool toggles;
    };
    const Case cases[] = {
        {SyntheticKey::F11, false, true},     {SyntheticKey::F11, true, true},      {SyntheticKey::Return, true, true},
        {SyntheticKey::Return, false, false}, {SyntheticKey::Escape, false, false},
    };
    for (const Case& c : cases) {
        engine_sdl::pushKey(c.key, true, c.alt);
        engine_sdl::pushKey(c.key, false, c.alt);
        const auto events = window->pollEvents();
        const auto toggles = std::count_if(events.begin(), events.end(),
                                           [](const auto& event) { return event.type == Type::ToggleFullscreen; });
        EXPECT_EQ(toggles, c.toggles ? 1 : 0) << int(c.key) << (c.alt ? " with Alt" : "");
        if (c.toggles) {
            EXPECT_EQ(events.size(), 1u) << int(c.key) << (c.alt ? " with Alt" : "");
        }
    }
}

// The window's size after fullscreen is the window manager's to give back
// (tests/desktop checks it under a real one).
TEST(WindowFullscreen, CoversTheScreenAndCanBeLeft)
{
    auto window = openDummyWindow();
    ASSERT_TRUE(window);
    window->setFullscreen(true);
    window->pollEvents();
    EXPECT_TRUE(window->isFullscreen());
    EXPECT_EQ(window->size(), engine::Size(1024, 768));
    window->setFullscreen(false);
    window->pollEvents();
    EXPECT_FALSE(window->isFullscreen());
}

TEST(WindowPointer, HiddenUntilTheMouseMoves)
{
    auto window = openDummyWindow();
    ASSERT_TRUE(window);
    window->hidePointerUntilMoved();
    engine_sdl::pushKey(SyntheticKey::Right, true);
    engine_sdl::pushMouseButton(10, 10, true);
    engine_sdl::pushMouseButton(10, 10, false);
    window->pollEvents();
    EXPECT_FALSE(window->isPointerShown()) << "keys and clicks leave it hidden";
    engine_sdl::pushMouseMotion(20, 20);
    window->pollEvents();
    EXPECT_TRUE(window->isPointerShown());
}

// A window wider than 3:5 has bars left and right; a press on a bar is a
// touch at the surface's edge, and a drag onto the other bar ends at the
// other edge.
TEST(WindowMouse, APressOnABarTouchesTheSurfacesEdge)
{
    auto window = openDummyWindow();
    ASSERT_TRUE(window);
    window->resize(960, 800);
    window->pollEvents();
    engine_sdl::pushMouseButton(100, 400, true);
    engine_sdl::pushMouseMotion(480, 200);
    engine_sdl::pushMouseMotion(900, 200);
    engine_sdl::pushMouseButton(900, 200, false);
    const auto events = window->pollEvents();
    ASSERT_EQ(events.size(), 4u);
    const struct {
        Type type;
        engine::Vec2 point;
    } expected[] = {{Type::FingerDown, {0, 400}},
                    {Type::FingerMove, {240, 600}},
                    {Type::FingerMove, {480, 600}},
                    {Type::FingerUp, {480, 600}}};
    for (std::size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(events[i].type, expected[i].type) << i;
        EXPECT_EQ(events[i].point, expected[i].point) << i;
    }
}

} // namespace

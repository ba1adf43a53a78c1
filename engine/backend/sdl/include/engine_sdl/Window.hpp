// The desktop window: an SDL window with its render device, and the
// window's input (mouse, keys and game controllers, plugged in or out at
// any time) turned into engine-neutral events in design points. It opens
// wholly on the screen, and shows the design surface in its 3:5 shape at
// any size, fullscreen too.
#pragma once

#include "engine/Gamepad.hpp"
#include "engine/Geometry.hpp"
#include "engine/KeyboardDispatcher.hpp"
#include "engine/RenderDevice.hpp"
#include "engine_backend/DesignBox.hpp"
#include "engine_sdl/SdlLibrary.hpp"
#include "engine_sdl/SdlRenderDevice.hpp"

#include <bitset>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine_sdl {

struct WindowEvent {
    enum class Type {
        FingerDown,
        FingerMove,
        FingerUp,
        // A key the engine knows went down or up (no repeats).
        KeyDown,
        KeyUp,
        // A button of the game controllers went down or up: down when the
        // first controller presses it, up when none holds it any more.
        PadDown,
        PadUp,
        // The left stick moved: the tilt of the controller tilted furthest,
        // x right and y up, each axis within [-1, 1].
        PadStick,
        Background,
        Foreground,
        Quit, // the window was closed
        // The device already dropped its textures; reload them.
        DeviceReset,
        // F11 or Alt+Enter: the player asks for fullscreen, or to leave it.
        ToggleFullscreen,
    };
    Type type;
    engine::Vec2 point;                              // design points, for the finger events; the tilt for PadStick
    engine::KeyCode key = engine::KeyCode::Space;    // for the key events
    engine::PadButton button = engine::PadButton::A; // for PadDown and PadUp
};

// The engine's code of an SDL key, or false for a key the engine does not
// know.
bool engineKeyOf(int sdlKey, engine::KeyCode& key);

enum class DialogAnswer { Yes, No, Unavailable };

// What the window draws with.
enum class Renderer {
    // The batched GLES 2 device on a GLES 2 context of the window where SDL
    // makes one (one draw call for many sprites); elsewhere SDL's renderer,
    // accelerated where it can be.
    Gl,
    // SDL's software renderer, as headless runs and screenshots draw.
    Software,
};

// The smallest window the player can drag it to: half the design size.
constexpr int kMinWindowWidth = 240;
constexpr int kMinWindowHeight = 400;

// The window's first size in pixels: the design size, or the largest size
// of the same 3:5 shape that fits the usable screen area (the screen less
// panels and docks) together with the window's frame (the title bar and
// borders the window manager adds), but never below the minimum size.
engine::Size firstWindowSize(engine::Size usableArea, engine::Size frame);

// Whether SDL settled on a video driver that shows nothing (off-screen or
// dummy) without being asked for it in SDL_VIDEODRIVER (requested): SDL
// falls back to those when there is no display.
bool drawsNowhereUnasked(const std::string& driver, const std::string& requested);

class Window {
public:
    // Null when no window can be opened; error then says why, in a few words.
    static std::unique_ptr<Window> open(std::string& error, Renderer renderer = Renderer::Gl,
                                        const std::string& title = "Cloudbreaker");
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    engine::RenderDevice& device();
    // What draws the window, in words for the log and the benchmarks.
    const std::string& rendererName() const;
    bool drawsWithGl() const;
    bool isVsync() const;
    // Draw calls of the last frame, where the device counts them (the
    // GLES 2 one).
    std::optional<int> drawCalls() const;
    // In window pixels.
    engine::Size size() const;
    // The player can also drag the window to any size above the minimum,
    // which the window manager knows as the window's minimum size.
    void resize(int width, int height);
    // Fullscreen on the window's screen, or back to the window as it was.
    // A screen that refuses is logged and the window stays as it is.
    void setFullscreen(bool fullscreen);
    bool isFullscreen() const;
    // Hides the mouse pointer until the mouse next moves, for a player who
    // steers by keys or a pad.
    void hidePointerUntilMoved();
    bool isPointerShown() const { return m_pointerShown; }
    // The picture the window manager shows for the window; one that cannot
    // be read is logged and the window keeps the system's.
    void setIcon(const std::string& picturePath);

    // Everything that happened since the last call, oldest first. Losing
    // the focus lets go of the finger, the keys and the controllers'
    // buttons and centres the stick, since their releases may never come.
    std::vector<WindowEvent> pollEvents();

    // A modal question with Yes and No buttons.
    DialogAnswer askYesNo(const std::string& title, const std::string& text);

    // What the window showed of the last frame that draw drew (through
    // device()): the design frame in its box and the bars. Empty when it
    // cannot be read back.
    FrameImage captureWindow(const std::function<void()>& draw);

    // Made by open(); public only so the backend can construct it.
    struct Impl;
    Window(std::unique_ptr<SdlLibrary> video, std::unique_ptr<Impl> impl);

private:
    std::unique_ptr<SdlLibrary> m_video;
    std::unique_ptr<Impl> m_impl;
    bool m_inBackground = false;
    bool m_fingerDown = false;
    bool m_pointerShown = true;
    engine::Vec2 m_fingerAt;
    // Keys down, so that they can be let go when the focus goes.
    std::bitset<engine::kKeyCodeCount> m_keysDown;
};

} // namespace engine_sdl

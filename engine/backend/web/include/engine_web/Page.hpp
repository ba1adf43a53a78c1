// The page around the game: its canvas (sized in device pixels, with a
// WebGL 1 context), the events of the finger (anywhere on the page), the
// mouse, the keys and the gamepads turned into engine-neutral events in
// design points, the page being hidden and shown, and the frame loop on the
// browser's animation frames.
#pragma once

#include "engine/Gamepad.hpp"
#include "engine/Geometry.hpp"
#include "engine/KeyboardDispatcher.hpp"

#include <bitset>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine_web {

struct PageEvent {
    enum class Type {
        FingerDown,
        FingerMove,
        FingerUp,
        Back, // Escape, Backspace or the browser's back gesture
        KeyDown,
        KeyUp,
        PadDown, // down when the first pad presses it, up when none holds it
        PadUp,
        PadStick, // the tilt of the pad tilted furthest, x right and y up
        // The WebGL context came back after the browser took it: every
        // texture must be loaded again.
        ContextRestored,
    };
    Type type;
    engine::Vec2 point; // design points for the finger; the tilt for PadStick
    engine::KeyCode key = engine::KeyCode::Space;
    engine::PadButton button = engine::PadButton::A;
};

// The engine's key for a KeyboardEvent.code ("ArrowLeft", "KeyA", "Space"),
// or false for a key the engine does not know.
bool engineKeyOfCode(const std::string& code, engine::KeyCode& key);

// CSS pixels of the canvas (origin top left) to design points: the canvas
// covers exactly the design surface. A point beyond it, on the letterbox,
// is held on the surface's nearest edge: on a phone the edges are where
// the thumb is.
engine::Vec2 canvasToDesign(engine::Vec2 cssPixel, engine::Size cssSize);

class Page {
public:
    // Null, with the reason in error, when the canvas has no WebGL 1.
    static std::unique_ptr<Page> open(const std::string& canvasSelector, std::string& error);
    ~Page();
    Page(const Page&) = delete;
    Page& operator=(const Page&) = delete;

    // The canvas's drawing buffer in device pixels, kept equal to its CSS
    // size times the device pixel ratio; true when it changed.
    bool fitCanvas();
    int pixelWidth() const { return m_pixelWidth; }
    int pixelHeight() const { return m_pixelHeight; }

    // Everything since the last call, oldest first; the gamepads are read
    // now. Hiding the page lets go of the finger, the keys and the pads.
    std::vector<PageEvent> pollEvents();

    // Called at once when the page is hidden (true: a phone switching apps,
    // another tab, a closed tab) or shown again (false). A hidden page gets
    // no animation frames, so the trip to the background cannot wait for
    // the next one.
    void setVisibilityHandler(std::function<void(bool hidden)> handler);

    // Calls frame with the animation frame's time in milliseconds on every
    // animation frame while the page is shown, until it returns false: at
    // most once a display refresh, and never while the page is hidden.
    // Returns at once.
    void runFrames(std::function<bool(double)> frame);

    // Made by open(); public only for the event handlers.
    struct Impl;
    explicit Page(std::unique_ptr<Impl> impl);

private:
    std::unique_ptr<Impl> m_impl;
    int m_pixelWidth = 0;
    int m_pixelHeight = 0;
};

// The folder whose files live in IndexedDB, so saves outlive a reload or a
// closed tab. mount() reads what the database holds into the folder and
// calls ready (true when it could) once that is done; flush() writes the
// folder back, and flushIfChanged() does when a file in it changed since
// the last flush (cheap enough for every frame). A write the browser
// refuses (private mode, full storage) is logged once and the game plays on.
class DataFolder {
public:
    static void mount(const std::string& path, std::function<void(bool)> ready);
    static void flush();
    static void flushIfChanged();
};

} // namespace engine_web

// What draws a window's frames, behind the Window: SDL's renderer into a
// design-sized target, or the batched GLES 2 device on the window's own
// GLES 2 context. Each comes with the hidden window it was made for.
#pragma once

#include "engine_sdl/SdlRenderDevice.hpp"

#include "engine/RenderDevice.hpp"

#include <SDL.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine_sdl::detail {

class WindowDrawing {
public:
    virtual ~WindowDrawing() = default;
    virtual engine::RenderDevice& device() = 0;
    // In words, for the log and the benchmarks.
    virtual std::string name() const = 0;
    virtual bool isGles2() const = 0;
    virtual bool isVsync() const = 0;
    // Of the last frame, where the device counts them.
    virtual std::optional<int> drawCalls() const = 0;
    // What the window showed of the last frame that draw drew.
    virtual FrameImage captureShown(const std::function<void()>& draw) = 0;
    // SDL's renderer lost its targets or its device: its textures are gone
    // and its target is made again.
    virtual void handleDeviceReset() {}
};

// A hidden window and what draws it; both empty when none could be made.
// The drawing goes before the window.
struct MadeWindow {
    SDL_Window* window = nullptr;
    std::unique_ptr<WindowDrawing> drawing;
};

// A hidden, resizable window of the design size with extra SDL window
// flags; null, with SDL's reason in error, when SDL makes none.
SDL_Window* makeHiddenWindow(const std::string& title, Uint32 flags, std::string& error);

// Drawn by SDL's software renderer, or by the first renderer SDL offers
// (accelerated where it can).
MadeWindow openSdlRendererWindow(const std::string& title, bool softwareOnly, std::string& error);

// Drawn by the batched GLES 2 device; empty, with the reason in error,
// where SDL makes no GLES 2 context (the window it tried is gone again) or
// this build has no GLES 2 device.
MadeWindow openGles2Window(const std::string& title, std::string& error);

} // namespace engine_sdl::detail

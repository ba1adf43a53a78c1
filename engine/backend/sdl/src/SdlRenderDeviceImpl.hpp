// The render device's state (SdlRenderDevice::Impl), shared with the window
// that makes the windowed flavour.
#pragma once

#include "engine_sdl/SdlPixelSource.hpp"
#include "engine_sdl/SdlRenderDevice.hpp"

#include <SDL.h>

#include <memory>
#include <string>
#include <unordered_map>

namespace engine_sdl {

struct SdlRenderDevice::Impl {
    struct Entry {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
    };

    Impl() = default;
    ~Impl();
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    // Windowed only: the design-sized target the frame is drawn into. False,
    // with the reason in error, when it cannot be made.
    bool makeTarget(std::string& error);
    // A texture of a surface in the pixel source's format; the surface is
    // consumed.
    engine::TextureHandle adopt(SDL_Surface* picture, engine::TextureSize& size);
    void destroyAllTextures();

    // First, so that it goes last: text needs its library to the end.
    SdlPixelSource pixels;
    SDL_Window* window = nullptr;   // not owned; null when offscreen
    SDL_Surface* surface = nullptr; // the offscreen frame
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* target = nullptr;
    std::unordered_map<engine::TextureHandle, Entry> textures;
    // Handles are never reused, so a handle that died in a device reset
    // cannot name a newer texture.
    engine::TextureHandle nextHandle = 1;
};

namespace detail {

// A device drawing into a design-sized target that is shown in the window,
// between bars where the window's shape differs, at the end of each frame:
// with SDL's software renderer, or with the first renderer SDL offers
// (accelerated where it can). Null, with the reason in error, when no
// renderer works.
std::unique_ptr<SdlRenderDevice> createWindowedDevice(SDL_Window* window, bool softwareOnly, std::string& error);

} // namespace detail

} // namespace engine_sdl

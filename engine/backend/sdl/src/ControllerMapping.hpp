// SDL's game controller buttons and left stick in the engine's terms, for
// the window's controllers and the software controller of the tests.
#pragma once

#include "engine/Gamepad.hpp"
#include "engine/Geometry.hpp"

#include <SDL.h>

#include <algorithm>
#include <optional>

namespace engine_sdl::detail {

struct ButtonPair {
    SDL_GameControllerButton sdl;
    engine::PadButton pad;
};

// Every button the engine knows; the rest of the pad (shoulders, stick
// clicks, the guide button) is not used.
constexpr ButtonPair kButtonPairs[] = {
    {SDL_CONTROLLER_BUTTON_A, engine::PadButton::A},
    {SDL_CONTROLLER_BUTTON_B, engine::PadButton::B},
    {SDL_CONTROLLER_BUTTON_X, engine::PadButton::X},
    {SDL_CONTROLLER_BUTTON_Y, engine::PadButton::Y},
    {SDL_CONTROLLER_BUTTON_BACK, engine::PadButton::Back},
    {SDL_CONTROLLER_BUTTON_START, engine::PadButton::Start},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, engine::PadButton::Up},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, engine::PadButton::Down},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, engine::PadButton::Left},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, engine::PadButton::Right},
};

inline std::optional<engine::PadButton> padButtonOf(int sdlButton)
{
    for (const ButtonPair& pair : kButtonPairs)
        if (pair.sdl == sdlButton)
            return pair.pad;
    return std::nullopt;
}

inline SDL_GameControllerButton sdlButtonOf(engine::PadButton button)
{
    for (const ButtonPair& pair : kButtonPairs)
        if (pair.pad == button)
            return pair.sdl;
    return SDL_CONTROLLER_BUTTON_INVALID;
}

// An axis runs from -32768 to 32767, y pointing down; the engine's tilt runs
// from -1 to 1 with y up.
constexpr float kAxisFull = SDL_JOYSTICK_AXIS_MAX;

inline float tiltOf(Sint16 value, SDL_GameControllerAxis axis)
{
    const float tilt = std::clamp(float(value) / kAxisFull, -1.0f, 1.0f);
    return axis == SDL_CONTROLLER_AXIS_LEFTY ? -tilt : tilt;
}

inline Sint16 axisValueOf(float tilt, SDL_GameControllerAxis axis)
{
    const float value = std::clamp(tilt, -1.0f, 1.0f) * kAxisFull;
    return Sint16(axis == SDL_CONTROLLER_AXIS_LEFTY ? -value : value);
}

} // namespace engine_sdl::detail

// The game controllers plugged into the window, opened as they come and
// closed as they go, seen together as one pad: a button is held while any
// controller holds it, and the stick is the one tilted furthest.
#pragma once

#include "engine_sdl/Window.hpp"

#include <SDL.h>

#include <bitset>
#include <vector>

namespace engine_sdl::detail {

class Controllers {
public:
    Controllers() = default;
    ~Controllers();
    Controllers(const Controllers&) = delete;
    Controllers& operator=(const Controllers&) = delete;

    // Takes a controller event (false for any other event) and adds the
    // pad's changes to events. A controller unplugged while it holds a
    // button lets it go.
    bool handle(const SDL_Event& event, std::vector<WindowEvent>& events);
    // Lets go of every button and centres the stick; the controllers stay
    // open.
    void releaseAll(std::vector<WindowEvent>& events);

private:
    struct Pad {
        SDL_GameController* controller = nullptr;
        SDL_JoystickID id = -1;
        std::bitset<engine::kPadButtonCount> held;
        engine::Vec2 tilt;
    };

    void plugIn(int deviceIndex);
    void unplug(SDL_JoystickID id);
    Pad* find(SDL_JoystickID id);
    // Adds what changed since the last report to events.
    void report(std::vector<WindowEvent>& events);

    std::vector<Pad> m_pads;
    std::bitset<engine::kPadButtonCount> m_reportedHeld;
    engine::Vec2 m_reportedTilt;
};

} // namespace engine_sdl::detail

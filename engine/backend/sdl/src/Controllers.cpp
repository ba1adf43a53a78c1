/*
 * Merges the state of the open game controllers into one pad and turns its changes into window
 * events. handle() first updates the one Pad an SDL event belongs to, then report() combines them
 * all and compares the result with what was last reported. Plugging, unplugging and releaseAll()
 * therefore need no events of their own: they change the pads and leave the rest to report().
 */
#include "Controllers.hpp"

#include "ControllerMapping.hpp"

#include "engine/Log.hpp"

#include <algorithm>

namespace engine_sdl::detail {

namespace {

using Type = WindowEvent::Type;

float lengthSquared(engine::Vec2 v)
{
    return v.x * v.x + v.y * v.y;
}

} // namespace

Controllers::~Controllers()
{
    for (Pad& pad : m_pads)
        SDL_GameControllerClose(pad.controller);
}

bool Controllers::handle(const SDL_Event& event, std::vector<WindowEvent>& events)
{
    switch (event.type) {
    // SDL gives a device index when a controller is added but an instance id in the other
    // controller events, so the two must not be swapped.
    case SDL_CONTROLLERDEVICEADDED: plugIn(event.cdevice.which); break;
    case SDL_CONTROLLERDEVICEREMOVED: unplug(event.cdevice.which); break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
        Pad* pad = find(event.cbutton.which);
        const auto button = padButtonOf(event.cbutton.button);
        // The bit number is the PadButton value, which report() casts back. Events of unopened
        // controllers or unused buttons change nothing but still count as handled.
        if (pad && button)
            pad->held.set(std::size_t(*button), event.type == SDL_CONTROLLERBUTTONDOWN);
        break;
    }
    case SDL_CONTROLLERAXISMOTION: {
        Pad* pad = find(event.caxis.which);
        const auto axis = SDL_GameControllerAxis(event.caxis.axis);
        if (!pad)
            break;
        if (axis == SDL_CONTROLLER_AXIS_LEFTX)
            pad->tilt.x = tiltOf(event.caxis.value, axis);
        else if (axis == SDL_CONTROLLER_AXIS_LEFTY)
            pad->tilt.y = tiltOf(event.caxis.value, axis);
        break;
    }
    default: return false;
    }
    report(events);
    return true;
}

// A button still physically held stays released here until SDL reports its next press.
void Controllers::releaseAll(std::vector<WindowEvent>& events)
{
    for (Pad& pad : m_pads) {
        pad.held.reset();
        pad.tilt = {};
    }
    report(events);
}

void Controllers::plugIn(int deviceIndex)
{
    // SDL announces the controllers present at start as well; one that is
    // open already is not opened twice.
    if (find(SDL_JoystickGetDeviceInstanceID(deviceIndex)))
        return;
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) {
        engine::log(engine::LogLevel::Warning, "window", "cannot open game controller %d: %s", deviceIndex,
                    SDL_GetError());
        return;
    }
    const char* name = SDL_GameControllerName(controller);
    engine::log(engine::LogLevel::Debug, "window", "game controller plugged in: %s", name ? name : "unnamed");
    m_pads.push_back({controller, SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller)), {}, {}});
}

void Controllers::unplug(SDL_JoystickID id)
{
    // The id is unknown when the controller could not be opened.
    const auto gone = std::find_if(m_pads.begin(), m_pads.end(), [id](const Pad& pad) { return pad.id == id; });
    if (gone == m_pads.end())
        return;
    engine::log(engine::LogLevel::Debug, "window", "game controller unplugged");
    // Pad does not close its controller itself, so this must come before the erase.
    SDL_GameControllerClose(gone->controller);
    m_pads.erase(gone);
}

// The pointer holds only until m_pads next grows or shrinks.
Controllers::Pad* Controllers::find(SDL_JoystickID id)
{
    for (Pad& pad : m_pads)
        if (pad.id == id)
            return &pad;
    return nullptr;
}

void Controllers::report(std::vector<WindowEvent>& events)
{
    std::bitset<engine::kPadButtonCount> held;
    engine::Vec2 tilt;
    for (const Pad& pad : m_pads) {
        held |= pad.held;
        // Both axes come from the same pad: (0.5, 0.5) with 0.5 beats (0.6, 0) with 0.36. On a tie
        // the pad plugged in earlier keeps the stick.
        if (lengthSquared(pad.tilt) > lengthSquared(tilt))
            tilt = pad.tilt;
    }
    for (std::size_t i = 0; i < held.size(); ++i) {
        // If two pads hold A and one lets go, the merged bit stays set and nothing is sent; PadUp
        // follows when the second lets go.
        if (held.test(i) == m_reportedHeld.test(i))
            continue;
        WindowEvent event{held.test(i) ? Type::PadDown : Type::PadUp, {}};
        event.button = static_cast<engine::PadButton>(i);
        events.push_back(event);
    }
    m_reportedHeld = held;
    if (tilt != m_reportedTilt)
        events.push_back({Type::PadStick, tilt});
    m_reportedTilt = tilt;
}

} // namespace engine_sdl::detail

/*
 * Attaches a virtual game controller to SDL and holds it open for as long as the object lives. The
 * constructor records either an open joystick or an error text, and the destructor detaches the
 * device again. Button and stick calls write to the open joystick, so they need ok() to be true
 * first. SDL applies the written values at its next joystick update, which pumping events also
 * triggers.
 */
#include "VirtualController.hpp"

#include "ControllerMapping.hpp"

#include "engine_sdl/SdlLibrary.hpp"

#include <SDL.h>

namespace engine_sdl {

struct VirtualController::Impl {
    SdlLibrary library{SdlLibrary::Subsystem::GameController};
    SDL_Joystick* joystick = nullptr;
    std::string error;
};

VirtualController::VirtualController() : m_impl(std::make_unique<Impl>())
{
    if (!m_impl->library.ok()) {
        m_impl->error = m_impl->library.error();
        return;
    }
    // With the controller type SDL maps buttons and axes in its own order,
    // A first and the left stick first.
    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                SDL_CONTROLLER_BUTTON_MAX, 0);
    // A negative index skips the open; either failure leaves joystick null, which ok() reports.
    if (index < 0 || !(m_impl->joystick = SDL_JoystickOpen(index)))
        m_impl->error = SDL_GetError();
}

VirtualController::~VirtualController()
{
    if (!m_impl->joystick)
        return;
    // Read before the close, which invalidates the pointer; the id still identifies the attached
    // device afterwards.
    const SDL_JoystickID id = SDL_JoystickInstanceID(m_impl->joystick);
    SDL_JoystickClose(m_impl->joystick);
    // Other devices may have come and gone, so the index is looked up anew.
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (SDL_JoystickGetDeviceInstanceID(i) == id) {
            SDL_JoystickDetachVirtual(i);
            break;
        }
    }
}

bool VirtualController::ok() const
{
    return m_impl->joystick != nullptr;
}

const std::string& VirtualController::error() const
{
    return m_impl->error;
}

void VirtualController::setButton(engine::PadButton button, bool down)
{
    SDL_JoystickSetVirtualButton(m_impl->joystick, detail::sdlButtonOf(button), down ? SDL_PRESSED : SDL_RELEASED);
}

void VirtualController::tiltStick(engine::Vec2 tilt)
{
    // Both axes are written on every call, so neither keeps a value from an earlier tilt.
    SDL_JoystickSetVirtualAxis(m_impl->joystick, SDL_CONTROLLER_AXIS_LEFTX,
                               detail::axisValueOf(tilt.x, SDL_CONTROLLER_AXIS_LEFTX));
    SDL_JoystickSetVirtualAxis(m_impl->joystick, SDL_CONTROLLER_AXIS_LEFTY,
                               detail::axisValueOf(tilt.y, SDL_CONTROLLER_AXIS_LEFTY));
}

} // namespace engine_sdl

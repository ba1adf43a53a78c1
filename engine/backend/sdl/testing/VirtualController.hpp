// A game controller made in software (SDL's virtual joystick) for the
// backend's tests: it is plugged in and out as a real one is, so the
// window's controller handling runs without a pad on the machine.
#pragma once

#include "engine/Gamepad.hpp"
#include "engine/Geometry.hpp"

#include <memory>
#include <string>

namespace engine_sdl {

class VirtualController {
public:
    // Plugs it in; ok() says whether SDL could.
    VirtualController();
    // Unplugs it.
    ~VirtualController();
    VirtualController(const VirtualController&) = delete;
    VirtualController& operator=(const VirtualController&) = delete;

    bool ok() const;
    const std::string& error() const;

    void setButton(engine::PadButton button, bool down);
    // x right, y up, each axis within [-1, 1].
    void tiltStick(engine::Vec2 tilt);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace engine_sdl

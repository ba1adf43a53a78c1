/*
 * Holds the pad's pressed buttons and stick tilt, and merges both into one steering vector. press
 * and release return true only when the button's state really changes, so a caller can ignore
 * repeats.
 */
#include "engine/Gamepad.hpp"

#include <algorithm>

namespace engine {

namespace {

float withinOne(float value)
{
    return std::clamp(value, -1.0f, 1.0f);
}

} // namespace

bool Gamepad::press(PadButton button)
{
    if (isDown(button))
        return false;
    m_down.set(index(button));
    return true;
}

bool Gamepad::release(PadButton button)
{
    if (!isDown(button))
        return false;
    m_down.reset(index(button));
    return true;
}

void Gamepad::setStick(Vec2 tilt)
{
    m_tilt = {withinOne(tilt.x), withinOne(tilt.y)};
}

Vec2 Gamepad::stick() const
{
    // The dead zone is round, so a slight diagonal rest reads as centred too.
    if (m_tilt.x * m_tilt.x + m_tilt.y * m_tilt.y < kDeadZone * kDeadZone)
        return {};
    return m_tilt;
}

Vec2 Gamepad::steering() const
{
    const auto held = [this](PadButton button) { return isDown(button) ? 1.0f : 0.0f; };
    const Vec2 tilt = stick();
    // Opposite buttons cancel out, and the sum stays within -1..1: a tilt of 0.6 with Right held
    // makes 1.6, which becomes 1.
    return {withinOne(tilt.x + held(PadButton::Right) - held(PadButton::Left)),
            withinOne(tilt.y + held(PadButton::Up) - held(PadButton::Down))};
}

} // namespace engine

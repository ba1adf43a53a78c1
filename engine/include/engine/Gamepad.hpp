// A gamepad as the engine knows it: the buttons the host reports held and
// the left stick, both in design directions (x right, y up). Hosts turn
// their controllers into this; the game reads where the pad steers once a
// frame, the way it reads held keys.
#pragma once

#include "engine/Geometry.hpp"

#include <bitset>
#include <cstddef>

namespace engine {

// The buttons of a common pad: on most, A is the lower face button, B the
// right, X the left and Y the upper one; Up to Right are the D-pad.
enum class PadButton { A, B, X, Y, Back, Start, Up, Down, Left, Right };
constexpr std::size_t kPadButtonCount = static_cast<std::size_t>(PadButton::Right) + 1;

// Owned by the director. Several controllers count as one pad: the host
// reports a button held while any of them holds it.
class Gamepad {
public:
    // A stick tilted less than this reads as centred: worn sticks rest a
    // little off the middle and would creep the plane along.
    static constexpr float kDeadZone = 0.2f;

    Gamepad() = default;
    Gamepad(const Gamepad&) = delete;
    Gamepad& operator=(const Gamepad&) = delete;

    // Called by the host. Each answers false when the button already was in
    // that state, so a press is acted on once.
    bool press(PadButton button);
    bool release(PadButton button);
    bool isDown(PadButton button) const { return m_down.test(index(button)); }

    // The stick's tilt as the host reads it; each axis is kept within
    // [-1, 1].
    void setStick(Vec2 tilt);
    // The tilt, or (0, 0) inside the dead zone. Outside it the tilt counts
    // in full, so half a tilt is half the speed.
    Vec2 stick() const;
    // Where the pad steers: the held D-pad directions as a full tilt plus
    // the stick, each axis within [-1, 1].
    Vec2 steering() const;

private:
    static std::size_t index(PadButton button) { return static_cast<std::size_t>(button); }

    std::bitset<kPadButtonCount> m_down;
    Vec2 m_tilt;
};

} // namespace engine

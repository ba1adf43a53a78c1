// What a gamepad's buttons do in every host, for controllers and scripts
// alike. Back is the back key. Every other press goes to the layers that
// take the keys, which give each button its meaning: in a battle A is the
// bomb, B the transform button and Start the pause, on the other screens
// the D-pad moves the choice, A presses it and B goes back, and Y shows
// the card of the keys everywhere. The D-pad and the left stick also steer
// through the engine's gamepad, which the battle reads every frame as it
// reads the held keys.
#pragma once

#include "engine/Gamepad.hpp"

#include <cstdint>

namespace host {

class GameHost;

// A pad button went down or up. A press of a button already down and a
// release of one already up are ignored. nowMs is the host's monotonic
// millisecond reading, for the back key and the exit question's second
// press.
void padButtonChanged(engine::PadButton button, bool down, GameHost& host, std::int64_t nowMs);

} // namespace host

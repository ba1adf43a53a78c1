// What a gamepad's buttons do in every host, for controllers and scripts
// alike. A is Space (the bomb), B is T (the transform button) and Start is
// P (pause), so the battle's own key rules apply to them; Back is the back
// key. The D-pad and the left stick steer through the engine's gamepad,
// which the battle reads every frame as it reads the held keys; X and Y do
// nothing.
#pragma once

#include "engine/Gamepad.hpp"
#include "engine/KeyboardDispatcher.hpp"

#include <cstdint>
#include <optional>

namespace host {

class GameHost;

// The key a button stands for, if any.
std::optional<engine::KeyCode> keyOfPadButton(engine::PadButton button);

// A pad button went down or up. A press of a button already down and a
// release of one already up are ignored. nowMs is the host's monotonic
// millisecond reading, for the back key.
void padButtonChanged(engine::PadButton button, bool down, GameHost& host, std::int64_t nowMs);

} // namespace host

// What the keys and the pad's buttons ask of a screen beside the battle's
// own controls: move the choice, press it, go back, pause or resume, and
// the card of the keys. One home for which key means what, for the screens
// and for the host (whose exit question takes a second "back" as a yes).
#pragma once

#include "engine/Gamepad.hpp"
#include "engine/KeyboardDispatcher.hpp"

enum class MenuCommand { None, Up, Down, Left, Right, Press, Back, Pause, KeyCard };

// The arrows move; Return and Space press; Escape and Backspace go back;
// P pauses and resumes; F1 shows the card.
MenuCommand menuCommandOf(engine::KeyCode key);
// The D-pad moves; A presses; B goes back; Start pauses and resumes; Y
// shows the card. X does nothing, and Back is the phone's back key, which
// never reaches the screens as a command.
MenuCommand menuCommandOf(engine::PadButton button);

// The commands of a scenario script, one type for each kind, holding what
// that kind says and nothing else. The inputs among them are also what the
// input feed delivers and the recorder writes, whoever made them up: a
// script, a window's events or the autoplay pilot.
#pragma once

#include "host/Expectation.hpp"
#include "host/GameHost.hpp"
#include "host/SessionStart.hpp"

#include "engine/Gamepad.hpp"
#include "engine/Geometry.hpp"
#include "engine/KeyboardDispatcher.hpp"

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace host {

// A finger going down, moving or lifting at a design point.
struct Touch {
    enum class Phase { Down, Move, Up };
    Phase phase = Phase::Down;
    engine::Vec2 point;
};

// A key pressed (down) or released.
struct KeyChange {
    engine::KeyCode key = engine::KeyCode::Space;
    bool down = false;
};

// A gamepad button pressed (down) or released.
struct PadButtonChange {
    engine::PadButton button = engine::PadButton::A;
    bool down = false;
};

// The left stick's tilt, each axis from -1 to 1 with y up; it holds until
// the next tilt.
struct StickTilt {
    engine::Vec2 tilt;
};

// What the platform tells the game: the back key, the application going
// to the background and coming back, the drawing surface made again, and
// the desktop window's pause of a battle under way as it loses the focus.
enum class Signal { Back, Background, Foreground, Surface, Pause };

using Input = std::variant<Touch, KeyChange, PadButtonChange, StickTilt, Signal>;

// Run this many frames.
struct Wait {
    std::uint64_t frames = 0;
};

// Down at a point, one frame, up there.
struct Tap {
    engine::Vec2 point;
};

// Down at from, then frames frames, each followed by a move to the next
// evenly spaced point (the last one to), then up at to.
struct Drag {
    engine::Vec2 from;
    engine::Vec2 to;
    std::uint64_t frames = 1;
};

// Draw the current frame and save it as PNG.
struct Screenshot {
    std::string file;
};

// Write the state dump as JSON.
struct Dump {
    std::string file;
};

// Print a line.
struct Log {
    std::string text;
};

// How the exit question is answered from now on.
struct Confirm {
    ExitAnswer answer = ExitAnswer::No;
};

// Stop the run here.
struct Quit {};

struct Command {
    using Action = std::variant<Input, Wait, Tap, Drag, Screenshot, Dump, Expectation, Log, Confirm, Quit>;
    // The script's line, from 1, for messages.
    int line = 0;
    Action action;
};

struct Script {
    // How messages call the script (its path, as given).
    std::string name;
    // What the setup commands asked for; empty without them.
    SessionStart start;
    std::vector<Command> commands;
};

} // namespace host

// Scenario scripts: one command a line, '#' starts a comment line. The whole
// script is parsed before anything runs, so a mistake on line 40 is found
// before the first frame. Setup commands at the top (seed, level, setting,
// data blocks) say how the session starts.
#pragma once

#include "host/GameHost.hpp"
#include "host/JsonPath.hpp"
#include "host/SessionStart.hpp"

#include "engine/Gamepad.hpp"
#include "engine/KeyboardDispatcher.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace host {

struct Expectation {
    enum class Op { Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual };
    JsonPath path;
    Op op = Op::Equal;
    JsonValue expected;
    // "PATH OP VALUE" as written, for messages.
    std::string text;
};

struct Command {
    enum class Kind {
        Wait, Down, Move, Up, Tap, Drag, Back, Background, Foreground, Surface,
        Screenshot, Dump, Expect, Log, Quit, Confirm, Key, Pad, PadStick,
    };
    Kind kind = Kind::Wait;
    int line = 0;
    // wait: frames to run; drag: the number of moves.
    std::uint64_t frames = 0;
    // Design points: the touch point, or the start and end of a drag; the
    // stick's tilt for pad stick.
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    // The file of screenshot and dump, the text of log.
    std::string text;
    // confirm yes / no / none.
    ExitAnswer answer = ExitAnswer::No;
    // key NAME down / up, pad NAME down / up.
    engine::KeyCode key = engine::KeyCode::Space;
    engine::PadButton padButton = engine::PadButton::A;
    bool keyDown = false;
    Expectation expect;
};

struct Script {
    std::string name;
    // What the setup commands asked for; empty without them.
    SessionStart start;
    std::vector<Command> commands;
};

struct ScriptParse {
    std::optional<Script> script;
    // "NAME:LINE: what is wrong" for the first bad line.
    std::string error;
};

// The names `key` takes: left, right, up, down, space and the letters a to
// z, every key the window passes on.
std::optional<engine::KeyCode> keyNamed(const std::string& name);
std::string keyName(engine::KeyCode key);
// The names `pad` takes: a b x y start back, and up down left right for the
// D-pad.
std::optional<engine::PadButton> padButtonNamed(const std::string& name);
std::string padButtonName(engine::PadButton button);

// name is how messages call the script (its path, as given).
ScriptParse parseScript(const std::string& text, const std::string& name);
ScriptParse loadScript(const std::string& path);

// Nothing when the expectation holds on dump; otherwise what was found
// instead ("actual 3", or why the path leads nowhere).
std::optional<std::string> checkExpectation(const JsonValue& dump, const Expectation& expectation);

} // namespace host

// Writing the scenario language, as a recording does: each line reads back
// through the parser as the command it was written from.
#pragma once

#include "host/Json.hpp"
#include "host/ScriptCommands.hpp"
#include "host/SessionStart.hpp"

#include <cstdint>
#include <string>

namespace host {

// down X Y, key NAME down, pad stick X Y, back, ...: the input's command,
// its points in the shortest form that reads back as the same float.
std::string inputLine(const Input& input);
// confirm yes|no|none.
std::string answerLine(ExitAnswer answer);
// wait N.
std::string waitLine(std::uint64_t frames);
// expect PATH == VALUE.
std::string expectLine(const std::string& path, const JsonValue& value);
// The setup commands of start, each line ending in a newline: seed, level,
// a setting line for each saved value and a data block for each file.
std::string setupLines(const SessionStart& start);
// Why a data file of start cannot go into a block that reads back the same
// ("its level.xml holds control character 0x01 on its line 5"), or empty.
std::string dataBlockProblem(const SessionStart& start);

} // namespace host

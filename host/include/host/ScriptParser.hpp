// Reading scenario scripts: one command a line, '#' starts a comment line.
// The whole script is parsed before anything runs, so a mistake on line 40
// is found before the first frame. Setup commands at the top (seed, level,
// setting, data blocks) say how the session starts.
#pragma once

#include "host/ScriptCommands.hpp"

#include <optional>
#include <string>

namespace host {

struct ScriptParse {
    std::optional<Script> script;
    // "NAME:LINE: what is wrong" for the first bad line.
    std::string error;
};

// name is how messages call the script (its path, as given).
ScriptParse parseScript(const std::string& text, const std::string& name);
// The script in the regular file at path, of at most 1 MiB.
ScriptParse loadScript(const std::string& path);

} // namespace host

// The state dump: what a scenario can assert on and what `dump` writes as
// JSON. Its layout is read by tests, users and tools; keep it stable and add
// rather than rename.
#pragma once

#include "host/Json.hpp"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class Node;
}

namespace host {

class GameHost;

// A further top-level object of the dump, built by whoever knows that part
// of the game (the battle, for one), after the fixed sections.
struct DumpSection {
    std::string name;
    std::function<JsonValue()> build;
};

// The sections the game adds to every dump (GameDumpSections.cpp): the
// place where the battle's state joins the dump.
std::vector<DumpSection> gameDumpSections();

// frame, ms, globals, settings, host, scene, audio, then the extra sections.
JsonValue dumpState(const GameHost& host, const std::vector<DumpSection>& sections = gameDumpSections());

// The sections one at a time, for tests and tools.
JsonValue dumpGlobals();
// The saved values the settings store holds, in the order the game saves them.
JsonValue dumpSettings();
JsonValue dumpHost(const GameHost& host);
// A node and its subtree, children in drawing order; null for no node.
JsonValue dumpNode(const engine::Node* node);
JsonValue dumpAudio();

// Building blocks of the sections: two numbers as an array (points, sizes),
// and an array of integers.
JsonValue jsonPair(float first, float second);
template <std::size_t N>
JsonValue jsonIntArray(const std::int32_t (&values)[N])
{
    JsonValue array = JsonValue::array();
    for (std::int32_t value : values)
        array.push(value);
    return array;
}

// Writes the dump of the moment to path; false (with the reason) if the
// file cannot be written.
bool writeDumpFile(const JsonValue& dump, const std::string& path, std::string& error);

} // namespace host

// The fuzz targets' entry functions: each takes one input the way the game
// or a tool takes an outside file, and stops the process when a property
// that must hold for every input does not. libFuzzer drives them in the
// fuzz build; the normal tests feed them the seed corpus and every input
// that once found a fault.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace cbfuzz {

struct FuzzTarget {
    const char* name;
    void (*run)(const std::uint8_t* data, std::size_t size);
};

// Every target, under the name of its corpus folder.
const std::vector<FuzzTarget>& fuzzTargets();
const FuzzTarget* findFuzzTarget(const std::string& name);

} // namespace cbfuzz

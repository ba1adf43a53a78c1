// The game-wide values that survive restarts: each one's key in the settings
// store and the global it lives in. Loading, the background save, the keys
// the store accepts and the state dump's settings are all made from this
// one list.
#pragma once

#include "engine/Settings.hpp"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <variant>
#include <vector>

struct SavedValue {
    // A sound switch (true while the store has no value) or a number (0).
    using Global = std::variant<bool*, std::int32_t*>;

    std::string key;
    Global global;

    // The global's current value, as the store keeps it.
    engine::Settings::Value value() const;
    // Sets the global from the store, or to its default.
    void load(const engine::Settings& settings) const;
};

// In the order the background save writes them: "current_Gold",
// "isAudioOn", "isMusicOn", "current_levels%d" and "maxScores%d" for each
// of the five upgrades, "maxScores5", "bombCounts".
const std::vector<SavedValue>& savedValues();

// Writes the given globals under their keys in one write, the moment a
// screen has changed them: values that belong together (the gold and the
// level it bought) reach the store together or not at all.
void saveNow(std::initializer_list<SavedValue::Global> globals);

// The game-wide values that survive restarts: each one's key in the settings
// store and the global it lives in. Loading, the background save, the keys
// the store accepts and the state dump's settings are all made from this
// one list.
#pragma once

#include "app/DigitFigures.hpp"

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
    // What the game can use of a number. A value the store holds beyond it
    // (a damaged or hand-edited file) is held to it on load, so that no sum
    // the game makes with it can overflow.
    std::int32_t least = 0;
    std::int32_t most = 0;

    // The global's current value, as the store keeps it.
    engine::Settings::Value value() const;
    // Sets the global from the store, or to its default (logged when held).
    void load(const engine::Settings& settings) const;
};

// Gold is held to what the status display and the results show.
constexpr std::int32_t kMostGold = kLargestFigure;
// Items never raise the bombs beyond what the bomb button's two digits show.
constexpr std::int32_t kMostBombs = 99;

// In the order the background save writes them: "current_Gold",
// "isAudioOn", "isMusicOn", "current_levels%d" and "maxScores%d" for each
// of the five upgrades, "maxScores5", "bombCounts".
const std::vector<SavedValue>& savedValues();

// Writes the given globals under their keys in one write, the moment a
// screen has changed them: values that belong together (the gold and the
// level it bought) reach the store together or not at all.
void saveNow(std::initializer_list<SavedValue::Global> globals);

// Adds amount to current_Gold, held to 0 to kMostGold, and saves it at once.
void addGold(std::int32_t amount);

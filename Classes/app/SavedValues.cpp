/*
 * Ties the saved globals to their keys through one table and uses it to load and write them.
 * Entries point at the globals, so value() reads whatever they hold at the time of the call.
 * saveNow finds keys by comparing those pointers, and addGold uses it to store the gold right
 * after changing it.
 */
#include "app/SavedValues.hpp"

#include "app/Globals.hpp"

#include "engine/Director.hpp"
#include "engine/Log.hpp"
#include "engine/TextFormat.hpp"

#include <algorithm>
#include <utility>

namespace {

std::vector<SavedValue> makeList()
{
    // The results show a best score in seven digits, as they show the gold.
    std::vector<SavedValue> list{
        {"current_Gold", &current_Gold, 0, kMostGold},
        {"isAudioOn", &isAudioOn},
        {"isMusicOn", &isMusicOn},
    };
    // Runs over the five upgrades, so it covers only maxScores 0 to 4; the sixth level's score is
    // added after it.
    for (int i = 0; i < kUpgradeCount; ++i) {
        list.push_back({engine::formatText("current_levels%d", i), &current_levels[i], 0, kHighestUpgradeLevels[i]});
        list.push_back({engine::formatText("maxScores%d", i), &maxScores[i], 0, kLargestFigure});
    }
    list.push_back({"maxScores5", &maxScores[5], 0, kLargestFigure});
    list.push_back({"bombCounts", &bombCounts, 0, kMostBombs});
    return list;
}

} // namespace

engine::Settings::Value SavedValue::value() const
{
    if (bool* const* flag = std::get_if<bool*>(&global))
        return **flag;
    return *std::get<std::int32_t*>(global);
}

void SavedValue::load(const engine::Settings& settings) const
{
    if (bool* const* flag = std::get_if<bool*>(&global)) {
        **flag = settings.getBoolForKey(key, true);
        return;
    }
    const std::int32_t stored = settings.getIntegerForKey(key, 0);
    // A stored bombCounts of 150 becomes 99, and -3 becomes 0. Only the global changes here; the
    // store keeps its old number until the next save.
    const std::int32_t held = std::clamp(stored, least, most);
    if (held != stored)
        engine::log(engine::LogLevel::Warning, "SavedValues",
                    "saved %s %d is beyond what the game uses (%d to %d); %d is used", key.c_str(), stored, least, most,
                    held);
    *std::get<std::int32_t*>(global) = held;
}

const std::vector<SavedValue>& savedValues()
{
    static const std::vector<SavedValue> list = makeList();
    return list;
}

void addGold(std::int32_t amount)
{
    // Summed in 64 bits so that a large amount cannot overflow before the clamp: 9999990 plus 20
    // ends at 9999999, and 50 minus 80 at 0.
    current_Gold = std::int32_t(std::clamp<std::int64_t>(std::int64_t(current_Gold) + amount, 0, kMostGold));
    saveNow({&current_Gold});
}

void saveNow(std::initializer_list<SavedValue::Global> globals)
{
    // A pointer that is not in savedValues() matches no entry and is left out without a message.
    std::vector<std::pair<std::string, engine::Settings::Value>> values;
    for (const SavedValue::Global& global : globals)
        for (const SavedValue& saved : savedValues())
            if (saved.global == global)
                values.emplace_back(saved.key, saved.value());
    engine::Director::instance().settings().setValues(values);
}

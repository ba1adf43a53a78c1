#include "app/SavedValues.hpp"

#include "app/Globals.hpp"

#include "engine/Director.hpp"
#include "engine/TextFormat.hpp"

#include <utility>

namespace {

std::vector<SavedValue> makeList()
{
    std::vector<SavedValue> list{
        {"current_Gold", &current_Gold},
        {"isAudioOn", &isAudioOn},
        {"isMusicOn", &isMusicOn},
    };
    for (int i = 0; i < kUpgradeCount; ++i) {
        list.push_back({engine::formatText("current_levels%d", i), &current_levels[i]});
        list.push_back({engine::formatText("maxScores%d", i), &maxScores[i]});
    }
    list.push_back({"maxScores5", &maxScores[5]});
    list.push_back({"bombCounts", &bombCounts});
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
    if (bool* const* flag = std::get_if<bool*>(&global))
        **flag = settings.getBoolForKey(key, true);
    else
        *std::get<std::int32_t*>(global) = settings.getIntegerForKey(key, 0);
}

const std::vector<SavedValue>& savedValues()
{
    static const std::vector<SavedValue> list = makeList();
    return list;
}

void saveNow(std::initializer_list<SavedValue::Global> globals)
{
    std::vector<std::pair<std::string, engine::Settings::Value>> values;
    for (const SavedValue::Global& global : globals)
        for (const SavedValue& saved : savedValues())
            if (saved.global == global)
                values.emplace_back(saved.key, saved.value());
    engine::Director::instance().settings().setValues(values);
}

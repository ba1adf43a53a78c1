/*
 * Holds the state shared by the screens and the battle, puts it back to its starting values, and
 * passes input from one layer to another through CurrentTag. Most moves go through moveTag, which
 * checks the value being left but sets the new one regardless. A new battle may start from any
 * value, so it skips that check.
 */
#include "app/Globals.hpp"

#include "engine/Log.hpp"

#include <algorithm>
#include <initializer_list>
#include <iterator>

engine::Size m_winSize;
std::int32_t CurrentLevel = 0;
std::int32_t CurrentTag = 0;
bool isAudioOn = false;
bool isMusicOn = false;
bool canPlayMusic = false;
std::int32_t current_levels[kUpgradeCount] = {};
std::int32_t maxScores[kLevelCount] = {};
std::int32_t current_Gold = 0;
std::int32_t bombCounts = 0;
std::int32_t prev_time = 0;
std::int32_t current_time = 200;

engine::Array* enemy_items = nullptr;
engine::Array* enemy_Bullet = nullptr;
engine::Array* player_Bullet = nullptr;
engine::Array* props = nullptr;

void resetGameState()
{
    // The launch reads the window size and the saved values after this call; done earlier, they
    // would be wiped here.
    m_winSize = {};
    CurrentLevel = 0;
    CurrentTag = kTagNone;
    isAudioOn = false;
    isMusicOn = false;
    canPlayMusic = false;
    std::fill(std::begin(current_levels), std::end(current_levels), 0);
    std::fill(std::begin(maxScores), std::end(maxScores), 0);
    current_Gold = 0;
    bombCounts = 0;
    prev_time = 0;
    current_time = 200;
    // Walking the pointers' addresses lets the loop null the globals themselves, so a second reset
    // does not release the same array again.
    for (engine::Array** array : {&enemy_items, &props}) {
        if (*array)
            (*array)->release();
        *array = nullptr;
    }
}

namespace {

void moveTag(const char* name, std::initializer_list<std::int32_t> leaves, std::int32_t to)
{
    if (std::find(leaves.begin(), leaves.end(), CurrentTag) == leaves.end())
        engine::log(engine::LogLevel::Error, "CurrentTag", "%s from %d, which it does not leave; %d all the same", name,
                    CurrentTag, to);
    CurrentTag = to;
}

} // namespace

void inputToNewBattle()
{
    CurrentTag = kTagPlaying;
}

void inputToPause()
{
    moveTag("pause", {kTagPlaying}, kTagPaused);
}

void inputBackToBattle()
{
    moveTag("back to the battle", {kTagPaused}, kTagPlaying);
}

void inputToUpgradeOverBattle()
{
    moveTag("upgrade over the battle", {kTagPlaying, kTagPaused}, kTagUpgradeOverBattle);
}

void inputToResults()
{
    moveTag("results", {kTagPlaying}, kTagResults);
}

void inputToUpgradeOverResults()
{
    moveTag("upgrade over the results", {kTagResults}, kTagUpgradeOverResults);
}

void inputBackFromUpgrade()
{
    // Tested before moveTag because the two origins lead to different targets: 102 gives 101, 104
    // gives 103, and a stray 100 is logged and gives 103.
    if (CurrentTag == kTagUpgradeOverBattle)
        CurrentTag = kTagPaused;
    else
        moveTag("back from the upgrade screen", {kTagUpgradeOverResults}, kTagResults);
}

void inputToNobody()
{
    moveTag("to nobody", {kTagPaused, kTagResults}, kTagNone);
}

// The game-wide state every screen and battle object reads: the screen size,
// the level under way, which layer owns the input, the sound switches, the
// saved progress, the back-key clock and the live battle objects.
#pragma once

#include "app/UpgradeAttributes.hpp"

#include "engine/Geometry.hpp"
#include "engine/Ref.hpp"

#include <cstdint>

extern engine::Size m_winSize;
// 1-based level being played; 0 while no battle is under way.
extern std::int32_t CurrentLevel;
// Which layer owns the input during a battle (see the constants below).
extern std::int32_t CurrentTag;
extern bool isAudioOn;
extern bool isMusicOn;
// Whether the music may come back when the application returns.
extern bool canPlayMusic;
// Upgrade levels of the plane's five attributes.
extern std::int32_t current_levels[kUpgradeCount];
// The levels the game plays, 1 to kLevelCount.
constexpr int kLevelCount = 6;
// Best score of each level.
extern std::int32_t maxScores[kLevelCount];
extern std::int32_t current_Gold;
extern std::int32_t bombCounts;
// Millisecond clock value of the last back-key press, and the scratch copy
// of the current one.
extern std::int32_t prev_time;
extern std::int32_t current_time;

// Live ordinary enemy planes, enemy bullets, player bullets and items of the
// current battle; each holds counted references.
extern engine::Array* enemy_items;
extern engine::Array* enemy_Bullet;
extern engine::Array* player_Bullet;
extern engine::Array* props;

// Values of CurrentTag.
constexpr std::int32_t kTagNone = 0;
constexpr std::int32_t kTagPlaying = 100;
constexpr std::int32_t kTagPaused = 101;
constexpr std::int32_t kTagUpgradeOverBattle = 102;
constexpr std::int32_t kTagResults = 103;
constexpr std::int32_t kTagUpgradeOverResults = 104;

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
// Which layer owns the input while a battle is on screen. Only the battle
// layer and its overlays read it; the menus ignore it. Every change goes
// through the moves declared at the end of this file, each of which knows
// the values it may leave.
//
//   0    kTagNone: nobody; every battle handler ignores input. Set when the
//        player leaves the pause overlay for the main menu (from 101) or
//        continues from the results (from 103).
//   100  kTagPlaying: the battle layer; its buttons, the steering and the
//        back key work. Set when a battle layer is built (from any value),
//        when the pause overlay resumes the battle (from 101), and when the
//        upgrade screen opened by the battle's own button has slid away and
//        resumed the battle (from 101, which its close left).
//   101  kTagPaused: the pause overlay's buttons. Set when the overlay is
//        built (from 100) and when an upgrade screen over the battle closes
//        (from 102).
//   102  kTagUpgradeOverBattle: the upgrade screen over the paused battle.
//        Set by the battle's upgrade button (from 100) and by the pause
//        overlay's (from 101).
//   103  kTagResults: the results overlay's buttons; the plane may still be
//        steered after a won run. Set when the overlay is built at the end
//        of a won run (from 100) and when the upgrade screen over it closes
//        (from 104).
//   104  kTagUpgradeOverResults: the upgrade screen over the results. Set by
//        the results overlay's upgrade button (from 103).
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

// Puts every value above back as the process starts with it and lets go
// of the battle's enemy and item arrays (player_Bullet and enemy_Bullet
// belong to the data store). The launch calls it, so that a second session
// in one process (a test, a benchmark, a fuzz target) starts as the first
// did; a host's teardown calls it while the engine is still there, so that
// the battle objects the arrays hold go while it can take them.
void resetGameState();

// Values of CurrentTag.
constexpr std::int32_t kTagNone = 0;
constexpr std::int32_t kTagPlaying = 100;
constexpr std::int32_t kTagPaused = 101;
constexpr std::int32_t kTagUpgradeOverBattle = 102;
constexpr std::int32_t kTagResults = 103;
constexpr std::int32_t kTagUpgradeOverResults = 104;

// The moves of CurrentTag, named for the event that makes each. A move from
// a value it does not leave is a fault in the caller: it is logged as an
// error naming the move and the value, and made all the same, so that the
// game goes on as it always did.
void inputToNewBattle();
void inputToPause();
void inputBackToBattle();
void inputToUpgradeOverBattle();
void inputToResults();
void inputToUpgradeOverResults();
// 102 becomes 101 and 104 becomes 103; any other value also gives 103.
void inputBackFromUpgrade();
void inputToNobody();

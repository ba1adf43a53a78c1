// The points a battle awards, read by the collision pass that awards them
// and by the level checker that sums what a level can give.
#pragma once

// Each life point shot off an ordinary enemy, and a kill on top of it.
inline constexpr int kHitPoints = 28;
inline constexpr int kKillBonus = 150;
// An enemy that rams the plane.
inline constexpr int kRamPoints = 22;
// Each life point shot off the boss, and its fall.
inline constexpr int kBossHitPoints = 12;
inline constexpr int kBossFallPoints = 2000;
// Each ordinary enemy the screen bomb destroys.
inline constexpr int kBombPoints = 70;

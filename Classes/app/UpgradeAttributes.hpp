// The plane's five attributes that gold raises, by their indices in
// current_levels and in the plane's upgradeLevels, which are also the
// numbers of their saved keys "current_levels%d".
#pragma once

#include <cstdint>

// Full life: 20 points and 10 more per level.
constexpr int kUpgradeLife = 0;
// The main gun's damage and what its weapon items give.
constexpr int kUpgradeMainGun = 1;
constexpr int kUpgradeShield = 2;
// The secondary weapon's missiles, and the heavy gun's damage.
constexpr int kUpgradeSecondary = 3;
// Bought and saved like the others; no battle rule reads it.
constexpr int kUpgradeEngine = 4;
constexpr int kUpgradeCount = 5;
// The highest level of each attribute: the upgrade screen sells no more,
// and a saved level is held to it.
constexpr std::int32_t kHighestUpgradeLevels[kUpgradeCount] = {4, 3, 3, 3, 3};

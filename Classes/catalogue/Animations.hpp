// The named animations the game plays from the engine's animation cache:
// which picture cells or sheet frames each is made of, in order, and how
// long each frame shows.
#pragma once

#include "catalogue/Pictures.hpp"

#include <cstddef>

namespace catalogue {

// frames cells of picture from firstCell on.
struct CellAnimation {
    const char* name;
    const Picture* picture;
    std::size_t firstCell;
    std::size_t frames;
    float delay;
};

inline constexpr std::size_t kEnemyBulletFrames = 4;

// Frames of the enemy bullets' sprite sheet.
struct SheetAnimation {
    const char* name;
    const char* frames[kEnemyBulletFrames];
    float delay;
};

inline constexpr CellAnimation kPlaneChange{"planeChange", &kTransformation, 0, 6, 0.08f};
inline constexpr CellAnimation kBulletBomb{"bulletBomb", &kBulletBlast, 0, 3, 0.1f};
inline constexpr CellAnimation kSmallBomb{"smallBomb", &kSmallBlast, 0, 6, 0.1f};
inline constexpr CellAnimation kBigBomb{"bigBomb", &kBigBlast, 0, 6, 0.1f};

// Enemy bullet kinds 1 to 5.
inline constexpr SheetAnimation kEnemyBulletAnimations[] = {
    {"e_bullet1", {"e_bullet1_1.png", "e_bullet1_2.png", "e_bullet1_3.png", "e_bullet1_4.png"}, 0.1f},
    {"e_bullet2", {"e_bullet2_1.png", "e_bullet2_2.png", "e_bullet2_3.png", "e_bullet2_4.png"}, 0.1f},
    {"e_bullet3", {"e_bullet3_1.png", "e_bullet3_2.png", "e_bullet3_3.png", "e_bullet3_4.png"}, 0.1f},
    {"e_bullet4", {"e_bullet4_1.png", "e_bullet4_2.png", "e_bullet4_3.png", "e_bullet4_4.png"}, 0.1f},
    {"e_bullet5", {"e_bullet5_1.png", "e_bullet5_2.png", "e_bullet5_3.png", "e_bullet5_4.png"}, 0.1f},
};

// Item kinds 0 to 3, one picture each.
inline constexpr CellAnimation kGemAnimations[] = {
    {"greenGem", &kGems[0], 0, 6, 0.2f},
    {"redGem", &kGems[1], 0, 6, 0.2f},
    {"blueGem", &kGems[2], 0, 6, 0.2f},
    {"yellowGem", &kGems[3], 0, 6, 0.2f},
};

// A row each of the ability items' picture; the second row belongs to none.
inline constexpr CellAnimation kAbilityAnimations[] = {
    {"propgm", &kAbilities, 0, kAbilityRow, 0.12f},
    {"propre", &kAbilities, 2 * kAbilityRow, kAbilityRow, 0.12f},
    {"propshield", &kAbilities, 3 * kAbilityRow, kAbilityRow, 0.12f},
    {"propbomb", &kAbilities, 4 * kAbilityRow, kAbilityRow, 0.12f},
};

// The coins as the loading step registers them, and as the upgrade screen
// does when it runs first, at its own pace.
inline constexpr CellAnimation kGold{"gold", &kCoins, 0, 8, 0.1f};
inline constexpr CellAnimation kUpgradeGold{"gold", &kCoins, 0, 8, 0.08f};

inline constexpr CellAnimation kGetProps{"getprops", &kPickupFlash, 0, 5, 0.08f};
inline constexpr CellAnimation kPlaneChangeShoot{"planeChangeShoot", &kBeamHeads, 0, 4, 0.08f};

// Registered by the boss when it is made.
inline constexpr CellAnimation kBossLaser{"bossoneLaser", &kBossEmitters, 0, 4, 0.12f};

} // namespace catalogue

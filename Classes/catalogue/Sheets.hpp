// The two bullet sprite sheets: their files, and every frame with its size
// and place on the sheet's texture. The game looks frames up by these names
// in the engine's sprite-frame cache; the asset generator draws them there.
#pragma once

#include "catalogue/Cells.hpp"

#include <string>
#include <vector>

namespace catalogue {

struct SheetFiles {
    const char* list;
    const char* texture;
};

// Loaded by the main menu; its texture also holds every player bullet in
// one sprite batch.
inline constexpr SheetFiles kPlayerBulletSheet{"p_bullets.plist", "p_bullets.png"};
// Loaded by the loading step.
inline constexpr SheetFiles kEnemyBulletSheet{"e_bullets.plist", "e_bullets.png"};

struct SheetFrame {
    std::string name;
    Cell rect;
};

struct Sheet {
    SheetFiles files;
    // The texture's size in points.
    int width = 0;
    int height = 0;
    std::vector<SheetFrame> frames;
};

// Both sheets, their frames laid out on their textures.
std::vector<Sheet> allSheets();

} // namespace catalogue

// The game's side of the picture catalogue (catalogue/): cells as engine
// rectangles, and the battle's named animations and the two bullet sprite
// sheets registered in the engine's caches by the loading step and by the
// main menu.
#pragma once

#include "catalogue/Animations.hpp"
#include "catalogue/Pictures.hpp"

#include "engine/Geometry.hpp"

#include <cstddef>

namespace engine {
class Animation;
}

constexpr engine::Rect cellRect(const catalogue::Cell& cell)
{
    return engine::Rect(float(cell.x), float(cell.y), float(cell.w), float(cell.h));
}

// Cell i of a picture.
constexpr engine::Rect cellOf(const catalogue::Picture& picture, std::size_t i)
{
    return cellRect(picture.cell(i));
}

// Cuts the animation's frames from its picture (loaded into the texture
// cache if need be) and stores it under its name, replacing an earlier one.
void registerAnimation(const catalogue::CellAnimation& animation);

// The loading screen's single loading step: preloads the battle textures,
// loads the enemy bullet sheet and registers every named animation, each
// replacing an earlier one of the same name.
void loadRes();

// The loading screen's second job: every picture a battle of the level can
// show that building the battle does not load (its enemies, the story
// cards, the boss and its attacks, the results, the pause overlay and the
// upgrade screen), so that no frame of the battle waits for a decode.
void preloadBattlePictures(int level);

// The main menu's load of the player bullet sheet.
void loadPlayerBulletSheet();

// The upgrade screen's coins: "gold" from the animation cache, or, when no
// battle has registered it yet, cut from its picture at the screen's own
// pace and registered under that name.
engine::Animation* goldAnimation();

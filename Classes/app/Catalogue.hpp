// The catalogue of the battle's named animations and the two bullet sprite
// sheets, registered in the engine's caches by the loading step and by the
// main menu.
#pragma once

namespace engine {
class Animation;
}

// The loading screen's single loading step: preloads the battle textures,
// loads the enemy bullet sheet and registers every named animation, each
// replacing an earlier one of the same name.
void loadRes();

// The main menu's load of the player bullet sheet "p_bullets.plist" on
// "p_bullets.png".
void loadPlayerBulletSheet();

// The upgrade screen's coins: "gold" from the animation cache, or, when no
// battle has registered it yet, cut from "item05.png" at the screen's own
// pace and registered under that name.
engine::Animation* goldAnimation();

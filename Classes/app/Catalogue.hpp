// The catalogue of the battle's named animations and the two bullet sprite
// sheets, registered in the engine's caches by the loading step and by the
// main menu.
#pragma once

// The loading screen's single loading step: preloads the battle textures,
// loads the enemy bullet sheet and registers every named animation, each
// replacing an earlier one of the same name.
void loadRes();

// The main menu's load of the player bullet sheet "p_bullets.plist" on
// "p_bullets.png".
void loadPlayerBulletSheet();

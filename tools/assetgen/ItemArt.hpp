// Item drawings that other pictures reuse (the HUD, the upgrade screen and
// the help pages show the same coin and weapon badges as the battle).
#pragma once

#include <cairo.h>

namespace assetgen {

// A gold coin of radius r; `turn` is its spin angle (0 shows its face).
void coin(cairo_t* cr, double cx, double cy, double r, double turn);

// Weapon badge of gun type 0 (straight), 1 (spread) or 2 (heavy).
void weaponBadge(cairo_t* cr, double cx, double cy, double r, int kind);

// A gem of colour 0 to 3 (green, red, blue, yellow) in a w x h box at the origin.
void gemArt(cairo_t* cr, double w, double h, int colour, int frame);

// An ability capsule of row 0 to 4 (missile, spare, repair, shield, bomb)
// in a w x h box at the origin.
void capsuleArt(cairo_t* cr, double w, double h, int row, int frame);

} // namespace assetgen

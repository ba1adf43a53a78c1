// Large drawings shared by several pictures: the six stage backdrops (also
// shown small on the level cards), the main menu's sky, the game's logo and
// the stage names.
#pragma once

#include "catalogue/Pictures.hpp"

#include <cairo.h>

#include <string>

namespace assetgen {

constexpr int kScreenW = 480;
constexpr int kScreenH = 800;

// Name of stage 1 to 6 as the game's pictures show it.
std::string stageName(int level);

// The battle's field shifts sideways by up to this much: a stage backdrop
// reaches as far beyond each side of the screen.
constexpr int kStageMargin = catalogue::kFieldShiftLimit;

// Stage backdrop of level 1 to 6: the screen's 480 x 800 at the origin and
// kStageMargin more on either side; it tiles seamlessly from its bottom
// edge to its top edge.
void paintStageBackdrop(cairo_t* cr, int level);

// The main menu's sky, 480 x 800 at the origin, without its logo.
void paintMenuSky(cairo_t* cr);

// The "Cloudbreaker" logo centred on (cx, cy), at most `width` wide.
void paintLogo(cairo_t* cr, double cx, double cy, double width);

// The player's plane, drawn at the given centre and scale (1 = battle size).
void paintHeroPlane(cairo_t* cr, double cx, double cy, double scale);

// An enemy plane of type 1 to 7 (first colour scheme) and the boss, for
// story pictures.
void paintEnemySprite(cairo_t* cr, int type, double cx, double cy, double scale);
void paintBossSprite(cairo_t* cr, double cx, double cy, double scale);

} // namespace assetgen

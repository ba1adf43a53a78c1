// The level checker's flight test: flies a spawn record by the enemy's own
// movement rules at 60 frames a second for up to 120 s, and says what is
// wrong with the flight: an enemy that never comes into view, or one that
// never leaves its field and so stays on it for the rest of the battle.
#pragma once

#include "engine/Geometry.hpp"

#include <string>

struct EnemyAttr;

// The problem of a record flown as a plane of planeSize (its content size),
// or an empty text when it comes into view and leaves again. "Into view" is
// its box touching the screen in some frame; leaving is the plane's field
// rule.
std::string flightProblem(const EnemyAttr& attr, engine::Size planeSize);

// The same for an ordinary enemy's record, flown with every picture its
// type shows in the levels, sized by the engine's texture cache as the
// game sizes it; the first problem found. A picture that does not load
// leaves the record unflown, which is the problem then.
std::string recordFlightProblem(const EnemyAttr& attr);

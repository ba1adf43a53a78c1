// How an ordinary enemy flies, as plain functions over the facts of its
// type and mode (EnemyTypes): the frame its picture starts on (which gives
// its size), its scripted path as an action, its free flight with the two
// turning steps and the side drift's drag, its field and the field rule.
// EnemyPlane flies by these, and so does the level checker's flight test,
// so the two cannot drift apart.
#pragma once

#include "battle/EnemyTypes.hpp"

#include "engine/Geometry.hpp"

#include <cstdint>

namespace engine {
class FiniteTimeAction;
}

// The texture rectangle a plane starts with: the whole picture, or the
// first fifth of a strip.
engine::Rect firstFrame(const EnemyPicture& picture, engine::Size pictureSize);

// The area a plane of that size lives in: the screen enlarged by the plane's
// size on every side.
engine::Rect enemyField(engine::Size planeSize, engine::Size screen);
// The field rule, once a frame: enterState becomes 1 the first time the
// plane's box touches its field; true when the plane has entered before and
// no longer touches it, i.e. has flown away. A plane that never touches its
// field never flies away.
bool hasLeftField(std::int32_t& enterState, bool touchesField);

// The mode's path as one action that runs its moves one after another
// (autoreleased); null for the free-flight modes.
engine::FiniteTimeAction* makePathAction(int mode);

// A plane drifting in from a side has its x speed multiplied by this every
// frame.
constexpr float kSideDrag = 0.985f;

// Signed speed while turning: speed.x unless it is 0, then speed.y.
float cruiseSpeedOf(engine::Vec2 speed);
// Degrees turned per second: degree every three seconds.
float turnRateOf(float degree);

// The speed after a turning step, replacing the old one whole: along
// (cos, sin) of the turn angle for Rotation, (sin, cos) for Rotate, at the
// cruise speed.
engine::Vec2 turnedSpeed(Turning turning, float cruiseSpeed, float turnAngle);

// The free flight below works on anything with the enemy plane's flight
// fields (mode, degree, cruiseSpeed, rotationAngle, turnAngle, turnRate,
// speed) and a node's position and rotation: the plane itself and the
// checker's model of it.

// One turning step of step degrees; the picture turns with the movement.
template <class Flier>
void turnFlier(Flier& flier, Turning turning, float step)
{
    flier.turnAngle += turning == Turning::Rotation ? step : -step;
    flier.rotationAngle -= step;
    flier.setRotation(flier.rotationAngle);
    flier.speed = turnedSpeed(turning, flier.cruiseSpeed, flier.turnAngle);
}

// One frame of free flight: the turning step of the mode when the plane
// turns, the side drift's drag, then the move by speed (points per second)
// over dt.
template <class Flier>
void flyFreely(Flier& flier, float dt)
{
    const engine::Vec2 position = flier.getPosition();
    const EnemyMode& mode = enemyMode(flier.mode);
    if (flier.degree != 0)
        turnFlier(flier, mode.turning, flier.turnRate * dt);
    if (mode.drifts)
        flier.speed.x *= kSideDrag;
    flier.setPosition(position.x + flier.speed.x * dt, position.y + flier.speed.y * dt);
}

// The base of every plane on the battle field: the state the collision pass
// reads and writes on any plane, the default collider box, the removal from
// the scene and the aiming angle that enemy and boss fire use.
#pragma once

#include "engine/Geometry.hpp"
#include "engine/Sprite.hpp"

#include <cstdint>

class BasePlane : public engine::Sprite {
public:
    BasePlane();
    const char* className() const override { return "BasePlane"; }

    // Stops the plane's timers, then removes it from its parent with
    // clean-up.
    virtual void destory();
    // How the plane takes damage; each plane class decides.
    virtual void hurt(int damage) = 0;
    // Takes damage off blood, held within the 32-bit range: a life from a
    // level file may lie at either end of it.
    void loseBlood(std::int64_t damage);
    // Whether a rectangle in the plane's parent space hits it. mode 0: a
    // player bullet or a beam probe; 1: the player's plane. The base answer
    // is always false: only planes with their own shape override it.
    virtual bool intersectsRect(engine::Rect rect, int mode);

    // (x - w/2, y - h/2, w, h) from the position and the content size;
    // rotation and scale are ignored.
    engine::Rect getColliderRect() const;
    // Direction from one point to another in degrees counter-clockwise from
    // the positive x axis, in [-90, 270). A target with the same x as the
    // shooter (the shooter itself included) gives 0, as does one straight to
    // the left: enemy bullets read 0 as "keep your own speed".
    static float getShootDegree(engine::Vec2 from, engine::Vec2 to);

    // The plane has been destroyed; the collision pass no longer tests it.
    bool isDead = false;
    // Remaining life points; 0 or less means destroyed.
    std::int32_t blood = 0;
    // Enemy type number from the level record; unused by the player.
    std::int32_t type = 0;
    // The plane's movement vector; for the player's plane the speed given
    // to its bullets.
    engine::Vec2 speed;
    // Spawn position of an enemy.
    engine::Vec2 startPosition;
};

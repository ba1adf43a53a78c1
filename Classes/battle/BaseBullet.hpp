// The base of every bullet: damage, the used-up flag, the per-frame
// movement and the field the bullet lives in. A bullet flies until it has
// once touched its field and is used up in the first frame it is found
// outside it again.
#pragma once

#include "battle/BattleGeometry.hpp"

#include "engine/Geometry.hpp"
#include "engine/Sprite.hpp"

#include <cstdint>

class BaseBullet : public engine::Sprite {
public:
    BaseBullet() = default;
    const char* className() const override { return "BaseBullet"; }

    // The movement: adds speed to the position once per frame (the frame
    // time is not used) and applies the field rule. Subclasses start it
    // with scheduleUpdate().
    void update(float dt) override;

    // Removes the bullet from its parent with clean-up and stops its timers.
    virtual void destory();
    // Picks the picture and the damage of a kind.
    virtual void initData(int kind) = 0;
    // These two are defined here, where the movement and the collision pass
    // see them: the compiler can then inline them behind a check that the
    // bullet's class keeps them, which saves a call per bullet and frame
    // twice over. A subclass that overrides them is called as usual.
    // (x - w/2, y - h/2, w, h) from the position and the content size.
    virtual engine::Rect getColliderRect() const { return centredBox(*this); }
    // Whether the collider box overlaps or touches fieldRect.
    virtual bool enterCollider() const { return fieldRect.intersectsRect(getColliderRect()); }

    // Life points one hit takes from its target.
    std::int32_t damage = 0;
    // Hit something or left its field: no longer moves, the collision pass
    // removes it.
    bool isDead = false;
    // Points per frame.
    engine::Vec2 speed;
    std::int32_t kind = 0;
    // Firing angle as the subclass takes it (radians or degrees).
    float angle = 0;
    // 0 until the collider box has once touched fieldRect, then 1.
    std::int32_t enterState = 0;
    // Where the bullet lives, in its parent's space.
    engine::Rect fieldRect;
};

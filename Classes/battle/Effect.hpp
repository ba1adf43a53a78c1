// The battle's explosions: short-lived sprites on a node the caller names,
// each playing its animation once and then removing itself. An Effect is the
// target of those end call-backs; it is never added to the scene and lives
// exactly until its last sprite is gone (the call-backs hold it).
#pragma once

#include "engine/Geometry.hpp"
#include "engine/Node.hpp"

class Effect : public engine::Node {
public:
    // Kinds: a destroyed plane or missile (with its sound), the screen bomb
    // (21 sprites over the whole screen), a bullet's spark. Any other kind
    // is a small explosion.
    static constexpr int kSmall = 0;
    static constexpr int kScreenBomb = 1;
    static constexpr int kSpark = 2;

    // Starts an explosion on a new Effect in one call.
    static void bombEffect(engine::Node* parent, engine::Vec2 position, int kind);

    Effect() = default;
    const char* className() const override { return "Effect"; }

    // Starts the explosion's sprites with this Effect as the target of their
    // end call-backs, which keep it alive until the last sprite is gone; the
    // creator may let go of its own reference as soon as this returns.
    void explode(engine::Node* parent, engine::Vec2 position, int kind);
    // End of an explosion sprite's animation: removes it with clean-up.
    void killSprite(engine::Node* sprite);
};

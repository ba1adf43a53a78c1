// A bullet of the player's plane: the straight, spread and heavy main gun
// shots and the missiles, with their pictures, damage, flight and the
// explosion each leaves when it is used up.
#pragma once

#include "battle/BaseBullet.hpp"

#include <cstdint>

namespace engine {
class Layer;
}

class HalvexBullet : public BaseBullet {
public:
    // Kinds: 0 straight, 1 spread, 2 heavy, 3 missile.
    static constexpr int kStraight = 0;
    static constexpr int kSpread = 1;
    static constexpr int kHeavy = 2;
    static constexpr int kMissile = 3;

    // angle is in radians, 0 pointing up; only speed.y is used when it is
    // not 0. A missile first slides by moveOffset over 0.4 s, then flies at
    // 1.5 x speed; the others fly at once. Made with engine::make; the
    // caller adds it to the plane's bullet batch and bullet array.
    HalvexBullet(engine::Layer* layer, engine::Vec2 position, engine::Vec2 givenSpeed, int bulletKind, int level,
                 float firingAngle, engine::Vec2 moveOffset);
    const char* className() const override { return "HalvexBullet"; }

    // The base removal, then the explosion of the kind on battleLayer (a
    // spark for kinds 0 and 1, a small explosion for missiles), then out of
    // player_Bullet.
    void destory() override;
    // Picture from the player bullet sheet and damage from the game-wide
    // upgrade levels.
    void initData(int bulletKind) override;
    // End of a missile's slide: starts its per-frame flight.
    void GMReady();

    // The flame behind a missile; null for other kinds.
    engine::Sprite* tailSprite = nullptr;
    // Where the bullet's explosion goes.
    engine::Layer* battleLayer = nullptr;
    // Picks the picture variant of kinds 0 and 1.
    std::int32_t bulletLevel = 0;
};

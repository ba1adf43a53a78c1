// The one bullet of the enemies and the boss: ten kinds with their pictures
// from the enemy bullet sheet and their damage, fired with a speed in points
// per frame and an optional angle that turns it into a straight shot in that
// direction.
#pragma once

#include "battle/BaseBullet.hpp"

#include <cstddef>

namespace engine {
class SpriteBatchNode;
}

class EnemyBullet : public BaseBullet {
public:
    // The most enemy bullets alive at once. The shipped levels have about a
    // hundred at their busiest; planes that fire every frame (a level file
    // without firing intervals) would otherwise fill the memory with their
    // bullets, two thousand planes half a gigabyte a minute.
    static constexpr std::size_t kMostAlive = 2000;

    // Fires a bullet as every enemy and the boss do: made on batch and
    // added to enemy_Bullet. While kMostAlive are alive it is left out.
    static void fire(engine::SpriteBatchNode* batch, engine::Vec2 position, engine::Vec2 speed, int kind, float angle);

    // angle is in degrees counter-clockwise from the positive x axis; 0
    // means no aim: the bullet keeps the given speed. Any other angle sets
    // the speed to |speed.y| in that direction and turns the picture. Made
    // with engine::make; the caller adds it to its bullet batch and to
    // enemy_Bullet.
    EnemyBullet(engine::Vec2 position, engine::Vec2 speed, int kind, float angle);
    const char* className() const override { return "EnemyBullet"; }

    // Picture from the enemy bullet sheet and damage of the kind (1 to 10).
    void initData(int kind) override;
};

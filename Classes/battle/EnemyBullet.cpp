/*
 * Creates enemy bullets and gives each its picture, damage, speed and heading. The static fire
 * checks the limit on enemy_Bullet first, then hands the new bullet to both the batch and that
 * list. The constructor stores the flight values, has initData fill in picture and damage from the
 * kind table, turns speed and picture for an angled shot, and starts the per-frame update last.
 */
#include "battle/EnemyBullet.hpp"

#include "app/Globals.hpp"
#include "battle/BattleGeometry.hpp"

#include "engine/ActionInterval.hpp"
#include "engine/Animation.hpp"
#include "engine/Director.hpp"
#include "engine/PortableMath.hpp"
#include "engine/SpriteBatchNode.hpp"
#include "engine/SpriteFrame.hpp"

#include <cmath>
#include <string>

namespace {

struct KindInfo {
    const char* frame;
    int damage;
};

// Kinds 1 to 10; kinds 1 to 5 also play their sheet animation once.
constexpr KindInfo kKinds[] = {
    {"e_bullet1_1.png", 4}, {"e_bullet2_1.png", 4},  {"e_bullet3_1.png", 2}, {"e_bullet4_1.png", 3},
    {"e_bullet5_1.png", 2}, {"e_bullet6_1.png", 4},  {"e_bullet7.png", 4},   {"e_bullet8.png", 4},
    {"e_bullet9.png", 5},   {"e_bullet10_1.png", 5},
};
constexpr int kLastAnimatedKind = 5;

const KindInfo* kindInfo(int kind)
{
    // Kinds count from 1 and rows from 0, so kind 10 reads row 9, while 0 and 11 give null instead
    // of a read outside the table.
    return kind >= 1 && kind <= int(std::size(kKinds)) ? &kKinds[kind - 1] : nullptr;
}

} // namespace

void EnemyBullet::fire(engine::SpriteBatchNode* batch, engine::Vec2 position, engine::Vec2 speed, int kind, float angle)
{
    if (enemy_Bullet->count() >= kMostAlive)
        return;
    auto* bullet = engine::make<EnemyBullet>(position, speed, kind, angle);
    batch->addChild(bullet);
    enemy_Bullet->add(bullet);
}

EnemyBullet::EnemyBullet(engine::Vec2 position, engine::Vec2 givenSpeed, int bulletKind, float firingAngle)
{
    speed = givenSpeed;
    kind = bulletKind;
    angle = firingAngle;
    isDead = false;
    enterState = 0;
    initData(kind);
    fieldRect = engine::Rect(-0.6f * m_winSize.width, -0.4f * m_winSize.height, 1.6f * m_winSize.width,
                             1.4f * m_winSize.height);
    // An angle of 0 is no aim: the given speed stays, straight down for
    // every enemy.
    if (angle != 0) {
        // Rotation counts clockwise and angle counter-clockwise: straight down, -90, leaves the
        // picture unturned, and -70 turns it by -20.
        setRotation(-90 - angle);
        // Only the y speed sets the pace: (0, -5) fired at -90 gives 5 along that angle, which is
        // (0, -5) again.
        const double along = std::fabs(givenSpeed.y);
        const double radians = degreesToRadians(angle);
        speed =
            engine::Vec2(float(along * engine::portable::cos(radians)), float(along * engine::portable::sin(radians)));
    }
    setPosition(position);
    if (kind >= 1 && kind <= kLastAnimatedKind) {
        const std::string name = "e_bullet" + std::to_string(kind);
        if (engine::Animation* animation = engine::Director::instance().animationCache().animationByName(name))
            runAction(engine::Animate::create(animation));
    }
    scheduleUpdate();
}

void EnemyBullet::initData(int bulletKind)
{
    const KindInfo* info = kindInfo(bulletKind);
    if (!info)
        return;
    setDisplayFrame(engine::Director::instance().spriteFrameCache().spriteFrameByName(info->frame));
    damage = info->damage;
}

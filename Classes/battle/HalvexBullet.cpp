/*
 * Builds one player bullet of a given kind and ends it again. The constructor picks picture and
 * damage through initData, then works out the field bounds, rotation and velocity from them and
 * the firing angle. Most kinds start their per-frame update at once, but a missile first slides
 * aside and starts it from GMReady. destory ends the flight, shows an effect for some kinds and
 * takes the bullet out of the shared player_Bullet list.
 */
#include "battle/HalvexBullet.hpp"

#include "app/Globals.hpp"
#include "battle/BattleGeometry.hpp"
#include "battle/Effect.hpp"

#include "engine/Actions.hpp"
#include "engine/Director.hpp"
#include "engine/Layer.hpp"
#include "engine/PortableMath.hpp"
#include "engine/SpriteFrame.hpp"
#include "engine/Texture.hpp"

#include <cstdio>
#include <string>

namespace {

constexpr float kMissileSlideSeconds = 0.4f;
constexpr float kMissileSpeedFactor = 1.5f;

// The level counts from 0 but the picture names from 1: gun 2 at level 0 gives "p_bullet2_1.png".
std::string mainGunFrame(int gun, int level)
{
    char name[32] = {};
    std::snprintf(name, sizeof name, "p_bullet%d_%d.png", gun, level + 1);
    return name;
}

engine::SpriteFrame* sheetFrame(const std::string& name)
{
    return engine::Director::instance().spriteFrameCache().spriteFrameByName(name);
}

} // namespace

HalvexBullet::HalvexBullet(engine::Layer* layer, engine::Vec2 position, engine::Vec2 givenSpeed, int bulletKind,
                           int level, float firingAngle, engine::Vec2 moveOffset)
    : battleLayer(layer), bulletLevel(level)
{
    speed = givenSpeed;
    kind = bulletKind;
    angle = firingAngle;
    isDead = false;
    enterState = 0;

    // Must precede getContentSize, since the picture set here gives the bullet its size.
    initData(kind);
    if (engine::Texture2D* texture = getTexture())
        texture->setAntiAliasTexParameters();

    setPosition(position);
    const engine::Size size = getContentSize();
    // The screen widened by one bullet size on each side: a 20-wide bullet on a 480-wide screen
    // gets x from -20 to 500.
    fieldRect =
        engine::Rect(-size.width, -size.height, m_winSize.width + 2 * size.width, m_winSize.height + 2 * size.height);
    setRotation(float(radiansToDegrees(angle)));

    if (kind == kMissile) {
        if (engine::SpriteFrame* frame = sheetFrame("p_bullet02_1.png")) {
            tailSprite = engine::Sprite::createWithSpriteFrame(frame);
            const float tailHeight = tailSprite->getContentSize().height;
            tailSprite->setPosition(size.width / 2, tailHeight - size.height / 2);
            addChild(tailSprite);
        }
    }

    // The angle is in radians, clockwise from straight up. Only speed.y counts as the magnitude,
    // and any x given is dropped: y 10 at 30 degrees becomes about (5, 8.7).
    if (angle != 0)
        this->speed =
            engine::Vec2(speed.y * float(engine::portable::sin(angle)), speed.y * float(engine::portable::cos(angle)));

    if (kind == kMissile) {
        this->speed = speed * kMissileSpeedFactor;
        runAction(engine::Sequence::create(engine::MoveBy::create(kMissileSlideSeconds, moveOffset),
                                           engine::CallFunc::create([this] { GMReady(); })));
    } else {
        scheduleUpdate();
    }
}

// The level passed in selects only the main gun's picture; damage comes from the game-wide upgrade
// levels. An unknown kind leaves both picture and damage untouched.
void HalvexBullet::initData(int bulletKind)
{
    std::string frame;
    switch (bulletKind) {
    case kStraight:
        frame = mainGunFrame(1, bulletLevel);
        damage = current_levels[kUpgradeMainGun] + 2;
        break;
    case kSpread:
        frame = mainGunFrame(2, bulletLevel);
        damage = current_levels[kUpgradeMainGun] + 3;
        break;
    case kHeavy:
        frame = "p_bullet4_1.png";
        damage = current_levels[kUpgradeSecondary] + 4;
        break;
    case kMissile:
        frame = "p_bullet02.png";
        damage = 6;
        break;
    default: return;
    }
    // A frame missing from the sheet has been logged by the cache; the
    // bullet then flies without a picture.
    if (engine::SpriteFrame* found = sheetFrame(frame))
        setDisplayFrame(found);
}

void HalvexBullet::GMReady()
{
    scheduleUpdate();
}

void HalvexBullet::destory()
{
    // Holds a reference so the bullet outlives its removals below, as its kind, layer and position
    // are still read.
    engine::RefPtr<HalvexBullet> keep(this);
    BaseBullet::destory();
    if (kind == kStraight || kind == kSpread)
        Effect::bombEffect(battleLayer, getPosition(), Effect::kSpark);
    else if (kind == kMissile)
        Effect::bombEffect(battleLayer, getPosition(), Effect::kSmall);
    player_Bullet->remove(this);
}

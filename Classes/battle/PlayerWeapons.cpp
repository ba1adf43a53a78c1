// The player's guns: PlayerPlane::shoot and the patterns it fires, the main
// gun, the secondary missiles and the transformed form's volley and salvo.
#include "battle/HalvexBullet.hpp"
#include "battle/PlayerPlane.hpp"
#include "battle/SoundEffect.hpp"

#include "app/Globals.hpp"

#include "engine/Ref.hpp"
#include "engine/SpriteBatchNode.hpp"

#include <vector>

namespace {

// One gun bullet of a pattern: where it starts, from the plane's position in
// plane widths and heights, and its heading in radians, 0 pointing up (the
// straight gun ignores it).
struct Shot {
    engine::Vec2 from;
    float angle = 0;
};
using Pattern = std::vector<Shot>;

// A missile salvo: where the missiles start and the sideways move of each
// before it flies, in plane widths and heights.
struct Salvo {
    engine::Vec2 from;
    std::vector<engine::Vec2> slides;
};

constexpr float k30 = 0.5235988f;
constexpr float k12 = 0.20943952f;

// Main gun types 0 and 1 by strength, left before right.
const Pattern kMainGun[] = {
    {{{0, 0.35f}}},
    {{{-0.05f, 0.35f}}, {{0.05f, 0.35f}}},
    {{{-0.05f, 0.35f}}, {{0.05f, 0.35f}}, {{-0.25f, 0.05f}, -k30}, {{0.25f, 0.05f}, k30}},
    {{{-0.05f, 0.35f}},
     {{0.05f, 0.35f}},
     {{-0.25f, 0.05f}, -k30},
     {{0.25f, 0.05f}, k30},
     {{-0.35f, 0.05f}, -k12},
     {{0.35f, 0.05f}, k12}},
};

// The heavy gun by strength (3 fires as 2).
const Pattern kHeavyGun[] = {
    {{{0, 0.35f}}},
    {{{-0.05f, 0.35f}}, {{0.05f, 0.35f}}, {{-0.25f, 0.25f}}, {{0.25f, 0.25f}}},
    {{{-0.05f, 0.65f}}, {{0.05f, 0.65f}}, {{-0.25f, 0.5f}}, {{0.25f, 0.5f}}, {{-0.35f, 0.5f}}, {{0.35f, 0.5f}}},
};

const Pattern kTransformedVolley = {
    {{-0.25f, 0.05f}, -k30}, {{0.25f, 0.05f}, k30}, {{-0.35f, 0.05f}, -k12}, {{0.35f, 0.05f}, k12}};

constexpr engine::Vec2 kSalvoStart(0, 0.3f);

// Secondary missiles by the secondary weapon's level; level 0 is the item's
// pair, which starts a little higher.
const Salvo kMissiles[] = {
    {{0, 0.35f}, {{-0.7f, -0.2f}, {0.7f, -0.2f}}},
    {kSalvoStart, {{-0.7f, -0.2f}, {0.7f, -0.2f}, {-0.5f, -0.42f}, {0.5f, -0.4f}}},
    {kSalvoStart, {{-0.7f, -0.2f}, {0.7f, -0.2f}, {-0.5f, -0.4f}, {0.5f, -0.4f}, {-0.3f, -0.6f}, {0.3f, -0.6f}}},
    {kSalvoStart,
     {{-0.7f, -0.2f},
      {0.7f, -0.2f},
      {-0.5f, -0.4f},
      {0.5f, -0.4f},
      {-0.3f, -0.6f},
      {0.3f, -0.6f},
      {-0.1f, -0.8f},
      {0.1f, -0.8f}}},
};

const Salvo kTransformedSalvo = {
    kSalvoStart, {{-0.9f, -0.2f}, {0.9f, -0.2f}, {-0.7f, -0.4f}, {0.7f, -0.4f}, {-0.5f, -0.6f}, {0.5f, -0.6f}}};

// The main gun fires on the even ticks up to this one of its cycle.
constexpr int kLastVolleyTick = 12;
// A cycle ends after the tick that passes these counts.
constexpr int kMainCycleEnd = 15;
constexpr int kTransformedCycleEnd = 17;
constexpr int kMissileCycleEnd = 30;
constexpr int kSalvoTick = 16;
constexpr int kMissileTick = 3;

// The row of a table for a strength, or null when the strength has none.
template <class Row, std::size_t N>
const Row* row(const Row (&table)[N], int index)
{
    return index >= 0 && index < int(N) ? &table[index] : nullptr;
}

// One bullet on the plane's batch and in its bullet array; offsets in plane
// widths and heights.
void launch(PlayerPlane& plane, engine::Vec2 from, int kind, int level, float angle, engine::Vec2 slide)
{
    const engine::Vec2 p = plane.getPosition();
    const float w = plane.planeSize.width;
    const float h = plane.planeSize.height;
    auto* bullet = engine::make<HalvexBullet>(plane.battleLayer, engine::Vec2(p.x + from.x * w, p.y + from.y * h),
                                              plane.speed, kind, level, angle, engine::Vec2(slide.x * w, slide.y * h));
    plane.bulletBatch->addChild(bullet);
    plane.bulletArray()->add(bullet);
}

void fire(PlayerPlane& plane, const Pattern* pattern, int kind, int level, bool aimed)
{
    if (!pattern)
        return;
    for (const Shot& shot : *pattern)
        launch(plane, shot.from, kind, level, aimed ? shot.angle : 0.0f, engine::Vec2());
}

void fire(PlayerPlane& plane, const Salvo* salvo)
{
    if (!salvo)
        return;
    for (engine::Vec2 slide : salvo->slides)
        launch(plane, salvo->from, HalvexBullet::kMissile, 0, 0, slide);
}

bool isVolleyTick(int tick)
{
    return tick <= kLastVolleyTick && tick % 2 == 0;
}

} // namespace

void PlayerPlane::shoot(float)
{
    ++shotCounter;
    ++missileCounter;
    if (!isReady)
        return;

    if (isTransformed) {
        // The beams flicker every third tick.
        if (shotCounter % 3 == 1) {
            const engine::Rect& frame = laserFrames[shotCounter % 2];
            for (int i = 0; i < kBeamPieces; ++i) {
                leftBeamPieces[i]->setTextureRect(frame);
                rightBeamPieces[i]->setTextureRect(frame);
            }
        }
        if (isVolleyTick(shotCounter))
            fire(*this, &kTransformedVolley, HalvexBullet::kSpread, upgradeLevels[kUpgradeMainGun], true);
        if (shotCounter == kSalvoTick)
            fire(*this, &kTransformedSalvo);
        if (shotCounter > kTransformedCycleEnd)
            shotCounter = 0;
    } else {
        const int strength = upgradeLevels[kUpgradeMainGun] + weaponPower;
        if (isVolleyTick(shotCounter)) {
            if (weaponType == HalvexBullet::kStraight || weaponType == HalvexBullet::kSpread) {
                playSoundEffect("music/player_shoot.ogg");
                fire(*this, row(kMainGun, strength), weaponType, upgradeLevels[kUpgradeMainGun],
                     weaponType == HalvexBullet::kSpread);
            } else if (weaponType == HalvexBullet::kHeavy && shotCounter % 3 == 0) {
                playSoundEffect("music/laser.ogg");
                // Strength 3 fires the pattern of 2.
                const int heavy = strength == 3 ? 2 : strength;
                fire(*this, row(kHeavyGun, heavy), HalvexBullet::kHeavy, heavy, false);
            }
        }
        if (shotCounter > kMainCycleEnd)
            shotCounter = 0;
        if (upgradeLevels[kUpgradeSecondary] + hasItemMissiles > 0 && missileCounter == kMissileTick)
            fire(*this, row(kMissiles, upgradeLevels[kUpgradeSecondary]));
    }
    if (missileCounter > kMissileCycleEnd)
        missileCounter = 0;
}

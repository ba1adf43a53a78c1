#include "host/FieldView.hpp"

#include "app/Globals.hpp"
#include "battle/BaseBullet.hpp"
#include "battle/BattleGeometry.hpp"
#include "battle/BossOne.hpp"
#include "battle/EnemyPlane.hpp"
#include "battle/GameManager.hpp"
#include "battle/GameScene.hpp"
#include "battle/PlayerPlane.hpp"
#include "battle/Props.hpp"

#include "engine/Layer.hpp"
#include "engine/PortableMath.hpp"
#include "engine/Sprite.hpp"

#include <algorithm>
#include <cmath>

namespace host {

namespace {

MovingBox boxOf(engine::Rect rect, engine::Vec2 velocity)
{
    const engine::Vec2 half(rect.size.width / 2, rect.size.height / 2);
    return {rect.origin + half, half, velocity};
}

// Objects that move in their own per-frame callback move after the
// collision pass of the same frame, so the pass meets them where they stood
// a frame earlier than their steady motion says.
MovingBox movedAfterThePass(engine::Rect rect, engine::Vec2 velocity)
{
    MovingBox box = boxOf(rect, velocity);
    box.centre = box.centre - velocity;
    return box;
}

// The box of a piece of laser beam centred at centre and turned to heading
// (degrees counter-clockwise): the box around the turned piece, which the
// laser's hit test also takes.
engine::Vec2 turnedHalf(engine::Size piece, double heading)
{
    const double turn = degreesToRadians(heading - 90);
    const double c = std::fabs(engine::portable::cos(turn));
    const double s = std::fabs(engine::portable::sin(turn));
    return {float(piece.width / 2 * c + piece.height / 2 * s), float(piece.width / 2 * s + piece.height / 2 * c)};
}

float worthOf(const Props& item, const PlayerPlane& plane)
{
    switch (item.kind) {
    case Props::kGold: return 3;
    case Props::kRepair: return 2;
    case Props::kShield: return 2;
    case Props::kBomb: return 2;
    case Props::kMissiles: return plane.upgradeLevels[kUpgradeSecondary] == 0 && plane.hasItemMissiles == 0 ? 2 : 0;
    case Props::kWeaponStraight:
    case Props::kWeaponSpread:
    case Props::kWeaponHeavy:
        // Another type starts again from its first power.
        return item.kind - Props::kWeaponStraight == plane.weaponType ? 2 : 0.5f;
    default: return 0;
    }
}

// The beams of the boss's lasers: the pieces where they stand once they
// are on, and where they will stand once the emitters are shown (the beams
// leave each emitter away from the body's centre).
void addLasers(const BossOne& boss, float harm, std::vector<Hazard>& hazards)
{
    if (!boss.laserOn && !boss.laserArmed)
        return;
    if (boss.laserMode != BossOne::kLaserDiagonal && boss.laserMode != BossOne::kLaserCross)
        return;
    const bool upright = boss.laserMode == BossOne::kLaserCross;
    const engine::Vec2 at = boss.getPosition();
    const engine::Size body = boss.getContentSize();
    const engine::Vec2 origin(at.x - body.width / 2, at.y - body.height / 2);
    const engine::Vec2 middle(body.width / 2, body.height / 2);
    for (int i = 0; i < BossOne::kEmitters; ++i) {
        const engine::Vec2 emitter = boss.emitters[i]->getPosition();
        const engine::Vec2 away = emitter - middle;
        const double heading = radiansToDegrees(engine::portable::atan2(away.y, away.x));
        for (int j = 0; j < BossOne::kSegmentsPerBeam; ++j) {
            const engine::Sprite* segment = boss.laserSegments[i][j];
            const engine::Size piece = segment->getContentSize();
            engine::Vec2 centre;
            double angle = heading;
            if (boss.laserOn) {
                centre = segment->getPosition();
                angle = 90 - segment->getRotation();
            } else {
                const engine::Vec2 along(float(engine::portable::cos(degreesToRadians(heading))),
                                         float(engine::portable::sin(degreesToRadians(heading))));
                centre = emitter + along * (float(j) * piece.height);
            }
            const engine::Vec2 half =
                upright ? engine::Vec2(piece.width / 2, piece.height / 2) : turnedHalf(piece, angle);
            hazards.push_back({{origin + centre, half, {}}, harm, false, true});
        }
    }
}

} // namespace

FieldView FieldReader::read(const GameScene& battle)
{
    const PlayerPlane& plane = *battle.playerPlane;
    FieldView view;
    view.plane = plane.getPosition();
    const MovingBox collider = boxOf(plane.getColliderRect(), {});
    view.colliderOffset = collider.centre - view.plane;
    view.colliderHalf = collider.half;
    const engine::Size size = plane.getContentSize();
    const float margin = PlayerPlane::kEdgeMargin;
    view.planeRange = engine::Rect(margin * size.width, margin * size.height, m_winSize.width - 2 * margin * size.width,
                                   m_winSize.height - 2 * margin * size.height);
    view.planeLife = float(plane.blood + std::max(0, plane.shieldPoints));
    // Ramming the boss or touching its laser is the end of the plane.
    const float lethal = view.planeLife;

    for (engine::Ref* ref : enemy_Bullet->items()) {
        const auto* bullet = static_cast<const BaseBullet*>(ref);
        if (!bullet->isDead)
            view.hazards.push_back(
                {movedAfterThePass(bullet->getColliderRect(), bullet->speed), float(bullet->damage), true, false});
    }

    std::vector<Sighting> seen;
    const engine::Rect screen(0, 0, m_winSize.width, m_winSize.height);
    for (engine::Ref* ref : enemy_items->items()) {
        auto* enemy = static_cast<EnemyPlane*>(ref);
        if (enemy->isDead)
            continue;
        const MovingBox box = boxOf(centredBox(*enemy), motionOf(*enemy));
        // A ram costs both the smaller of the two lives.
        view.hazards.push_back({box, std::min(float(enemy->blood), view.planeLife), false, false});
        if (screen.containsPoint(box.centre))
            view.targets.push_back(box);
        seen.push_back({enemy, enemy->getPosition()});
    }

    if (BossOne* boss = battle.waveDirector->boss.get(); boss && !boss->isDead) {
        const engine::Vec2 at = boss->getPosition();
        const MovingBox body{at, {boss->hitWidth / 2, boss->hitHeight / 2}, motionOf(*boss)};
        view.hazards.push_back({body, lethal, false, true});
        addLasers(*boss, lethal, view.hazards);
        view.boss = body;
        seen.push_back({boss, at});
    }

    for (engine::Ref* ref : props->items()) {
        const auto* item = static_cast<const Props*>(ref);
        if (!item->isDead)
            view.pickups.push_back({movedAfterThePass(item->getColiderRect(), item->drift), worthOf(*item, plane)});
    }
    m_seen = std::move(seen);
    return view;
}

engine::Vec2 FieldReader::motionOf(const engine::Node& node) const
{
    const auto found = std::find_if(m_seen.begin(), m_seen.end(),
                                    [&node](const Sighting& sighting) { return sighting.node.get() == &node; });
    return found == m_seen.end() ? engine::Vec2() : node.getPosition() - found->at;
}

} // namespace host

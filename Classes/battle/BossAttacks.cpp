// The boss's attack script, its five attack styles and the laser hit test.

#include "battle/BossOne.hpp"

#include "app/Globals.hpp"
#include "battle/BattleGeometry.hpp"
#include "battle/EnemyBullet.hpp"
#include "battle/PlayerPlane.hpp"

#include "engine/Actions.hpp"
#include "engine/Animation.hpp"
#include "engine/Director.hpp"
#include "engine/PortableMath.hpp"
#include "engine/Sprite.hpp"
#include "engine/SpriteBatchNode.hpp"

#include <cmath>

namespace {

// Bullet kinds: the small round one of the spiral and the fans, and the
// larger one of the streams and rings.
constexpr int kSmallBullet = 3;
constexpr int kLargeBullet = 4;

// Spacing of a stream's three bullets along their heading; a stream fired
// straight down is spaced 16 apart instead.
constexpr double kStreamSpacing = 20;
constexpr float kStraightStreamSpacing = 16;

// A fan's cluster: a downward-pointing triangle of side 60 around its first
// point, turned to face the cluster's heading.
constexpr engine::Vec2 kCluster[] = {{0, 0},          {30, 0}, {-30, 0}, {15, -25.980762f}, {-15, -25.980762f},
                                     {0, -51.961525f}};
constexpr int kFanClusters = 9;
constexpr int kFanStep = 15;
constexpr double kFanTurnPerDegree = 0.017453292;

constexpr int kRingBullets = 36;
constexpr float kRingStep = 10;

// The spiral's three points and its turn per step (9 degrees).
constexpr engine::Vec2 kSpiralPoints[] = {{-30, -17.32f}, {30, -17.32f}, {0, 17.32f}};
constexpr int kSpiralAngleOffsets[] = {-120, 0, 120};
constexpr int kSpiralDegreesPerStep = 9;
constexpr double kSpiralTurnPerStep = 0.157079635;

// Beam angles per emitter. The fourth diagonal beam is drawn at 250 degrees
// but tested at 240; the cross beams are tested with upright boxes.
constexpr float kDiagonalDrawn[] = {120, 60, -60, 250};
constexpr float kDiagonalTested[] = {120, 60, -60, 240};
constexpr float kCrossDrawn[] = {90, 0, 270, 180};
// laserPoints index of the first emitter of each set.
constexpr int kDiagonalPoints = 0;
constexpr int kCrossPoints = 4;
constexpr double kSegmentLength = 70;
// Half the hit box of a segment, across and along its beam.
constexpr float kSegmentHalfWidth = 15;
constexpr float kSegmentHalfLength = 35;

// offset turned counter-clockwise by radians about centre.
engine::Vec2 turnedAbout(engine::Vec2 centre, engine::Vec2 offset, double radians)
{
    const double c = engine::portable::cos(radians);
    const double s = engine::portable::sin(radians);
    return engine::Vec2(float(centre.x + offset.x * c - offset.y * s), float(centre.y + offset.x * s + offset.y * c));
}

// A diagonal segment's box, 30 x 70 around centre along a beam at angle
// degrees, against rect: a hit when rect holds a corner, or else when the
// corners' bounds overlap rect with some area.
bool diagonalSegmentTouches(engine::Vec2 centre, float angle, engine::Rect rect)
{
    const double turn = degreesToRadians(angle - 90);
    const engine::Vec2 offsets[] = {{-kSegmentHalfWidth, kSegmentHalfLength},
                                    {kSegmentHalfWidth, kSegmentHalfLength},
                                    {kSegmentHalfWidth, -kSegmentHalfLength},
                                    {-kSegmentHalfWidth, -kSegmentHalfLength}};
    engine::Vec2 low(INFINITY, INFINITY);
    engine::Vec2 high(-INFINITY, -INFINITY);
    for (engine::Vec2 offset : offsets) {
        const engine::Vec2 corner = turnedAbout(centre, offset, turn);
        if (rect.containsPoint(corner))
            return true;
        low = engine::Vec2(std::fmin(low.x, corner.x), std::fmin(low.y, corner.y));
        high = engine::Vec2(std::fmax(high.x, corner.x), std::fmax(high.y, corner.y));
    }
    return rect.minY() < high.y && rect.maxY() > low.y && rect.minX() < high.x && rect.maxX() > low.x;
}

bool crossSegmentTouches(engine::Vec2 centre, engine::Rect rect)
{
    return engine::Rect(centre.x - kSegmentHalfWidth, centre.y - kSegmentHalfLength, 2 * kSegmentHalfWidth,
                        2 * kSegmentHalfLength)
        .intersectsRect(rect);
}

} // namespace

void BossOne::shoot()
{
    scriptStep += 1;
    const int step = scriptStep;
    const engine::Vec2 at = getPosition();
    if (step <= 2) {
        shootStreams();
    } else if (step <= 11) {
        shootStreams();
        shootStyleS(at);
    } else if (step <= 99) {
        shootStyleFo(at, bulletSpeed * 1.5f);
    } else if (step == 100 || step == 105) {
        shootInterval = 3;
    } else if (step == 101 || step == 103) {
        shootInterval = 1;
        shootStyleT(at, bulletSpeed * 2.5f, 0);
    } else if (step == 102 || step == 104) {
        shootInterval = 0.5f;
        shootStyleT(at, bulletSpeed * 1.5f, 10);
    } else if (step == 106 || step == 115) {
        shootInterval = 4;
        transform(4);
    } else if (step == 110 || step == 114 || step == 119) {
        shootInterval = 2;
        if (laserOn)
            shootStyleFi(kLaserOff);
    } else if (step <= 109) {
        shootInterval = 2;
        laserThenFan(kLaserDiagonal);
    } else if (step <= 113) {
        // Only 1 s while the emitters warm up; the fan sets 2 s once the
        // beams are on.
        shootInterval = 1;
        laserThenFan(kLaserDiagonal);
    } else if (step <= 118) {
        shootInterval = 1;
        laserThenFan(kLaserCross);
    } else if (step <= 122) {
        shootInterval = 2;
        laserThenFan(kLaserCross);
    } else if (step == 123) {
        shootInterval = 3;
        if (laserOn)
            shootStyleFi(kLaserOff);
        transform(3);
    } else {
        // Start over with the streams and fans.
        shootInterval = 1;
        scriptStep = 3;
    }
}

void BossOne::shootStreams()
{
    const engine::Vec2 at = getPosition();
    const engine::Vec2 aim = player->getPosition();
    const engine::Vec2 velocity = bulletSpeed * 1.5f;
    shootStyleF(at + engine::Vec2(-50, 40), aim, velocity);
    shootStyleF(at + engine::Vec2(50, 40), aim, velocity);
    shootStyleF(at, aim, velocity);
}

void BossOne::transform(unsigned times)
{
    runAction(engine::Sequence::create(
        engine::Repeat::create(
            engine::Animate::create(engine::Director::instance().animationCache().animationByName("BossOne")), times),
        engine::CallFunc::create([this] { finishCall(); })));
}

void BossOne::laserThenFan(int command)
{
    if (!laserOn)
        shootStyleFi(command);
    if (laserOn)
        shootStyleS(getPosition());
}

void BossOne::fire(engine::Vec2 at, engine::Vec2 velocity, int kind, float angle)
{
    EnemyBullet::fire(bulletBatch, at, velocity, kind, angle);
}

void BossOne::shootStyleF(engine::Vec2 from, engine::Vec2 target, engine::Vec2 velocity)
{
    float angle = getShootDegree(from, target);
    const double heading = degreesToRadians(angle);
    engine::Vec2 spacing(float(engine::portable::cos(heading) * kStreamSpacing),
                         float(engine::portable::sin(heading) * kStreamSpacing));
    // Straight down (or up) the aiming angle is 0, which would lay the
    // stream out sideways; it is stacked upright instead.
    if (from.x - target.x == 0) {
        angle = 0;
        spacing = engine::Vec2(0, kStraightStreamSpacing);
    }
    fire(from, velocity, kLargeBullet, angle);
    fire(from + spacing, velocity, kLargeBullet, angle);
    fire(from - spacing, velocity, kLargeBullet, angle);
}

void BossOne::shootStyleS(engine::Vec2 from)
{
    shootInterval = 2;
    const int first = scriptStep % 2 != 0 ? -154 : -114;
    for (int i = 0; i < kFanClusters; ++i) {
        const int angle = first + kFanStep * i;
        // Fast and slow clusters take turns.
        const engine::Vec2 velocity = i % 2 == 0 ? bulletSpeed * 2.5f : bulletSpeed;
        const double turn = (angle + 90) * kFanTurnPerDegree;
        for (engine::Vec2 point : kCluster)
            fire(turnedAbout(from, point, turn), velocity, kSmallBullet, float(angle));
    }
}

void BossOne::shootStyleT(engine::Vec2 from, engine::Vec2 velocity, float offset)
{
    for (int i = 0; i < kRingBullets; ++i)
        fire(from, velocity, kLargeBullet, offset - 90 + kRingStep * float(i));
}

void BossOne::shootStyleFo(engine::Vec2 from, engine::Vec2 velocity)
{
    spinCount += 1;
    const int k = spinCount;
    shootInterval = 0.05f;
    const double turn = k * kSpiralTurnPerStep;
    for (int p = 0; p < 3; ++p)
        fire(turnedAbout(from, kSpiralPoints[p], turn), velocity, kSmallBullet,
             float(kSpiralDegreesPerStep * k + kSpiralAngleOffsets[p]));
}

void BossOne::shootStyleFi(int command)
{
    laserMode = command;
    if (laserArmed)
        laserOn = true;
    else
        laserArmed = true;

    if (command != kLaserDiagonal && command != kLaserCross) {
        for (engine::Sprite* emitter : emitters)
            emitter->setVisible(false);
        for (auto& beam : laserSegments)
            for (engine::Sprite* segment : beam)
                segment->setVisible(false);
        laserOn = false;
        laserArmed = false;
        return;
    }

    const float* angles = command == kLaserDiagonal ? kDiagonalDrawn : kCrossDrawn;
    const int firstPoint = command == kLaserDiagonal ? kDiagonalPoints : kCrossPoints;
    for (int i = 0; i < kEmitters; ++i) {
        emitters[i]->setPosition(emitterPosition(firstPoint + i));
        emitters[i]->setVisible(true);
    }
    if (!laserOn)
        return;
    // Each beam is seven segments laid end to end from its emitter's centre.
    for (int i = 0; i < kEmitters; ++i) {
        const engine::Vec2 origin = emitters[i]->getPosition();
        const double heading = degreesToRadians(angles[i]);
        for (int j = 0; j < kSegmentsPerBeam; ++j) {
            engine::Sprite* segment = laserSegments[i][j];
            segment->setPosition(float(origin.x + j * kSegmentLength * engine::portable::cos(heading)),
                                 float(origin.y + j * kSegmentLength * engine::portable::sin(heading)));
            segment->setRotation(90 - angles[i]);
            segment->setVisible(true);
        }
    }
}

bool BossOne::detectionLight(engine::Rect rect)
{
    if (laserMode != kLaserDiagonal && laserMode != kLaserCross)
        return false;
    // The segments stand in laserLayer; rect is compared in the space of
    // objectLayer, laserLayer's origin truncated to whole points.
    const engine::Vec2 at = getPosition();
    const engine::Size body = getContentSize();
    const engine::Vec2 origin(float(int(at.x - body.width / 2)), float(int(at.y - body.height / 2)));

    bool result = false;
    bool blocked = false;
    int blockRow = -1;
    int blockIndex = -1;
    for (int i = 0; i < kEmitters; ++i) {
        for (int j = 0; j < kSegmentsPerBeam; ++j) {
            engine::Sprite* segment = laserSegments[i][j];
            segment->setVisible(true);
            // After a hit the touched beam is cut behind the segment, and
            // the beams after it are shown but no longer tested.
            if (blocked) {
                if (i == blockRow && j > blockIndex)
                    segment->setVisible(false);
                continue;
            }
            const engine::Vec2 centre = segment->getPosition() + origin;
            const bool touches = laserMode == kLaserCross ? crossSegmentTouches(centre, rect)
                                                          : diagonalSegmentTouches(centre, kDiagonalTested[i], rect);
            if (touches) {
                blocked = true;
                blockRow = i;
                blockIndex = j;
                result = true;
            }
        }
    }
    return result;
}

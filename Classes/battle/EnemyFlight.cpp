/*
 * Computes an enemy's flight from plain values: starting frame, field, scripted path and the speed
 * after a turn. No state is kept here; the caller owns enterState and the turn angle and passes
 * them in.
 */
#include "battle/EnemyFlight.hpp"

#include "battle/BattleGeometry.hpp"

#include "catalogue/Pictures.hpp"

#include "engine/ActionComposite.hpp"
#include "engine/ActionInterval.hpp"
#include "engine/PortableMath.hpp"

#include <vector>

engine::Rect firstFrame(const EnemyPicture& picture, engine::Size pictureSize)
{
    const float width = picture.isStrip ? pictureSize.width / kStripFrames : pictureSize.width;
    return engine::Rect(0, 0, width, pictureSize.height);
}

engine::Rect enemyField(engine::Size planeSize, engine::Size screen)
{
    // A plane of 100 by 80 on a screen of 480 by 800 gets a field from (-100, -80), 680 wide and
    // 960 high.
    return engine::Rect(-planeSize.width, -planeSize.height, 2 * planeSize.width + screen.width,
                        2 * planeSize.height + screen.height);
}

bool hasLeftField(std::int32_t& enterState, bool touchesField)
{
    // Until the first touch the state stays 0 and the result false, so a plane may start outside
    // its field without counting as gone.
    if (enterState == 0 && touchesField) {
        enterState = 1;
        return false;
    }
    return enterState == 1 && !touchesField;
}

engine::FiniteTimeAction* makePathAction(int mode)
{
    const std::span<const PathLeg> path = enemyMode(mode).path;
    if (path.empty())
        return nullptr;
    std::vector<engine::FiniteTimeAction*> moves;
    for (const PathLeg& leg : path)
        moves.push_back(engine::MoveBy::create(leg.seconds, leg.move));
    return engine::Sequence::create(moves);
}

float cruiseSpeedOf(engine::Vec2 speed)
{
    return speed.x != 0 ? speed.x : speed.y;
}

float turnRateOf(float degree)
{
    return degree / 180 * 60;
}

engine::Vec2 turnedSpeed(Turning turning, float cruiseSpeed, float turnAngle)
{
    const double cosine = engine::portable::cos(degreesToRadians(turnAngle));
    const double sine = engine::portable::sin(degreesToRadians(turnAngle));
    // At angle 0 Rotation moves along x and Rotate along y, so a cruise speed of -100 starts as
    // (-100, 0) or (0, -100).
    if (turning == Turning::Rotation)
        return engine::Vec2(float(cruiseSpeed * cosine), float(cruiseSpeed * sine));
    return engine::Vec2(float(cruiseSpeed * sine), float(cruiseSpeed * cosine));
}

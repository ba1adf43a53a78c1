#include "battle/EnemyFlight.hpp"

#include "battle/BattleGeometry.hpp"

#include "catalogue/Pictures.hpp"

#include "engine/ActionComposite.hpp"
#include "engine/ActionInterval.hpp"

#include <cmath>
#include <vector>

namespace {

constexpr int kStripFrames = catalogue::kEnemyStripFrames;

constexpr PathLeg kDropHoldDive[] = {{2, {0, -150}}, {2, {0, 0}}, {2, {0, -2000}}};
constexpr PathLeg kBomberSweep[] = {{4, {300, 150}}, {3, {0, 0}}, {6, {300, 50}}, {3, {0, 0}},
                                    {6, {-300, 50}}, {3, {0, 0}}, {12, {900, 50}}};
constexpr PathLeg kRaiderDescent[] = {{5, {0, -350}}, {6, {0, 0}}, {5, {-200, -150}}, {6, {0, 0}}, {1, {500, -900}}};
constexpr PathLeg kFortressCrossing[] = {{4, {-170, 200}}, {3, {0, 0}}, {5, {-320, 0}}, {3, {0, 0}},
                                         {5, {300, 50}},   {3, {0, 0}}, {8, {-800, 50}}};
constexpr PathLeg kPlungeAndPatrol[] = {{4, {0, -200}}, {3, {0, 0}}, {0.8f, {0, -430}}, {3, {0, 0}},
                                        {5, {0, 350}},  {3, {0, 0}}, {2, {-150, 0}},    {3, {0, 0}},
                                        {4, {300, 0}},  {3, {0, 0}}, {4, {-300, 0}},    {3, {0, 0}},
                                        {2, {150, 0}},  {2, {0, 0}}, {4, {0, 400}}};

} // namespace

EnemyPicture enemyPicture(int type, int level)
{
    const bool odd = level % 2 != 0;
    switch (type) {
    case 8:
        return {odd ? "enemy_s_08_1.png" : "enemy_s_08_2.png", false};
    case 9:
        return {odd ? "enemy_s_08_5.png" : "enemy_s_08_4.png", false};
    case 10:
        return {"enemy_s_08_3.png", false};
    default: {
        // Levels 1 and 4 show variant 1, 2 and 5 variant 2, 3 and 6 variant 3.
        const int variant = (level - 1) % 3 + 1;
        return {"enemy_s_0" + std::to_string(type) + "_" + std::to_string(variant) + ".png",
                type >= 2 && type <= 4};
    }
    }
}

engine::Rect firstFrame(const EnemyPicture& picture, engine::Size pictureSize)
{
    const float width = picture.isStrip ? pictureSize.width / kStripFrames : pictureSize.width;
    return engine::Rect(0, 0, width, pictureSize.height);
}

engine::Rect enemyField(engine::Size planeSize, engine::Size screen)
{
    return engine::Rect(-planeSize.width, -planeSize.height, 2 * planeSize.width + screen.width,
                        2 * planeSize.height + screen.height);
}

bool hasLeftField(std::int32_t& enterState, bool touchesField)
{
    if (enterState == 0 && touchesField) {
        enterState = 1;
        return false;
    }
    return enterState == 1 && !touchesField;
}

std::span<const PathLeg> enemyPath(int mode)
{
    switch (mode) {
    case 1:
        return kDropHoldDive;
    case 8:
        return kBomberSweep;
    case 9:
        return kRaiderDescent;
    case 10:
        return kFortressCrossing;
    case 11:
    case 12:
        return kPlungeAndPatrol;
    default:
        return {};
    }
}

engine::FiniteTimeAction* makePathAction(int mode)
{
    const std::span<const PathLeg> path = enemyPath(mode);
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

Turning turningOf(int mode)
{
    return mode == 2 ? Turning::Rotation : Turning::Rotate;
}

engine::Vec2 turnedSpeed(Turning turning, float cruiseSpeed, float turnAngle)
{
    const double cosine = std::cos(degreesToRadians(turnAngle));
    const double sine = std::sin(degreesToRadians(turnAngle));
    if (turning == Turning::Rotation)
        return engine::Vec2(float(cruiseSpeed * cosine), float(cruiseSpeed * sine));
    return engine::Vec2(float(cruiseSpeed * sine), float(cruiseSpeed * cosine));
}

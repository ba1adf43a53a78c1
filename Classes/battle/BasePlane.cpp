#include "battle/BasePlane.hpp"

#include "battle/BattleGeometry.hpp"

#include "engine/PortableMath.hpp"

#include <algorithm>
#include <climits>

BasePlane::BasePlane() = default;

void BasePlane::destory()
{
    // The parent may hold the last reference.
    engine::RefPtr<BasePlane> keep(this);
    unscheduleAllTimers();
    removeFromParent(true);
}

void BasePlane::loseBlood(std::int64_t damage)
{
    blood = std::int32_t(std::clamp<std::int64_t>(std::int64_t(blood) - damage, INT32_MIN, INT32_MAX));
}

bool BasePlane::intersectsRect(engine::Rect, int)
{
    return false;
}

engine::Rect BasePlane::getColliderRect() const
{
    return centredBox(*this);
}

float BasePlane::getShootDegree(engine::Vec2 from, engine::Vec2 to)
{
    const engine::Vec2 d = to - from;
    if (d.x == 0)
        return 0;
    double degrees = radiansToDegrees(engine::portable::atan(double(d.y) / double(d.x)));
    // atan only sees the slope: targets to the left lie half a turn on. A
    // target straight to the left keeps 0, which enemy fire reads as "no aim".
    if (d.x < 0 && degrees != 0)
        degrees += 180;
    return float(degrees);
}

#include "battle/BasePlane.hpp"

BasePlane::BasePlane() = default;

void BasePlane::destory() {}

bool BasePlane::intersectsRect(engine::Rect, int)
{
    return false;
}

engine::Rect BasePlane::getColliderRect() const
{
    return {};
}

float BasePlane::getShootDegree(engine::Vec2, engine::Vec2)
{
    return 0;
}

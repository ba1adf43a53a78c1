#include "battle/BaseBullet.hpp"

void BaseBullet::update(float) {}

void BaseBullet::destory() {}

engine::Rect BaseBullet::getColliderRect() const
{
    return {};
}

bool BaseBullet::enterCollider() const
{
    return false;
}

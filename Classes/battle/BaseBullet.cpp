#include "battle/BaseBullet.hpp"

void BaseBullet::update(float)
{
    if (isDead)
        return;
    if (enterState == 0 && enterCollider()) {
        enterState = 1;
    } else if (enterState == 1 && !enterCollider()) {
        // Used up where it stands: the collision pass takes it away.
        isDead = true;
        return;
    }
    setPosition(getPosition() + speed);
}

void BaseBullet::destory()
{
    // The parent may hold the last reference.
    engine::RefPtr<BaseBullet> keep(this);
    removeFromParent(true);
    unscheduleAllTimers();
}

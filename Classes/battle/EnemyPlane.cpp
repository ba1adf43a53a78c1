#include "battle/EnemyPlane.hpp"

EnemyPlane::EnemyPlane(const EnemyAttr&, engine::Layer*, PlayerPlane*, bool) {}

void EnemyPlane::update(float) {}
void EnemyPlane::destory() {}
void EnemyPlane::hurt(int) {}
void EnemyPlane::shootBullet(float) {}
void EnemyPlane::changeTextureRect(float) {}
void EnemyPlane::changeRotationSpeed(float) {}
void EnemyPlane::changeRotateSpeed(float) {}
void EnemyPlane::initTexture(int) {}
void EnemyPlane::updateRect() {}
bool EnemyPlane::intersectsRect(engine::Rect)
{
    return false;
}
bool EnemyPlane::enterCollider() const
{
    return false;
}

#include "battle/EnemyBullet.hpp"

EnemyBullet::EnemyBullet(engine::Vec2, engine::Vec2, int, float) {}

void EnemyBullet::initData(int) {}

#include "battle/HalvexBullet.hpp"

HalvexBullet::HalvexBullet(engine::Layer*, engine::Vec2, engine::Vec2, int, int, float, engine::Vec2) {}

void HalvexBullet::destory() {}

void HalvexBullet::initData(int) {}

void HalvexBullet::GMReady() {}

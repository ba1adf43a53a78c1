#include "battle/Props.hpp"

Props::Props(engine::Node*, engine::Vec2, int, int) {}

void Props::initProp() {}

void Props::update(float) {}

engine::Rect Props::getColiderRect() const
{
    return {};
}

void Props::destory() {}

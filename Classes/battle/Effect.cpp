#include "battle/Effect.hpp"

void Effect::bombEffect(engine::Node*, engine::Vec2, int) {}

void Effect::explode(engine::Node*, engine::Vec2, int) {}

void Effect::killSprite(engine::Node*) {}

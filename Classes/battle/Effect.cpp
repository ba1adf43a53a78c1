#include "battle/Effect.hpp"

#include "battle/SoundEffect.hpp"

#include "engine/Actions.hpp"
#include "engine/Animation.hpp"
#include "engine/Director.hpp"
#include "engine/Sprite.hpp"

namespace {

// The screen bomb's grid: four columns of five, from (50, 50), 130 apart
// across and 160 up, whatever the bomb's own position.
constexpr int kBombGridCount = 20;
constexpr int kBombGridColumns = 4;
constexpr float kBombGridOrigin = 50;
constexpr float kBombGridStepX = 130;
constexpr float kBombGridStepY = 160;

} // namespace

void Effect::bombEffect(engine::Node* parent, engine::Vec2 position, int kind)
{
    auto* effect = new Effect();
    effect->explode(parent, position, kind);
    effect->release();
}

void Effect::explode(engine::Node* parent, engine::Vec2 position, int kind)
{
    const char* animationName = kind == kScreenBomb ? "bigBomb" : kind == kSpark ? "bulletBomb" : "smallBomb";
    engine::Animation* animation = engine::Director::instance().animationCache().animationByName(animationName);

    // Each sprite starts without a picture; the animation's first frame gives
    // it one. The call-back holds this Effect until the sprite is gone.
    auto burst = [&](engine::Vec2 at) {
        engine::Sprite* sprite = engine::Sprite::create();
        sprite->setPosition(at);
        parent->addChild(sprite);
        engine::RefPtr<Effect> self(this);
        sprite->runAction(engine::Sequence::create(
            engine::Animate::create(animation),
            engine::CallFuncN::create([self](engine::Node* done) { self->killSprite(done); })));
    };

    burst(position);
    if (kind == kScreenBomb) {
        for (int i = 0; i < kBombGridCount; ++i)
            burst(engine::Vec2(float(i % kBombGridColumns) * kBombGridStepX + kBombGridOrigin,
                               float(i / kBombGridColumns) * kBombGridStepY + kBombGridOrigin));
    } else if (kind != kSpark) {
        playSoundEffect("music/enemy_bomb.ogg");
    }
}

void Effect::killSprite(engine::Node* sprite)
{
    sprite->removeFromParent(true);
}

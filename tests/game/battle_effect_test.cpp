// Explosions: the sprites of each kind, their pictures and end, the sound,
// and how long the Effect behind them lives.

#include "battle_fixture.hpp"

#include "battle/Effect.hpp"

#include "engine/Sprite.hpp"
#include "engine/Texture.hpp"

#include <set>

namespace {

// Explosions are started on battleLayer, frames are stepped, and the layer's Sprite children are
// counted to see when the pictures appear and go. The class here sets a caller's bool in its
// destructor, which lets the last two tests see the moment the effect dies after they have given
// up their own reference. The sound test rebuilds the fixture for each of its cases.
class WatchedEffect : public Effect {
public:
    explicit WatchedEffect(bool& destroyed) : m_destroyed(destroyed) {}
    ~WatchedEffect() override { m_destroyed = true; }

private:
    // The effect writes through this reference when it dies, possibly frames after release, so the
    // bool must outlive it.
    bool& m_destroyed;
};

} // namespace

class EffectTest : public BattleTest {
protected:
    std::vector<engine::Sprite*> sprites() const { return childrenOf<engine::Sprite>(battleLayer); }
};

TEST_F(EffectTest, EachKindPlaysItsAnimationOnceAndRemovesItsSprites)
{
    struct Case {
        int kind;
        std::size_t sprites;
        const char* picture;
        int frames;
    };
    const Case cases[] = {
        {Effect::kSmall, 1, "bomb02.png", 36},
        {Effect::kScreenBomb, 21, "bomb03.png", 36},
        {Effect::kSpark, 1, "bomb01.png", 18},
        {7, 1, "bomb02.png", 36},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        Effect::bombEffect(battleLayer, {600, -40}, c.kind);
        ASSERT_EQ(sprites().size(), c.sprites);
        // The sprites exist as soon as the call returns, but the first one has no texture until a
        // frame has run.
        EXPECT_EQ(sprites()[0]->getTexture(), nullptr);
        stepFrames(1);
        for (engine::Sprite* sprite : sprites())
            EXPECT_EQ(sprite->getTexture()->name(), c.picture);
        // For 36 frames this makes 1 + 34 = 35, the last frame with sprites; the next step is the
        // 36th and must clear them.
        stepFrames(c.frames - 2);
        EXPECT_EQ(sprites().size(), c.sprites);
        stepFrames(1);
        EXPECT_TRUE(sprites().empty());
    }
}

TEST_F(EffectTest, ScreenBombCoversTheScreenWhateverItsPosition)
{
    Effect::bombEffect(battleLayer, {-100, 1000}, Effect::kScreenBomb);
    std::vector<engine::Sprite*> all = sprites();
    ASSERT_EQ(all.size(), 21u);
    EXPECT_EQ(all[0]->getPosition(), engine::Vec2(-100, 1000));
    // A set ignores the order of creation, yet two sprites on one spot would leave fewer than the
    // 20 expected points.
    std::set<std::pair<float, float>> grid;
    for (std::size_t i = 1; i < all.size(); ++i)
        grid.insert({all[i]->getPosition().x, all[i]->getPosition().y});
    std::set<std::pair<float, float>> expected;
    for (float x : {50, 180, 310, 440})
        for (float y : {50, 210, 370, 530, 690})
            expected.insert({x, y});
    EXPECT_EQ(grid, expected);
}

TEST_F(EffectTest, OnlyTheSmallExplosionSoundsAndOnlyWithEffectsOn)
{
    struct Case {
        int kind;
        bool audioOn;
        std::vector<std::string> sounds;
    };
    const Case cases[] = {
        {Effect::kSmall, true, {"music/enemy_bomb.ogg"}},
        {Effect::kSmall, false, {}},
        {Effect::kScreenBomb, true, {}},
        {Effect::kSpark, true, {}},
    };
    for (const Case& c : cases) {
        // GoogleTest has already run SetUp once and runs TearDown after the body, so this order
        // keeps the pairs balanced.
        TearDown();
        SetUp();
        isAudioOn = c.audioOn;
        Effect::bombEffect(battleLayer, {100, 100}, c.kind);
        stepFrames(40);
        EXPECT_EQ(effectsPlayed(), c.sounds) << "kind " << c.kind << " audio " << c.audioOn;
    }
}

TEST_F(EffectTest, LivesExactlyUntilItsLastSpriteIsGone)
{
    bool destroyed = false;
    auto* effect = new WatchedEffect(destroyed);
    effect->explode(battleLayer, {100, 100}, Effect::kScreenBomb);
    // This gives up the reference from new; what explode arranged must now keep the effect alive.
    effect->release();
    stepFrames(35);
    EXPECT_FALSE(destroyed);
    EXPECT_EQ(sprites().size(), 21u);
    stepFrames(1);
    EXPECT_TRUE(sprites().empty());
    EXPECT_TRUE(destroyed);
}

TEST_F(EffectTest, GoesWithItsSpritesWhenTheParentIsRemovedFirst)
{
    bool destroyed = false;
    auto* effect = new WatchedEffect(destroyed);
    effect->explode(battleLayer, {100, 100}, Effect::kSmall);
    effect->release();
    // Ten frames are well short of the 36 the animation takes, so the effect cannot have ended by
    // itself.
    stepFrames(10);
    battleLayer->removeFromParent(true);
    battleLayer = nullptr;
    stepFrames(1);
    EXPECT_TRUE(destroyed);
}

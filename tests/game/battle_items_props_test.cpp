// Items: the picture and animation of each kind, the random drift, the
// bounce that halves the speed, and the five-second changes of gems and
// weapon items on the millisecond clock.

#include "battle_fixture.hpp"

#include "battle/Props.hpp"

#include "engine/Animation.hpp"
#include "engine/SpriteFrame.hpp"
#include "engine/Texture.hpp"

#include <cstdlib>

namespace {

// What lrand48 gives after seeding, as the game turns it into a fraction.
std::vector<float> randomFractions(long seed, int count)
{
    srand48(seed);
    std::vector<float> values;
    for (int i = 0; i < count; ++i)
        values.push_back(static_cast<float>(lrand48()) / 2147483648.0f);
    // Seeding again rewinds the generator, so the next item built draws the very numbers returned
    // here. Any other draw in between would break the match.
    srand48(seed);
    return values;
}

// A seed whose first number picks the given gem colour.
long seedForColour(int colour)
{
    // Colour 1, for example, needs a first fraction from 0.25 up to just under 0.5. The colour
    // must be 0 to 3, or the search has nothing to find.
    for (long seed = 1;; ++seed)
        if (int(4 * randomFractions(seed, 1)[0]) == colour)
            return seed;
}

// Five seconds at 60 frames a second.
constexpr int kFramesPerChange = 300;

} // namespace

class PropsTest : public BattleTest {
protected:
    // The item puts itself on battleLayer and into props, so callers must not add it again.
    Props* drop(int kind, engine::Vec2 at = {240, 400}, int value = 20)
    {
        return engine::make<Props>(battleLayer, at, kind, value);
    }

    engine::Rect animationFrame(const char* name, int index)
    {
        // The name must already be registered and the index must exist; neither is checked here.
        return director().animationCache().animationByName(name)->getFrames()[std::size_t(index)]->getRect();
    }
};

TEST_F(PropsTest, EachKindTakesItsPictureAnimationAndDrift)
{
    struct Case {
        int kind;
        const char* picture;
        engine::Rect frame;
        const char* animation; // null: none
        float driftLimit;
    };
    using namespace catalogue;
    // Kind 0 is left out because its colour is drawn at random; the gem test below covers it.
    const Case cases[] = {
        {1, kGems[1].file, cellOf(kGems[1], 0), "redGem", 2.5f},
        {2, kGems[2].file, cellOf(kGems[2], 0), "blueGem", 2.5f},
        {3, kGems[3].file, cellOf(kGems[3], 0), "yellowGem", 2.5f},
        {4, kCoins.file, cellOf(kCoins, 0), "gold", 3},
        // The first cell of the kind's row.
        {5, kAbilities.file, cellOf(kAbilities, 0), "propgm", 4},
        {6, kAbilities.file, cellOf(kAbilities, kAbilityRow), "propre", 4},
        {7, kAbilities.file, cellOf(kAbilities, 2 * kAbilityRow), "propre", 4},
        {8, kAbilities.file, cellOf(kAbilities, 3 * kAbilityRow), "propshield", 4},
        {9, kAbilities.file, cellOf(kAbilities, 4 * kAbilityRow), "propbomb", 4},
        {10, kWeaponBadges.file, cellOf(kWeaponBadges, 0), nullptr, 5},
        {11, kWeaponBadges.file, cellOf(kWeaponBadges, 1), nullptr, 5},
        {12, kWeaponBadges.file, cellOf(kWeaponBadges, 2), nullptr, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // Each kind gets its own seed. The two fractions are the ones the item will draw for its x
        // and y drift, so this has to come directly before drop.
        const std::vector<float> r = randomFractions(40 + c.kind, 2);
        Props* item = drop(c.kind);
        EXPECT_EQ(item->getParent(), battleLayer);
        EXPECT_EQ(props->items().back(), item);
        EXPECT_EQ(item->getTexture()->name(), c.picture);
        EXPECT_EQ(item->getTextureRect(), c.frame);
        EXPECT_EQ(item->itemSize, c.frame.size);
        EXPECT_EQ(item->isWeaponItem, c.kind >= 10 ? 1 : 0);
        // Maps a fraction from 0..1 to -limit..limit: 0.75 with a limit of 4 gives (1.5 - 1) * 4 =
        // 2.
        EXPECT_EQ(item->drift, engine::Vec2((2 * r[0] - 1) * c.driftLimit, (2 * r[1] - 1) * c.driftLimit));
        EXPECT_EQ(item->getColiderRect(), engine::Rect(240 - c.frame.size.width / 2, 400 - c.frame.size.height / 2,
                                                       c.frame.size.width, c.frame.size.height));
        // Just past one frame's delay the animation shows its second cell.
        if (c.animation) {
            const float delay = director().animationCache().animationByName(c.animation)->getDelayPerUnit();
            // A delay of 0.2 s, for instance, is 12 frames, so 13 are stepped to be past the
            // change of cell.
            stepFrames(int(delay * 60) + 1);
            EXPECT_EQ(item->getTextureRect(), animationFrame(c.animation, 1));
        } else {
            // Without an animation the same cell must still be showing half a second later.
            stepFrames(30);
            EXPECT_EQ(item->getTextureRect(), c.frame);
        }
        item->destory();
    }
}

TEST_F(PropsTest, DriftsEveryFrameWithAOneSecondPushOnTop)
{
    Props* item = drop(2);
    // Read back from the item, since this test does not fix the seed.
    const engine::Vec2 drift = item->drift;
    // 60 frames of drift, plus a push that adds one more drift spread over the first second, make
    // 61.
    stepFrames(60);
    EXPECT_NEAR(item->getPosition().x, 240 + 61 * drift.x, 1e-3);
    EXPECT_NEAR(item->getPosition().y, 400 + 61 * drift.y, 1e-3);
    // The push is over by now, so this frame adds a single drift.
    stepFrames(1);
    EXPECT_NEAR(item->getPosition().x, 240 + 62 * drift.x, 1e-3);
}

TEST_F(PropsTest, EveryBounceHalvesTheSpeedAcrossTheEdge)
{
    Props* item = drop(5);
    // Lets the one-second push run out, so that only the drift set below moves the item.
    stepFrames(60);
    // 46 x 35: it turns beyond x = 457 and below y = 17.5.
    item->setPosition(458, 300);
    item->drift = engine::Vec2(4, -3);
    // The turn comes before the move: at 458 the drift goes from 4 to -2, and the same frame then
    // moves the item to 456.
    stepFrames(1);
    EXPECT_EQ(item->drift.x, -2);
    EXPECT_EQ(item->getPosition(), engine::Vec2(456, 297));
    // At 2 per frame it passes 24 and reaches 22, less than half its width of 46 from the edge; it
    // turns there with drift 1 and moves to 23.
    while (item->drift.x < 0)
        stepFrames(1);
    EXPECT_EQ(item->drift.x, 1);
    EXPECT_LT(item->getPosition().x, 24);
    // Falling 3 per frame from 297, y is at 15 after 94 frames, while x needs 217 to reach 22. The
    // vertical turn has therefore already happened when this loop is reached.
    while (item->drift.y < 0)
        stepFrames(1);
    EXPECT_EQ(item->drift.y, 1.5f);
}

TEST_F(PropsTest, CollectedItemStopsMoving)
{
    Props* item = drop(4);
    item->isDead = true;
    const engine::Vec2 at = item->getPosition();
    // isDead ends the drift, but the push is an action of its own and has to be stopped
    // separately.
    item->stopAllActions();
    stepFrames(10);
    EXPECT_EQ(item->getPosition(), at);
}

TEST_F(PropsTest, GemAlternatesBetweenTwoColoursEveryFiveSeconds)
{
    // Colour 1 starts green, turns blue at once (the clock is past 5 s),
    // then green, blue, ...
    clock.advance(10);
    // A count of 0 draws nothing and just leaves the generator seeded, so the gem's first draw
    // picks the colour.
    randomFractions(seedForColour(1), 0);
    Props* gem = drop(0);
    EXPECT_EQ(gem->getTexture()->name(), "item01.png");
    EXPECT_TRUE(gem->isCycling);

    struct Step {
        int frames;
        int kind;
        const char* picture;
    };
    const Step steps[] = {
        {1, 2, "item03.png"},
        {kFramesPerChange - 1, 2, "item03.png"},
        {1, 0, "item01.png"},
        {kFramesPerChange, 2, "item03.png"},
        {kFramesPerChange, 0, "item01.png"},
    };
    // The changes fall on frames 1, 301, 601 and 901; the second step stops at frame 300 to show
    // that nothing changes early.
    for (const Step& step : steps) {
        stepFrames(step.frames);
        EXPECT_EQ(gem->kind, step.kind);
        EXPECT_EQ(gem->getTexture()->name(), step.picture);
    }
    // The new colour's animation replaced the old one.
    EXPECT_EQ(gem->numberOfRunningActions(), 1u);
    // The last change restarted the animation, so its second cell is due 13 frames later.
    stepFrames(13);
    EXPECT_EQ(gem->getTextureRect(), animationFrame("greenGem", 1));
}

TEST_F(PropsTest, WeaponItemStepsThroughTheGunsStartingWithTheStraightOne)
{
    Props* item = drop(11);
    struct Step {
        int frames;
        int kind;
    };
    // The clock is not moved ahead here, so the first change takes the full 300 frames. It goes
    // from 11 to 10 rather than to 12, and from there the order is 10, 11, 12, 10.
    const Step steps[] = {
        {kFramesPerChange - 1, 11}, {1, 10}, {kFramesPerChange, 11}, {kFramesPerChange, 12}, {kFramesPerChange, 10}};
    for (const Step& step : steps) {
        stepFrames(step.frames);
        EXPECT_EQ(item->kind, step.kind);
        // All guns share one picture, so a change of kind only selects another rectangle, indexed
        // by kind - 10.
        EXPECT_EQ(item->getTextureRect(), item->frameRects[step.kind - 10]);
    }
    EXPECT_EQ(item->getTexture()->name(), "item08.png");
}

TEST_F(PropsTest, ItemsThatDoNotCycleKeepTheirKind)
{
    Props* gold = drop(4);
    // The clock is far past five seconds, where a cycling gem would change on its first frame.
    clock.advance(60);
    stepFrames(2);
    EXPECT_EQ(gold->kind, 4);
    EXPECT_FALSE(gold->isCycling);
}

// The level select's carousel: where every card goes after a swipe, and the
// tap rule on the middle card.

#include "screens_fixture.hpp"

#include "screens/ChooseScene.hpp"

#include "engine/Sprite.hpp"

namespace {

constexpr int kCarouselFrames = 30; // 0.5 s
const engine::Vec2 kMiddle(240, 400);

struct Place {
    int z;
    float x;
    float scale;
};

} // namespace

class ChooseSceneTest : public ScreensTest {
protected:
    void SetUp() override
    {
        ScreensTest::SetUp();
        choose = engine::make<ChooseScene>();
        scene->addChild(choose);
    }

    void expectPlaces(const Place (&places)[kLevelCount])
    {
        for (int i = 0; i < kLevelCount; ++i) {
            engine::Sprite* card = choose->getCard(i);
            EXPECT_EQ(card->getZOrder(), places[i].z) << "card " << i;
            EXPECT_NEAR(card->getPosition().x, places[i].x * 480, 1e-2) << "card " << i;
            EXPECT_NEAR(card->getPosition().y, 400, 1e-2) << "card " << i;
            EXPECT_NEAR(card->getScale(), places[i].scale, 1e-4) << "card " << i;
        }
    }

    ChooseScene* choose = nullptr;
};

TEST_F(ChooseSceneTest, CardsStartStackedOnTheRight)
{
    expectPlaces({{100, 0.5f, 1.5f},
                  {90, 0.85f, 0.5f},
                  {80, 0.85f, 0.5f},
                  {80, 0.85f, 0.5f},
                  {80, 0.85f, 0.5f},
                  {80, 0.85f, 0.5f}});
}

TEST_F(ChooseSceneTest, SwipesMoveEveryCardToItsPlace)
{
    // Three swipes to the left, each left to finish: card 3 in the middle.
    for (int i = 0; i < 3; ++i) {
        touch(engine::Vec2(300, 400), engine::Vec2(200, 400));
        stepFrames(kCarouselFrames);
    }
    EXPECT_EQ(choose->getCurrentIndex(), 3);
    expectPlaces({{80, 0.16f, 0.4f},
                  {80, 0.16f, 0.4f},
                  {90, 0.15f, 0.5f},
                  {100, 0.5f, 1.5f},
                  {90, 0.85f, 0.5f},
                  {75, 0.84f, 0.4f}});

    // Back to the right: the moves take 0.5 s.
    touch(engine::Vec2(200, 400), engine::Vec2(300, 400));
    stepFrames(kCarouselFrames - 1);
    EXPECT_GT(choose->getCard(2)->getScale(), 1.4f);
    EXPECT_LT(choose->getCard(2)->getScale(), 1.5f);
    stepFrames(1);
    expectPlaces({{80, 0.16f, 0.4f},
                  {90, 0.15f, 0.5f},
                  {100, 0.5f, 1.5f},
                  {90, 0.85f, 0.5f},
                  {76, 0.84f, 0.4f},
                  {75, 0.84f, 0.4f}});
}

TEST_F(ChooseSceneTest, MiddleCardIsHitOnItsUnscaledSize)
{
    // The card is drawn 240 x 241.5 points, but only its 160 x 161 picture
    // centred on its position counts.
    struct Case {
        engine::Vec2 at;
        int level;
    };
    const Case cases[] = {{{240 + 80, 400}, 1}, {{240 + 81, 400}, 0}, {{240, 400 - 80.5f}, 1}, {{240, 400 - 81}, 0}};
    for (const Case& c : cases) {
        // A chosen level takes the screen away: each case on a new one.
        TearDown();
        SetUp();
        tap(c.at);
        EXPECT_EQ(CurrentLevel, c.level) << c.at.x << "," << c.at.y;
    }
    TearDown();
    SetUp();
    // Both ends of the tap must lie on the card.
    CurrentLevel = 0;
    touch(kMiddle, engine::Vec2(240, 482));
    touch(engine::Vec2(240, 482), kMiddle);
    EXPECT_EQ(CurrentLevel, 0);
    EXPECT_EQ(choose->getCurrentIndex(), 0);
}

TEST_F(ChooseSceneTest, FiftyPointsIsStillATapCountedFromTheTruncatedStart)
{
    struct Case {
        float fromX;
        float toX;
        int level; // chosen by the touch; 0 for none
        int index; // centred card afterwards
    };
    const Case cases[] = {
        {240, 290, 1, 0},       // exactly 50 to the right: a tap on the card
        {240, 190, 1, 0},       // exactly 50 to the left
        {240.9f, 290.5f, 0, 0}, // counted from 240: 50.5, a swipe (first card: no move)
        {240.9f, 190.5f, 1, 0}, // counted from 240: -49.5, a tap
        {240, 189.9f, 0, 1},    // a swipe to the left
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        touch(engine::Vec2(c.fromX, 400), engine::Vec2(c.toX, 400));
        EXPECT_EQ(CurrentLevel, c.level) << c.fromX << " to " << c.toX;
        EXPECT_EQ(choose->getCurrentIndex(), c.index) << c.fromX << " to " << c.toX;
    }
}

TEST_F(ChooseSceneTest, ChoosingALevelSlidesTheLoadingScreenInAndTheLevelSelectOut)
{
    for (int i = 0; i < 5; ++i) {
        touch(engine::Vec2(300, 400), engine::Vec2(200, 400));
        stepFrames(kCarouselFrames);
    }
    engine::RefPtr<ChooseScene> keep(choose);
    tap(kMiddle);
    EXPECT_EQ(CurrentLevel, 6);
    ASSERT_EQ(scene->getChildrenCount(), 2u);
    engine::Node* loading = scene->getChildren()[1];
    EXPECT_STREQ(loading->className(), "LoadingScene");
    EXPECT_EQ(loading->getPosition(), engine::Vec2(480, 0));

    // The level select takes no more input on its way out.
    EXPECT_FALSE(director().touchDispatcher().isRegistered(choose));
    EXPECT_FALSE(choose->isKeypadEnabled());
    stepFrames(17);
    EXPECT_GT(loading->getPosition().x, 0);
    stepFrames(1);
    EXPECT_NEAR(loading->getPosition().x, 0, 1e-3);
    EXPECT_NEAR(choose->getPosition().x, -480, 1e-3);
    EXPECT_EQ(choose->getParent(), nullptr) << "the level select removed itself";
    ASSERT_EQ(scene->getChildrenCount(), 1u);
    EXPECT_EQ(scene->getChildren()[0], loading);
}

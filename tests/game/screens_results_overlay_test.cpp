// The results overlay of a won run: the star lines at their edges, the
// figures and their clamp, the best score's strict rule, continuing to the
// next level or the same one, and the upgrade screen opened over it.

#include "battle_scene_fixture.hpp"
#include "screens_upgrade_fixture.hpp"

#include "screens/ChangeScene.hpp"
#include "screens/GameOverScene.hpp"
#include "screens/LoadingScene.hpp"

#include "engine/Menu.hpp"
#include "engine/Settings.hpp"
#include "engine/Texture.hpp"

#include "catalogue/Pictures.hpp"

#include <algorithm>
#include <string>
#include <vector>

// Puts the results overlay on a live battle and reads it back through its sprites: pictures by
// file name, digits by texture cell, the continue button by tag. showResults() skips the long wait
// by adding the overlay itself, and one test runs the whole wait to show that the battle gets
// there too. Level, gold and best scores are globals, so a test sets them before it calls
// showResults(). Tests with a table of cases call TearDown() and SetUp() by hand for a fresh
// battle, after which the overlay has to be shown again.
class ResultsOverlayTest : public BattleSceneTest {
protected:
    void SetUp() override
    {
        BattleSceneTest::SetUp();
        startBattle();
    }

    // What the battle layer does 600 frames after the boss's fall.
    GameOverScene* showResults(int score)
    {
        battle->runState = 1;
        results = engine::make<GameOverScene>(battle, score);
        battle->addChild(results, GameOverScene::kZOrder, 0);
        CurrentTag = kTagResults;
        return results;
    }

    // The overlay's sprites on a picture, in the order they were added.
    std::vector<engine::Sprite*> spritesOf(const char* picture) const
    {
        std::vector<engine::Sprite*> found;
        // A sprite without a texture is passed over before its picture's name would be read.
        for (auto* sprite : childrenOf<engine::Sprite>(results))
            if (sprite->getTexture() && sprite->getTexture()->name() == picture)
                found.push_back(sprite);
        return found;
    }

    // The visible digits of the figure at height y, left to right.
    std::string figureAt(float y) const
    {
        std::string text;
        // Digit cells are 20 wide, so a cell starting at x = 60 is a '3'. The height is compared
        // exactly, so callers must pass the same float sum the overlay uses, such as 0.55f * 800.
        // The digits are not sorted: the text relies on their having been added from left to
        // right.
        for (engine::Sprite* digit : spritesOf("win_lost_ui06.png"))
            if (digit->getPosition().y == y && digit->isVisible())
                text += char('0' + int(digit->getTextureRect().origin.x / 20));
        return text;
    }

    // Looks through all the overlay's menus for the tag and returns null when no item has it, so
    // tests assert on the result before using it.
    engine::MenuItemSprite* continueButton() const
    {
        for (auto* menu : childrenOf<engine::Menu>(results))
            for (engine::Node* item : menu->getChildren())
                if (item->getTag() == GameOverScene::kTagContinue)
                    return static_cast<engine::MenuItemSprite*>(item);
        return nullptr;
    }

    // The default of -1 stands for "never written", which no gold or score saved in these tests
    // can equal.
    std::int32_t savedInt(const std::string& key)
    {
        return DirectorTest::director().settings().getIntegerForKey(key, -1);
    }

    // Borrowed: the battle owns the overlay, so this goes stale when the battle is torn down or
    // slides away.
    GameOverScene* results = nullptr;
};

// Frames after the fall: the picture appears at 150 just above the screen, has come in by 210,
// rests at 500, is on its way out by 560, and the overlay comes at 600. Each edge is tested one
// frame before and on the frame itself.
TEST_F(ResultsOverlayTest, AWonRunStopsTheGunsShowsThePictureAndTheResultsAtSixHundredFrames)
{
    plane()->score = 4321;
    // What the collision pass does in the frame the boss falls.
    battle->runState = 1;
    // Counting from zero makes the sums of the steps below equal to the frames since the fall.
    battle->frameCount = 0;
    stepFrames(1);
    EXPECT_FALSE(plane()->isReady) << "the guns stop";

    stepFrames(148);
    EXPECT_EQ(battle->teacherSprite, nullptr);
    stepFrames(1);
    ASSERT_NE(battle->teacherSprite, nullptr);
    const float height = battle->teacherSprite->getContentSize().height;
    EXPECT_EQ(battle->teacherSprite->getParent(), battle);
    EXPECT_EQ(battle->teacherSprite->getZOrder(), 50);
    EXPECT_EQ(battle->teacherSprite->getPosition(), engine::Vec2(240, 800 + height / 2));
    stepFrames(60);
    // The picture has moved 1.1 of its height, a tenth past its resting place at 800 - height / 2;
    // by frame 500 it is back on that place. The tolerance allows for rounding in the added steps.
    EXPECT_NEAR(battle->teacherSprite->getPosition().y, 800 + height / 2 - 1.1f * height, 1e-3);

    stepFrames(290);
    EXPECT_EQ(battle->frameCount, 500);
    EXPECT_EQ(battle->teacherSprite->getPosition(), engine::Vec2(240, 800 - height / 2));
    stepFrames(60);
    // At 800 + 0.6 * height even the lower edge is above the top of the screen.
    EXPECT_NEAR(battle->teacherSprite->getPosition().y, 800 - height / 2 + 1.1f * height, 1e-3);

    // This reaches frame 599, the last one without the overlay.
    stepFrames(39);
    EXPECT_TRUE(childrenOf<GameOverScene>(battle).empty());
    EXPECT_EQ(CurrentTag, kTagPlaying);
    stepFrames(1);
    const auto shown = childrenOf<GameOverScene>(battle);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->getZOrder(), GameOverScene::kZOrder);
    EXPECT_EQ(shown[0]->getTag(), 0);
    EXPECT_EQ(shown[0]->battleLayer, battle);
    EXPECT_EQ(CurrentTag, kTagResults);
    // figureAt() reads the overlay from the member, which showResults() would otherwise have set.
    results = shown[0];
    EXPECT_EQ(figureAt(0.55f * 800), "4321");
    stepFrames(600);
    EXPECT_EQ(childrenOf<GameOverScene>(battle).size(), 1u) << "shown once";
}

TEST_F(ResultsOverlayTest, StarsNeedMoreThanEachLine)
{
    struct Case {
        int level;
        double fraction;
        int offset;
        int stars;
    };
    // Three stars need more than the level's full score, two more than 0.8 of it and one more than
    // 0.6. An offset of 0 sits on the line and misses its star, an offset of 1 is just over it.
    const Case cases[] = {
        {1, 1, 1, 3},   {1, 1, 0, 2}, {1, 0.8, 1, 2}, {1, 0.8, 0, 1}, {1, 0.6, 1, 1},
        {1, 0.6, 0, 0}, {6, 1, 0, 2}, {6, 0.8, 0, 1}, {6, 0.6, 0, 0}, {3, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // Levels count from 1 and the table from 0.
        const std::int32_t line = GameOverScene::fullStarScores[c.level - 1];
        // The product is cut to a whole number before the offset is added. With a line of 1000 and
        // a fraction of 0.8 the scores tried would be 800 and 801.
        const int score = int(line * c.fraction) + c.offset;
        SCOPED_TRACE(testing::Message() << "level " << c.level << " score " << score);
        // gtest runs its own SetUp and TearDown only around the whole test. Tearing down first
        // keeps the calls in pairs, and the last SetUp is matched by gtest's TearDown.
        TearDown();
        SetUp();
        CurrentLevel = c.level;
        showResults(score);
        const auto stars = spritesOf("win_lost_ui09.png");
        ASSERT_EQ(stars.size(), 3u);
        const float x[] = {0.35f * 480, 240, 0.65f * 480};
        for (int i = 0; i < 3; ++i) {
            // Stars are lit from the left: with two earned, the cells start at 64, 64 and 0.
            EXPECT_EQ(stars[i]->getTextureRect(), engine::Rect(i < c.stars ? 64 : 0, 0, 64, 60)) << "star " << i;
            EXPECT_EQ(stars[i]->getPosition(), engine::Vec2(x[i], 0.65f * 800));
        }
    }
}

TEST_F(ResultsOverlayTest, FiguresShowTheirDigitsAndTheGoldIsHeldToSevenOfThem)
{
    struct Case {
        int score;
        std::int32_t gold;
        std::string scoreText;
        std::string goldText;
    };
    // The rows cover a lone zero, which still shows one digit, a zero at the end, a gold of
    // exactly seven digits that stays as it is, and values of eight digits held to 9999999.
    const Case cases[] = {
        {0, 0, "0", "0"},
        {10, 1000000, "10", "1000000"},
        {12345678, 10000000, "9999999", "9999999"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        TearDown();
        SetUp();
        current_Gold = c.gold;
        showResults(c.score);
        EXPECT_EQ(figureAt(0.55f * 800), c.scoreText);
        EXPECT_EQ(figureAt(0.43f * 800), c.goldText);
        // The global itself is lowered, not just the figure on the screen.
        EXPECT_EQ(current_Gold, std::min(c.gold, 9999999));
        // Each figure has seven digit sprites whatever its value, and those not needed are hidden:
        // a score of 0 shows one and hides six.
        EXPECT_EQ(spritesOf("win_lost_ui06.png").size(), 14u);
    }
    // The lowered gold waits for the next background save.
    EXPECT_EQ(savedInt("current_Gold"), -1);
}

TEST_F(ResultsOverlayTest, TheFiguresAndTheirLabelsStandOnOpaqueBandsDrawnUnderThem)
{
    // Seven digits make the figure as wide as it can get.
    showResults(1234567);
    const std::vector<engine::Sprite*> bands = spritesOf(catalogue::kFigureBacking.file);
    ASSERT_EQ(bands.size(), 2u);
    const auto& children = results->getChildren();
    const auto place = [&](const engine::Node* node) {
        return std::find(children.begin(), children.end(), node) - children.begin();
    };
    // Takes the sprite's position as its centre.
    const auto box = [](const engine::Sprite* sprite) {
        const engine::Size size = sprite->getContentSize();
        const engine::Vec2 at = sprite->getPosition();
        return engine::Rect(at.x - size.width / 2, at.y - size.height / 2, size.width, size.height);
    };
    for (const char* picture : {"win_lost_ui06.png", "win_lost_ui07.png", "win_lost_ui08.png"})
        for (engine::Sprite* shown : spritesOf(picture)) {
            // Unused digits are hidden, so they need no band behind them.
            if (!shown->isVisible())
                continue;
            const engine::Rect own = box(shown);
            const auto under = std::find_if(bands.begin(), bands.end(), [&](engine::Sprite* band) {
                const engine::Rect area = box(band);
                // Both shapes are upright rectangles, so two opposite corners inside the band mean
                // that the whole sprite is inside.
                return area.containsPoint(own.origin) && area.containsPoint(engine::Vec2(own.maxX(), own.maxY()));
            });
            ASSERT_NE(under, bands.end())
                << picture << " at " << shown->getPosition().x << ", " << shown->getPosition().y;
            EXPECT_EQ((*under)->getOpacity(), 255);
            // Siblings are drawn by z-order and then by their place in the list, so both are
            // looked at.
            EXPECT_TRUE(shown->getZOrder() > (*under)->getZOrder() || place(shown) > place(*under)) << picture;
        }
}

TEST_F(ResultsOverlayTest, OnlyABeatenBestScoreIsStoredAndEarnsTheBadge)
{
    struct Case {
        int level;
        std::int32_t best;
        int score;
        bool beaten;
    };
    // A tie does not count as beaten. In the last row 20000000 is held to 9999999, which only
    // equals the stored best.
    for (const Case& c : {Case{1, 5000, 5001, true}, Case{1, 5000, 5000, false}, Case{2, 5000, 4999, false},
                          Case{6, 0, 1, true}, Case{4, 9999999, 20000000, false}}) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " best " << c.best << " score " << c.score);
        TearDown();
        SetUp();
        CurrentLevel = c.level;
        maxScores[c.level - 1] = c.best;
        showResults(c.score);
        const std::string key = "maxScores" + std::to_string(c.level - 1);
        EXPECT_EQ(maxScores[c.level - 1], c.beaten ? c.score : c.best);
        // When the best stands, the key must not be written at all, so the read gives the default
        // of -1.
        EXPECT_EQ(savedInt(key), c.beaten ? c.score : -1);
        EXPECT_EQ(spritesOf("win_lost_ui10.png").size(), c.beaten ? 1u : 0u);
    }
}

TEST_F(ResultsOverlayTest, BuildingPlaysTheWinCueWhateverTheSwitchAndTakesTheInput)
{
    isAudioOn = false;
    // Reset so that the results tag checked below must come from building the overlay.
    CurrentTag = kTagPlaying;
    battle->runState = 1;
    // Built by hand because showResults() sets the tag itself and would hide whether building does
    // so.
    results = engine::make<GameOverScene>(battle, 100);
    EXPECT_EQ(CurrentTag, kTagResults);
    EXPECT_EQ(effectsPlayed().back(), "music/gamewin.ogg");
    battle->addChild(results, GameOverScene::kZOrder, 0);
    const auto titles = spritesOf("win_lost_ui02.png");
    ASSERT_EQ(titles.size(), 1u);
    EXPECT_EQ(titles[0]->getTextureRect(), cellOf(catalogue::kResultTitles, 1));
    EXPECT_EQ(titles[0]->getPosition(), engine::Vec2(240, 0.85f * 800));
}

TEST_F(ResultsOverlayTest, ContinueGoesThroughTheLoadingScreenToTheNextLevelUpToThree)
{
    struct Case {
        int level;
        int next;
        const char* picture;
    };
    // Levels 1 and 2 lead on to the next one. Level 3 and level 6 are played again, and their
    // button carries another picture.
    for (const Case& c : {Case{1, 2, "win_lost_ui04.png"}, Case{2, 3, "win_lost_ui04.png"},
                          Case{3, 3, "win_lost_ui05.png"}, Case{6, 6, "win_lost_ui05.png"}}) {
        SCOPED_TRACE(testing::Message() << "level " << c.level);
        TearDown();
        SetUp();
        CurrentLevel = c.level;
        showResults(1000);
        ASSERT_NE(continueButton(), nullptr);
        EXPECT_EQ(continueButton()->getNormalImage()->getTexture()->name(), c.picture);
        EXPECT_EQ(continueButton()->getPosition(), at::kContinue);

        tap(at::kContinue);
        EXPECT_EQ(CurrentLevel, c.next);
        EXPECT_EQ(CurrentTag, kTagNone);
        ASSERT_EQ(childrenOf<LoadingScene>(scene).size(), 1u);
        EXPECT_EQ(childrenOf<LoadingScene>(scene)[0]->getPosition(), engine::Vec2(480, 0));

        // Halfway through the slide the button has moved with the battle;
        // a press on it changes nothing.
        stepFrames(9);
        // Nine of the slide's 18 frames take the battle half of 480 to the left.
        EXPECT_FLOAT_EQ(battle->getPosition().x, -240);
        tap(at::kContinue + engine::Vec2(-240, 0));
        EXPECT_EQ(childrenOf<LoadingScene>(scene).size(), 1u);
        EXPECT_EQ(CurrentLevel, c.next);

        // 9 + 8 = 17 frames, the last one with the old battle still in the scene.
        stepFrames(8);
        EXPECT_EQ(childrenOf<GameScene>(scene).size(), 1u);
        stepFrames(1);
        EXPECT_TRUE(childrenOf<GameScene>(scene).empty()) << "the battle and its results go at the slide's end";
        // The loading screen then builds the next battle.
        stepFrames(40);
        // The fixture's battle and results pointers still mean the battle that has gone, so from
        // here only the scene and the globals are read.
        ASSERT_EQ(childrenOf<GameScene>(scene).size(), 1u);
        EXPECT_EQ(CurrentTag, kTagPlaying);
    }
}

TEST_F(ResultsOverlayTest, TheUpgradeScreenOverTheResultsTakesTheInputUntilItCloses)
{
    // Starting from nothing, the 3000 checked below is exactly what pack 2 pays.
    current_Gold = 0;
    showResults(1000);
    tap(at::kResultsUpgrade);
    EXPECT_EQ(CurrentTag, kTagUpgradeOverResults);
    // Over the results the screen is a child of the battle, not of the scene as it is over the
    // pause overlay.
    const auto screens = childrenOf<ChangeScene>(battle);
    ASSERT_EQ(screens.size(), 1u);
    EXPECT_EQ(screens[0]->getZOrder(), ChangeScene::kOverBattleZ);
    EXPECT_EQ(screens[0]->getPosition(), engine::Vec2(-480, 0));
    stepFrames(18);
    EXPECT_EQ(screens[0]->getPosition(), engine::Vec2(0, 0));

    // The continue button lies under gold pack 2: the pack gets the touch.
    tap(at::kContinue);
    EXPECT_TRUE(childrenOf<LoadingScene>(scene).empty());
    EXPECT_EQ(current_Gold, 3000);
    // The results' own upgrade button is covered too: a press on it must not open a second screen.
    tap(at::kResultsUpgrade);
    EXPECT_EQ(childrenOf<ChangeScene>(battle).size(), 1u);
    EXPECT_EQ(CurrentTag, kTagUpgradeOverResults);

    tap(at::kClose);
    // The input returns to the results at the tap, while the screen needs 18 more frames to slide
    // out and go.
    EXPECT_EQ(CurrentTag, kTagResults);
    stepFrames(18);
    EXPECT_TRUE(childrenOf<ChangeScene>(battle).empty());
    tap(at::kContinue);
    EXPECT_EQ(childrenOf<LoadingScene>(scene).size(), 1u);
}

// The upgrade screen on its own, as the main menu opens it: its figures,
// buying a level, the gold packs, the notice, the preview plane and its
// bullets, and the way back to the main menu.

#include "battle_fixture.hpp"
#include "screens_upgrade_fixture.hpp"

#include "battle/PlayerPlane.hpp"
#include "data/APPData.hpp"
#include "screens/ChangeScene.hpp"
#include "screens/MainScene.hpp"

#include "engine/Label.hpp"
#include "engine/Settings.hpp"
#include "engine/Texture.hpp"

#include <string>
#include <vector>

// Opens the upgrade screen straight on the scene, with no battle under it, and works it by touches
// at the places named in the shared fixture. Gold and levels are globals that the screen shows,
// spends and saves, so a test sets them, calls open(), touches, and then compares globals,
// settings, figures and preview plane with each other. Tests with a table of cases call TearDown()
// and SetUp() by hand for each row, which leaves the screen pointer stale until open() runs again.
class UpgradeScreenTest : public BattleTest {
protected:
    void SetUp() override
    {
        BattleTest::SetUp();
        // The main menu clears the level.
        CurrentLevel = 0;
    }

    // Call this after setting gold and levels, since the figures checked right after it already
    // show them. The scene keeps the screen alive.
    ChangeScene* open()
    {
        screen = engine::make<ChangeScene>();
        scene->addChild(screen);
        return screen;
    }

    engine::Settings& settings() { return DirectorTest::director().settings(); }
    // A result of -1 means that the key was never written; neither gold nor a level is negative in
    // these tests.
    std::int32_t savedInt(const std::string& key) { return settings().getIntegerForKey(key, -1); }

    // Borrowed from the scene, and stale once the screen has closed and slid away.
    ChangeScene* screen = nullptr;
};

TEST_F(UpgradeScreenTest, FiguresShowEachRowsLevelTheGoldAndTheFirstRowsCost)
{
    // Row 0 goes up to level 4 and the others to 3, so rows 0 and 3 are at their highest here and
    // the other three are not.
    const std::int32_t levels[5] = {4, 0, 2, 3, 1};
    std::copy(std::begin(levels), std::end(levels), current_levels);
    current_Gold = 1050;
    open();

    const char* expected[5] = {"4/4", "0/3", "2/3", "3/3", "1/3"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(figureText(screen->levelFigures[i]), expected[i]) << "row " << i;
        const bool highest = levels[i] >= ChangeScene::maxLevels[i];
        // The button picture holds two cells, one above the other: y = 0 while a level can be
        // bought and y = 53 at the highest.
        EXPECT_EQ(screen->upgradeButtons[i]->getTextureRect(), engine::Rect(0, highest ? 53 : 0, 119, 53));
    }
    EXPECT_EQ(figureText(screen->goldFigure), "1050");
    // Row 0 is at its highest level, whose table entry is 0.
    EXPECT_EQ(figureText(screen->costFigure), "0");
    EXPECT_EQ(screen->rowHighlight->getPosition(), at::row(0));
}

TEST_F(UpgradeScreenTest, NumberFiguresPutTheSecondValueLeftOfTheSeparator)
{
    // The screen is needed only for its digit texture and for the method under test.
    open();
    auto* figure = engine::SpriteBatchNode::createWithTexture(screen->levelDigitTexture);
    struct Case {
        std::int32_t value;
        std::int32_t second;
        int set;
        std::string text;
        float leftmostX;
    };
    // A second value of -1 means no separator, and a negative value shows as 0. In set 1 a value
    // alone starts at 13. With a second value the figure grows to the left: "0/4" reaches -13, and
    // "12/3", with one digit more, another 13 to -26.
    const Case cases[] = {
        {0, -1, 0, "0", 22},   {1000, -1, 0, "1000", 22}, {3000, -1, 1, "3000", 13},
        {4, 0, 1, "0/4", -13}, {3, 12, 1, "12/3", -26},   {-5, -1, 0, "0", 22},
    };
    for (const Case& c : cases) {
        // One figure serves all the cases, so each call has to clear the digits of the one before.
        // A digit left over would show in the text.
        screen->getNumSprite(c.value, figure, screen->levelDigitTexture, c.set, c.second);
        EXPECT_EQ(figureText(figure), c.text) << c.value << " " << c.second;
        float leftmost = 1e9f;
        for (const engine::Node* digit : figure->getChildren())
            leftmost = std::min(leftmost, digit->getPosition().x);
        EXPECT_FLOAT_EQ(leftmost, c.leftmostX) << c.value << " " << c.second;
    }
}

TEST_F(UpgradeScreenTest, BuyingTakesTheCostOrShowsTheNotice)
{
    struct Case {
        const char* what;
        int attribute;
        std::int32_t level;
        std::int32_t gold;
        bool bought;
        bool notice;
        std::string costAfter;
    };
    // Row 0's first level costs 200, so 200 is enough and 199 brings up the notice. Row 2 at level
    // 1 pays 800 of its 900 and then shows 1000 for the next level. At the highest level a press
    // neither buys nor complains.
    const Case cases[] = {
        {"gold exactly the cost", 0, 0, 200, true, false, "500"},
        {"one gold short", 0, 0, 199, false, true, "200"},
        {"the last level of row 0", 0, 3, 1500, true, false, "0"},
        {"row 2, its shield", 2, 1, 900, true, false, "1000"},
        {"already at the highest level", 1, 3, 5000, false, false, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        current_levels[c.attribute] = c.level;
        current_Gold = c.gold;
        open();

        tap(at::upgradeButton(c.attribute));

        // Costs are indexed by the level owned before the purchase: entry 0 is the price of going
        // from level 0 to 1.
        const std::int32_t cost = ChangeScene::upgradeCosts[c.attribute][c.level];
        const std::int32_t level = c.bought ? c.level + 1 : c.level;
        EXPECT_EQ(current_levels[c.attribute], level);
        EXPECT_EQ(current_Gold, c.bought ? c.gold - cost : c.gold);
        // The flag and the visible popup must agree, since each could be changed without the
        // other.
        EXPECT_EQ(screen->isPopupShown, c.notice);
        EXPECT_EQ(screen->noGoldPopup->isVisible(), c.notice);
        EXPECT_EQ(figureText(screen->costFigure), c.costAfter);
        EXPECT_EQ(screen->rowHighlight->getPosition(), at::row(c.attribute));
        EXPECT_EQ(figureText(screen->levelFigures[c.attribute]),
                  std::to_string(level) + "/" + std::to_string(ChangeScene::maxLevels[c.attribute]));
        EXPECT_EQ(figureText(screen->goldFigure), std::to_string(current_Gold));
        const bool highest = level >= ChangeScene::maxLevels[c.attribute];
        EXPECT_EQ(screen->upgradeButtons[c.attribute]->getTextureRect().origin.y, highest ? 53 : 0);
        // Both values are on disk at once, or neither was written.
        const std::string levelKey = "current_levels" + std::to_string(c.attribute);
        EXPECT_EQ(savedInt("current_Gold"), c.bought ? current_Gold : -1);
        EXPECT_EQ(savedInt(levelKey), c.bought ? level : -1);
        // The preview shows the next level, or the owned one at the top.
        EXPECT_EQ(screen->previewPlane->upgradeLevels[c.attribute], highest ? level : level + 1);
        // Level 1 becomes 2 with the purchase and the preview shows 3, whose shield is 50 points;
        // level 2 would give 20.
        if (c.attribute == 2) {
            EXPECT_EQ(screen->previewPlane->shieldPoints, 50) << "the shield is rebuilt for level 3";
        }
    }
}

TEST_F(UpgradeScreenTest, PreviewShowsTheTouchedRowsNextLevelAndTheOwnedOnesAfterwards)
{
    current_levels[2] = 1;
    current_levels[4] = 3;
    open();
    PlayerPlane* preview = screen->previewPlane;
    auto& touches = DirectorTest::director().touchDispatcher();

    // The touch is begun but not ended, because the next level is previewed only while the finger
    // is down.
    touches.touchBegan(at::row(2));
    EXPECT_EQ(preview->upgradeLevels[2], 2);
    EXPECT_EQ(preview->shieldPoints, 20) << "the shield is rebuilt for the previewed level";
    EXPECT_EQ(figureText(screen->costFigure), "800");

    // Sliding to a row at its highest level shows it as it is, at no cost.
    touches.touchMoved(at::row(4));
    // Leaving row 2 puts its owned level back, and the shield falls from 20 to 10 with it.
    EXPECT_EQ(preview->upgradeLevels[2], 1);
    EXPECT_EQ(preview->shieldPoints, 10);
    EXPECT_EQ(preview->upgradeLevels[4], 3);
    EXPECT_EQ(figureText(screen->costFigure), "0");
    EXPECT_EQ(screen->rowHighlight->getPosition(), at::row(4));

    // The finger leaves the rows: every level is the owned one again, and
    // the marker and the cost stay with the last row touched.
    touches.touchMoved(at::row(1));
    // The touch ends off every row, yet the marker and the cost stay on row 1, the last one
    // passed, whose first level costs 500.
    touches.touchEnded(at::kNowhere);
    const std::int32_t owned[5] = {0, 0, 1, 0, 3};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(preview->upgradeLevels[i], owned[i]) << "attribute " << i;
    EXPECT_EQ(preview->shieldPoints, 10);
    EXPECT_EQ(screen->rowHighlight->getPosition(), at::row(1));
    EXPECT_EQ(figureText(screen->costFigure), "500");
}

TEST_F(UpgradeScreenTest, APackPaysOnlyForATouchThatStaysOnPacks)
{
    struct Case {
        const char* what;
        std::vector<engine::Vec2> path;
        std::int32_t gold;
    };
    // The packs pay 200, 1000 and 3000. A touch has to begin on a pack, and the one it ends on
    // pays: sliding from pack 0 to pack 1 gives 1000, not 200. Once the finger has been off the
    // packs, coming back pays nothing.
    const Case cases[] = {
        {"on pack 0", {at::pack(0), at::pack(0)}, 200},
        {"on pack 2", {at::pack(2), at::pack(2)}, 3000},
        {"from pack 1 to elsewhere", {at::pack(1), at::kNowhere}, 0},
        {"from elsewhere onto pack 1", {at::kNowhere, at::pack(1)}, 0},
        {"from pack 0 across to pack 1", {at::pack(0), at::pack(1)}, 1000},
        {"off pack 0 and back onto it", {at::pack(0), at::kNowhere, at::pack(0)}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        // A start above zero shows that the pack's gold is added to what was there: pack 0 must
        // give 205.
        current_Gold = 5;
        open();
        auto& touches = DirectorTest::director().touchDispatcher();
        touches.touchBegan(c.path.front());
        const bool onPack = c.path.front() != at::kNowhere;
        EXPECT_EQ(screen->packHighlight->isVisible(), onPack);
        // The first point was used by touchBegan, so the moves start at index 1. A path with the
        // same place twice is a plain tap.
        for (std::size_t i = 1; i < c.path.size(); ++i)
            touches.touchMoved(c.path[i]);
        touches.touchEnded(c.path.back());

        EXPECT_EQ(current_Gold, 5 + c.gold);
        EXPECT_EQ(figureText(screen->goldFigure), std::to_string(5 + c.gold));
        // A touch that pays nothing must not save either, so the key stays unwritten.
        EXPECT_EQ(savedInt("current_Gold"), c.gold ? 5 + c.gold : -1);
        EXPECT_FALSE(screen->packHighlight->isVisible());
        EXPECT_EQ(screen->pressedPack, -1);
    }
}

TEST_F(UpgradeScreenTest, TheNoticeTakesEveryTouchUntilItsOwnControlsHideIt)
{
    // Less than the 200 that row 0's first level costs, so each press on its button brings up the
    // notice.
    current_Gold = 100;
    open();
    // The second round shows that the notice can come up again after it was hidden.
    for (engine::Vec2 control : {at::kNoticeClose, at::kNoticeButton}) {
        tap(at::upgradeButton(0));
        ASSERT_TRUE(screen->isPopupShown);
        const engine::Vec2 marker = screen->rowHighlight->getPosition();

        // Without the notice the first three would react: a row moves the marker, a button tries
        // to buy, and pack 2 pays 3000. The last place is on the notice itself but on neither
        // control.
        for (engine::Vec2 elsewhere : {at::row(3), at::upgradeButton(4), at::pack(2), at::kNoticePanel}) {
            tap(elsewhere);
            EXPECT_TRUE(screen->isPopupShown);
        }
        EXPECT_EQ(screen->rowHighlight->getPosition(), marker);
        EXPECT_EQ(current_Gold, 100);
        EXPECT_EQ(current_levels[4], 0);
        EXPECT_FALSE(screen->packHighlight->isVisible());

        // A touch that begins on a control but ends off it does not count.
        touch(control, at::kNoticePanel);
        EXPECT_TRUE(screen->isPopupShown);
        tap(control);
        EXPECT_FALSE(screen->isPopupShown);
        EXPECT_FALSE(screen->noGoldPopup->isVisible());
    }
    // The screen is usable again.
    tap(at::pack(0));
    // 100 + 200 from pack 0, so neither round spent or earned anything.
    EXPECT_EQ(current_Gold, 300);
}

// Gold stops at what the battle's display and the results show, however
// often the packs are pressed, and that is what is saved.
TEST_F(UpgradeScreenTest, APackStopsTheGoldAtSevenDigits)
{
    // Pack 2 would bring this to 10002000, which is held to 9999999. The second press starts at
    // the limit and must leave it there.
    current_Gold = 9999000;
    open();
    tap(at::pack(2));
    EXPECT_EQ(current_Gold, 9999999);
    tap(at::pack(2));
    EXPECT_EQ(current_Gold, 9999999);
    EXPECT_EQ(figureText(screen->goldFigure), "9999999");
    EXPECT_EQ(savedInt("current_Gold"), 9999999);
}

TEST_F(UpgradeScreenTest, TheNoticeSaysLineNineOrOurOwnTextWhenTheFileLacksIt)
{
    struct Case {
        std::size_t lines;
        std::string text;
    };
    // The text is the message at index 9, so ten lines are just enough and nine end at index 8.
    // With no lines there is no dialog either, which tests the empty list as well as the short
    // one.
    for (const Case& c :
         {Case{10, "line 9"}, Case{12, "line 9"}, Case{9, "Too little gold."}, Case{0, "Too little gold."}}) {
        TearDown();
        SetUp();
        auto& dialogs = APPData::shareAppData()->dialogs;
        // The dialogs belong to a shared object, so each case clears them and fills them before
        // the screen opens and reads its text.
        dialogs.clear();
        if (c.lines) {
            dialogs.emplace_back();
            for (std::size_t i = 0; i < c.lines; ++i)
                dialogs[0].messages.push_back({"line " + std::to_string(i), int(i), 0});
        }
        open();
        const auto labels = childrenOf<engine::LabelTTF>(screen->noGoldPopup);
        ASSERT_EQ(labels.size(), 1u);
        EXPECT_EQ(labels[0]->getString(), c.text) << c.lines << " lines";
        EXPECT_EQ(labels[0]->getDimensions(), engine::Size(0.7f * 480, 50));
    }
}

TEST_F(UpgradeScreenTest, ClosingGoesBackToTheMainMenu)
{
    // An arbitrary value that opening and closing must leave alone.
    CurrentTag = 42;
    open();
    tap(at::kClose);
    // The menu is there at the tap, one screen width to the left, and both screens share the scene
    // until the slide ends.
    ASSERT_EQ(childrenOf<MainScene>(scene).size(), 1u);
    EXPECT_EQ(childrenOf<MainScene>(scene)[0]->getPosition(), engine::Vec2(-480, 0));
    stepFrames(18);
    EXPECT_TRUE(childrenOf<ChangeScene>(scene).empty());
    EXPECT_EQ(childrenOf<MainScene>(scene)[0]->getPosition(), engine::Vec2(0, 0));
    EXPECT_EQ(CurrentTag, 42) << "outside a battle nobody owns the input";
}

TEST_F(UpgradeScreenTest, PreviewBulletsStayOutOfTheBattlesArrayAndGoWithTheScreen)
{
    open();
    // Gives the preview plane time to fire, so that there is a bullet to follow.
    stepFrames(30);
    PlayerPlane* preview = screen->previewPlane;
    ASSERT_GT(preview->bulletArray()->count(), 0u);
    EXPECT_NE(preview->bulletArray(), player_Bullet);
    EXPECT_EQ(player_Bullet->count(), 0u);
    EXPECT_FALSE(preview->bulletBatch->getChildren().empty());
    EXPECT_EQ(preview->bulletBatch->getParent(), screen);

    // This reference keeps the bullet alive after the screen has gone, so its count can still be
    // read. A count of 1 then means that every other holder has let go.
    engine::RefPtr<engine::Ref> bullet(preview->bulletArray()->at(0));
    tap(at::kClose);
    // 18 frames for the slide and one more for what the screen held to be released.
    stepFrames(19);
    EXPECT_EQ(bullet->refCount(), 1u) << "only the test still holds a preview bullet";
    EXPECT_EQ(player_Bullet->count(), 0u);
}

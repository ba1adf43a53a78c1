// The status display's rules: left-aligned figures of at most seven digits,
// the bomb count's two digits, the life, shield and secondary pips, the
// power lights and the transform glow.

#include "battle_scene_fixture.hpp"

#include <string>

// The tests set the globals and the plane's fields directly, call updateUI() or setNum(), and read
// the result back from the sprites' visibility and texture cells. No frames are stepped in
// between, so nothing else changes the values.
class BattleDisplayTest : public BattleSceneTest {
protected:
    // The digits a row shows, most significant first ("" for none).
    static std::string shown(engine::Sprite* const (&row)[GameScene::kFigureDigits])
    {
        std::string digits;
        for (const engine::Sprite* digit : row)
            if (digit->isVisible())
                digits += char('0' + int(digit->getTextureRect().origin.x / 18));
        return digits;
    }
    // Counts visible sprites without telling which they are; a test that cares about the order
    // checks that separately.
    int visibleCount(engine::Sprite* const* sprites, int count)
    {
        int visible = 0;
        for (int i = 0; i < count; ++i)
            visible += sprites[i]->isVisible();
        return visible;
    }
};

TEST_F(BattleDisplayTest, FiguresAreLeftAlignedAndClampedToSevenDigits)
{
    struct Case {
        int value;
        const char* digits;
    };
    // Zero still shows one digit, and 20406 keeps its inner zeros. From 10000000 on the value is
    // clamped to 9999999 instead of losing its leading digit.
    const Case cases[] = {{0, "0"},
                          {7, "7"},
                          {10, "10"},
                          {99, "99"},
                          {100, "100"},
                          {20406, "20406"},
                          {999999, "999999"},
                          {1000000, "1000000"},
                          {9999999, "9999999"},
                          {10000000, "9999999"},
                          {2147483647, "9999999"}};
    for (const Case& c : cases) {
        battle->setNum(c.value, 0);
        EXPECT_EQ(shown(battle->scoreDigits), c.digits) << c.value;
        battle->setNum(c.value, 1);
        EXPECT_EQ(shown(battle->goldDigits), c.digits) << c.value;
    }
    // Slot 0 holds the most significant digit; the rest are hidden.
    battle->setNum(42, 0);
    EXPECT_TRUE(battle->scoreDigits[0]->isVisible());
    EXPECT_TRUE(battle->scoreDigits[1]->isVisible());
    EXPECT_FALSE(battle->scoreDigits[2]->isVisible());
    EXPECT_EQ(battle->scoreDigits[0]->getTextureRect(), cellOf(catalogue::kSmallDigits, 4));

    // The refresh draws the plane's score and the gold.
    plane()->score = 3056;
    current_Gold = 81;
    battle->updateUI();
    EXPECT_EQ(shown(battle->scoreDigits), "3056");
    EXPECT_EQ(shown(battle->goldDigits), "81");
}

TEST_F(BattleDisplayTest, TheBombCountShowsItsTensOnlyFromTen)
{
    struct Case {
        int bombs;
        bool tensShown;
        float tensCell;
        float unitsCell;
    };
    // Items stop at 99, but a settings file can hold more: the last two
    // digits show, never a cell beyond the strip.
    const Case cases[] = {{1, false, 0, 37},
                          {9, false, 0, 9 * 37},
                          {10, true, 37, 0},
                          {99, true, 9 * 37, 9 * 37},
                          {150, true, 5 * 37, 0}};
    for (const Case& c : cases) {
        bombCounts = c.bombs;
        battle->updateUI();
        EXPECT_EQ(battle->bombDigits[1]->isVisible(), c.tensShown) << c.bombs;
        if (c.tensShown) {
            EXPECT_EQ(battle->bombDigits[1]->getTextureRect().origin.x, c.tensCell) << c.bombs;
        }
        EXPECT_EQ(battle->bombDigits[0]->getTextureRect().origin.x, c.unitsCell) << c.bombs;
        EXPECT_EQ(battle->bombButton->getTextureRect(), battle->bombFrames[1]) << c.bombs;
    }
    // No bomb left: the refresh leaves the button's picture as it is.
    battle->bombButton->setTextureRect(battle->bombFrames[0]);
    bombCounts = 0;
    battle->updateUI();
    EXPECT_EQ(battle->bombButton->getTextureRect(), battle->bombFrames[0]);
}

TEST_F(BattleDisplayTest, LifePipsShowTensOfLifePointsAndKeepTheFirstBelowTen)
{
    struct Case {
        int blood;
        bool firstBefore; // what the first pip showed before the refresh
        int visible;
        bool firstAfter;
    };
    // One pip stands for ten points, rounded down: 35 shows 3. From 1 to 9 points the first pip
    // keeps its earlier state, so 5 gives one pip or none, depending on firstBefore. At zero or
    // below it is hidden in any case.
    const Case cases[] = {
        {60, false, 6, true}, {35, false, 3, true}, {10, false, 1, true}, {5, true, 1, true},
        {5, false, 0, false}, {0, true, 0, false},  {-4, true, 0, false},
    };
    for (const Case& c : cases) {
        // Lights the whole row first, so the refresh must actively hide the pips beyond the count.
        for (engine::Sprite* pip : battle->lifePips)
            pip->setVisible(true);
        battle->lifePips[0]->setVisible(c.firstBefore);
        plane()->blood = c.blood;
        battle->updateUI();
        EXPECT_EQ(visibleCount(battle->lifePips, GameScene::kPipsPerRow), c.visible) << c.blood;
        EXPECT_EQ(battle->lifePips[0]->isVisible(), c.firstAfter) << c.blood;
    }
}

TEST_F(BattleDisplayTest, ShieldAndSecondaryPipsDoubleOnceALevelIsBought)
{
    struct Case {
        int bought; // current_levels entry
        int level;  // the plane's copy
        int visible;
    };
    // With nothing bought the plane's copy counts as it is: 0/2 shows 2. Once a level is bought,
    // 1/1 shows 2 and 3/3 shows 6, while 2/4 also ends at 6.
    const Case cases[] = {{0, 0, 0}, {0, 2, 2}, {1, 1, 2}, {3, 3, 6}, {2, 4, 6}};
    for (const Case& c : cases) {
        // Slot 2 belongs to the shield and slot 3 to the secondary weapon. Both get the same
        // values, so one expected count serves both rows.
        current_levels[2] = current_levels[3] = c.bought;
        plane()->upgradeLevels[2] = plane()->upgradeLevels[3] = c.level;
        battle->updateUI();
        EXPECT_EQ(visibleCount(battle->shieldPips, GameScene::kPipsPerRow), c.visible) << c.bought << "/" << c.level;
        EXPECT_EQ(visibleCount(battle->secondaryPips, GameScene::kPipsPerRow), c.visible) << c.bought << "/" << c.level;
    }
}

TEST_F(BattleDisplayTest, LightsShowTheEnergyAndTheGlowAFullGaugeBeforeTransforming)
{
    struct Case {
        int energy;
        bool transformed;
        int lights;
        bool glow;
    };
    // The number of lights equals the energy, transformed or not. The glow needs both a full gauge
    // of 9 and a plane that is not transformed: 8 is too little, and 9 while transformed lights
    // the row alone.
    const Case cases[] = {
        {0, false, 0, false}, {4, false, 4, false}, {8, false, 8, false}, {9, false, 9, true}, {9, true, 9, false}};
    for (const Case& c : cases) {
        plane()->energy = c.energy;
        plane()->isTransformed = c.transformed;
        battle->updateUI();
        EXPECT_EQ(visibleCount(battle->powerLights, GameScene::kPowerLights), c.lights) << c.energy;
        for (int i = 0; i < c.lights; ++i)
            EXPECT_TRUE(battle->powerLights[i]->isVisible()) << "the lights fill from the first: " << i;
        EXPECT_EQ(battle->transformGlow->isVisible(), c.glow) << c.energy << (c.transformed ? " transformed" : "");
    }
}

// What each item does to the player's plane when it is collected, with the
// pick-up sound and flash.

#include "battle_fixture.hpp"

#include "battle/PlayerPlane.hpp"
#include "battle/Props.hpp"

#include "engine/Settings.hpp"

#include <functional>

// Hands items straight to a player plane and checks what changed on the plane, in the global
// counters and in the saved settings. Nothing has to fly or collide: collect builds an item and
// passes it to getProps in one call. The first two tests rebuild the whole fixture for every item
// they try, so that gold, bombs, upgrade levels and the sound log start fresh. The last one steps
// frames to time the flash.
class PickupTest : public BattleTest {
protected:
    void SetUp() override
    {
        // The base set-up has to run first: it creates battleLayer and loads the animations and
        // bullet frames before the plane is built.
        BattleTest::SetUp();
        plane = engine::make<PlayerPlane>(battleLayer, true);
        battleLayer->addChild(plane, 60, 55);
    }

    void collect(int kind, int value = 20)
    {
        plane->getProps(engine::make<Props>(battleLayer, engine::Vec2(240, 400), kind, value));
    }

    // The default of -1 is no possible count, so a key that was never saved cannot pass for a
    // saved 0.
    std::int32_t saved(const char* key) { return director().settings().getIntegerForKey(key, -1); }

    PlayerPlane* plane = nullptr;
};

TEST_F(PickupTest, EachKindHasItsEffect)
{
    // The before step runs on a newly built plane and check runs after the pick-up. Both get the
    // plane as an argument because every SetUp replaces it.
    struct Case {
        const char* name;
        int kind;
        int value;
        std::function<void(PlayerPlane&)> before;
        std::function<void(PlayerPlane&)> check;
    };
    auto none = [](PlayerPlane&) {};
    const Case cases[] = {
        {"gold", 4, 20, none,
         [&](PlayerPlane&) {
             EXPECT_EQ(current_Gold, 20);
             EXPECT_EQ(saved("current_Gold"), 20);
         }},
        {"gold of another value", 4, 35, [](PlayerPlane&) { current_Gold = 100; },
         [&](PlayerPlane&) { EXPECT_EQ(saved("current_Gold"), 135); }},
        {"gold at the seven digits shown", 4, 20, [](PlayerPlane&) { current_Gold = 9999990; },
         [&](PlayerPlane&) {
             // 9999990 + 20 would be 10000010; the total stops at 9999999, and the capped number
             // is what gets saved.
             EXPECT_EQ(current_Gold, 9999999);
             EXPECT_EQ(saved("current_Gold"), 9999999);
         }},
        {"missiles without a secondary weapon", 5, 20, none, [](PlayerPlane& p) { EXPECT_EQ(p.hasItemMissiles, 1); }},
        {"missiles with one", 5, 20, [](PlayerPlane& p) { p.upgradeLevels[3] = 2; },
         [](PlayerPlane& p) { EXPECT_EQ(p.hasItemMissiles, 0); }},
        {"repair", 7, 20, [](PlayerPlane& p) { p.blood = 5; }, [](PlayerPlane& p) { EXPECT_EQ(p.blood, 15); }},
        {"repair up to full life", 7, 20,
         [](PlayerPlane& p) {
             // A repair is worth 10 (5 became 15 above), so 35 would reach 45; with
             // current_levels[0] at 2 it stops at 40.
             current_levels[0] = 2;
             p.blood = 35;
         },
         [](PlayerPlane& p) { EXPECT_EQ(p.blood, 40); }},
        {"shield", 8, 20,
         [](PlayerPlane& p) {
             p.upgradeLevels[2] = 2;
             p.shieldPoints = 0;
             // Hidden first, so that the check proves the pick-up itself shows the shield again.
             p.shieldSprite->setVisible(false);
         },
         [](PlayerPlane& p) {
             EXPECT_EQ(p.shieldPoints, 20);
             EXPECT_TRUE(p.shieldSprite->isVisible());
         }},
        {"bomb", 9, 20, [](PlayerPlane&) { bombCounts = 4; },
         [&](PlayerPlane&) {
             EXPECT_EQ(bombCounts, 5);
             EXPECT_EQ(saved("bombCounts"), 5);
         }},
        {"bomb at the most", 9, 20, [](PlayerPlane&) { bombCounts = 99; },
         [&](PlayerPlane&) {
             EXPECT_EQ(bombCounts, 99);
             EXPECT_EQ(saved("bombCounts"), 99);
         }},
        {"new gun", 11, 20, none,
         [](PlayerPlane& p) {
             // Kinds 10, 11 and 12 select weaponType 0, 1 and 2.
             EXPECT_EQ(p.weaponType, 1);
             EXPECT_EQ(p.weaponPower, 1);
         }},
        {"new gun at the highest level", 12, 20, [](PlayerPlane&) { current_levels[1] = 3; },
         [](PlayerPlane& p) {
             EXPECT_EQ(p.weaponType, 2);
             EXPECT_EQ(p.weaponPower, 0);
         }},
        {"same gun", 10, 20, [](PlayerPlane& p) { p.weaponPower = 2; },
         [](PlayerPlane& p) {
             EXPECT_EQ(p.weaponType, 0);
             EXPECT_EQ(p.weaponPower, 3);
         }},
        {"same gun at full power", 10, 20,
         [](PlayerPlane& p) {
             // Upgrade level and power share a limit of 3 in these cases: level 0 lets power rise
             // from 2 to 3, level 1 holds it at 2, and level 3 leaves it at 0.
             current_levels[1] = 1;
             p.weaponPower = 2;
         },
         [](PlayerPlane& p) { EXPECT_EQ(p.weaponPower, 2); }},
        {"same gun at the highest level", 10, 20, [](PlayerPlane&) { current_levels[1] = 3; },
         [](PlayerPlane& p) { EXPECT_EQ(p.weaponPower, 0); }},
        {"heavy gun beyond its power transforms", 12, 20,
         [](PlayerPlane& p) {
             // Level 4 with power 0 is already past 3, so another heavy gun transforms the plane.
             // The next case, level 0 with power 3, only reaches the limit and must not.
             current_levels[1] = 4;
             p.weaponType = 2;
         },
         [](PlayerPlane& p) { EXPECT_TRUE(p.isTransformed); }},
        {"heavy gun at full power", 12, 20,
         [](PlayerPlane& p) {
             p.weaponType = 2;
             p.weaponPower = 3;
         },
         [](PlayerPlane& p) {
             EXPECT_EQ(p.weaponPower, 3);
             EXPECT_FALSE(p.isTransformed);
         }},
    };
    for (const Case& c : cases) {
        // The framework has already run SetUp once and will run TearDown once more at the end, so
        // tearing down first keeps the calls paired.
        TearDown();
        SetUp();
        SCOPED_TRACE(c.name);
        c.before(*plane);
        collect(c.kind, c.value);
        c.check(*plane);
        EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"music/get_item.ogg"});
    }
}

TEST_F(PickupTest, GemsAndTheSpareCapsuleOnlySoundAndFlash)
{
    for (int kind : {0, 1, 2, 3, 6}) {
        TearDown();
        SetUp();
        SCOPED_TRACE(kind);
        // A low value, so that an unwanted repair would show.
        plane->blood = 7;
        const auto levels = std::vector<std::int32_t>(plane->upgradeLevels, plane->upgradeLevels + 5);
        collect(kind);
        EXPECT_EQ(plane->blood, 7);
        EXPECT_EQ(plane->weaponType, 0);
        EXPECT_EQ(plane->weaponPower, 0);
        EXPECT_EQ(plane->hasItemMissiles, 0);
        EXPECT_EQ(plane->shieldPoints, 1);
        EXPECT_EQ(current_Gold, 0);
        // The fixture zeroes bombCounts before the plane is built, yet the count expected here is
        // 1, not 0.
        EXPECT_EQ(bombCounts, 1);
        EXPECT_EQ(std::vector<std::int32_t>(plane->upgradeLevels, plane->upgradeLevels + 5), levels);
        EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"music/get_item.ogg"});
        EXPECT_TRUE(plane->pickupFlash->isVisible());
    }
}

TEST_F(PickupTest, FlashPlaysOnceAndHidesAgain)
{
    isAudioOn = false;
    collect(Props::kGold);
    EXPECT_TRUE(plane->pickupFlash->isVisible());
    EXPECT_TRUE(effectsPlayed().empty());
    // Five frames of 0.08 s.
    stepFrames(23);
    // 5 x 0.08 s is 0.4 s, or 24 frames at 60 a second: still visible after 23, hidden by the
    // next.
    EXPECT_TRUE(plane->pickupFlash->isVisible());
    stepFrames(1);
    EXPECT_FALSE(plane->pickupFlash->isVisible());
}

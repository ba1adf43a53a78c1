// The collision pass against the boss: bullets that reach it, the plane
// touching it, and the pass in which it falls, which ends the run as won.

#include "battle_director_fixture.hpp"

#include "battle/EnemyBullet.hpp"
#include "battle/Props.hpp"

#include <climits>

// Places a boss and the pieces around it by hand, steps the battle one frame at a time, and reads
// life, score and lists after each collision pass. SetUp calls startExposed, so a single frame is
// enough for a pass to act. What a pass takes off the field is held by counted references where a
// test still reads it; the boss itself stays with the director.
class BossCollisionTest : public WaveDirectorTest {
protected:
    void SetUp() override
    {
        WaveDirectorTest::SetUp();
        startExposed();
    }

    // Above the plane at (240, 300), out of its reach.
    static constexpr engine::Vec2 kBossAt{240, 650};
};

TEST_F(BossCollisionTest, BulletsScoreTwelveADamageUnlessAnEnemyTookThemFirst)
{
    BossOne* boss = bossAt(kBossAt, 800);
    // The guard stands at the boss's own point, so the first bullet touches both and only the
    // order within the pass decides who takes it.
    engine::RefPtr<EnemyPlane> guard(enemyAt(kBossAt, 100));
    engine::RefPtr<TestBullet> onGuard(shotAt(kBossAt, 7));
    stepFrames(1);
    EXPECT_EQ(guard->blood, 93);
    EXPECT_EQ(boss->blood, 800) << "the enemy used the bullet up first";
    EXPECT_EQ(plane()->score, 28 * 7);

    // A hundred points to the right is clear of the guard, which is still on the field with 93
    // life, but within the boss. The score goes from 196 to 196 + 84 = 280.
    engine::RefPtr<TestBullet> onBoss(shotAt(kBossAt + engine::Vec2(100, 0), 7));
    stepFrames(1);
    EXPECT_EQ(boss->blood, 793);
    EXPECT_EQ(plane()->score, 28 * 7 + 12 * 7);
    EXPECT_EQ(plane()->killCount, 0);
    EXPECT_TRUE(onBoss->isDead);
    EXPECT_EQ(player_Bullet->count(), 0u);
    EXPECT_EQ(onBoss->getParent(), nullptr);
}

// The level checker says a boss without life falls to the first hit, at
// the very bottom of the 32-bit range too.
TEST_F(BossCollisionTest, ABossWithTheLowestLifeFallsToTheFirstHit)
{
    BossOne* boss = bossAt(kBossAt, INT32_MIN);
    shotAt(kBossAt, 7);
    stepFrames(1);
    EXPECT_TRUE(boss->isDead);
    // Taking 7 off would leave the 32-bit range, so the life stays where it was.
    EXPECT_EQ(boss->blood, INT32_MIN);
    EXPECT_EQ(battle->runState, kBossFallen);
}

TEST_F(BossCollisionTest, TouchingTheBossCostsItOneAndThePlaneAHundredEveryPass)
{
    BossOne* boss = bossAt(plane()->getPosition() + engine::Vec2(0, 100), 800);
    plane()->blood = 250;
    stepFrames(1);
    EXPECT_EQ(boss->blood, 799);
    EXPECT_EQ(plane()->blood, 150);
    stepFrames(1);
    EXPECT_EQ(boss->blood, 798);
    EXPECT_EQ(plane()->blood, 50);
    // A third touch at full cost would take the plane from 50 to -50; the boss still pays its one.
    plane()->isInvincible = true;
    stepFrames(1);
    EXPECT_EQ(boss->blood, 797);
    EXPECT_EQ(plane()->blood, 50) << "an invincible plane is not hurt";
    EXPECT_EQ(plane()->score, 0);
}

TEST_F(BossCollisionTest, ThePassInWhichTheBossFallsWinsTheRun)
{
    BossOne* boss = bossAt(kBossAt, 5);
    std::vector<engine::RefPtr<EnemyPlane>> enemies;
    for (float x : {80.0f, 400.0f})
        enemies.emplace_back(enemyAt(engine::Vec2(x, 500), 300));
    for (float x : {100.0f, 380.0f}) {
        auto* shot = engine::make<EnemyBullet>(engine::Vec2(x, 400), boss->bulletSpeed, 3, 0.0f);
        boss->bulletBatch->addChild(shot);
        enemy_Bullet->add(shot);
    }
    plane()->changeTexture(1);
    shotAt(kBossAt, 10);

    stepFrames(1);
    EXPECT_TRUE(boss->isDead);
    // All 10 points of damage score although the boss had 5 life left, unlike an ordinary enemy,
    // whose killing hit scores only the life it had: 120 + 2000 = 2120.
    EXPECT_EQ(plane()->score, 12 * 10 + 2000) << "the ordinary enemies go without score";
    EXPECT_EQ(battle->runState, kBossFallen);
    // The count starts over at the fall, so the 149 frames and the one after them below end
    // exactly at frame 150.
    EXPECT_EQ(battle->frameCount, 0);
    EXPECT_FALSE(plane()->isTransformed);
    EXPECT_EQ(enemy_Bullet->count(), 0u);
    EXPECT_EQ(enemy_items->count(), 0u);
    for (const auto& enemy : enemies)
        EXPECT_EQ(enemy->getParent(), nullptr);
    EXPECT_EQ(boss->getParent(), nullptr);
    EXPECT_EQ(director()->boss.get(), boss) << "the director holds the fallen boss";
    std::vector<int> kinds;
    for (Props* item : itemsOf<Props>(props))
        kinds.push_back(item->kind);
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), 0), 2) << "the enemies' gems";
    for (int kind : {Props::kGold, Props::kRepair, Props::kBomb})
        EXPECT_EQ(std::count(kinds.begin(), kinds.end(), kind), 1) << "the boss's items";

    // No more passes; the guns stop; the picture comes at frame 150.
    const int passes = director()->passCount;
    stepFrames(149);
    EXPECT_EQ(director()->passCount, passes);
    EXPECT_FALSE(plane()->isReady);
    EXPECT_EQ(battle->teacherSprite, nullptr);
    stepFrames(1);
    ASSERT_NE(battle->teacherSprite, nullptr);
}

// The screen bomb and the clean-up after the boss's fall: every enemy
// bullet used up, every ordinary enemy hurt (or destroyed) and taken out
// without skipping the next, and the boss left alone.

#include "battle_director_fixture.hpp"

#include "battle/EnemyBullet.hpp"

#include <climits>

// Places enemies, enemy bullets and a boss by hand, sets off the bomb or the director's clean-up,
// and reads the result from life, score and the live arrays. SetUp exposes the plane and lets its
// last shots leave the screen, so that its own fire cannot change the numbers. Bullets and enemies
// stand both in an array and under a parent node, and must leave both. Removed objects whose
// fields are read later are held in a RefPtr.
class ScreenBombTest : public WaveDirectorTest {
protected:
    void SetUp() override
    {
        WaveDirectorTest::SetUp();
        startExposed();
    }

    // An enemy bullet far from the plane, as a volley leaves it.
    EnemyBullet* enemyShot(engine::Vec2 at)
    {
        auto* bullet = engine::make<EnemyBullet>(at, engine::Vec2(0, -5), 5, 0.0f);
        battle->objectLayer->addChild(bullet);
        enemy_Bullet->add(bullet);
        return bullet;
    }
};

TEST_F(ScreenBombTest, EachBombTakesSixtyAndScoresSeventyForEveryEnemyOnTheField)
{
    engine::RefPtr<EnemyPlane> sturdy(enemyAt(engine::Vec2(100, 600), 100));
    engine::RefPtr<EnemyPlane> weak(enemyAt(engine::Vec2(300, 600), 50));
    engine::RefPtr<EnemyBullet> shots[] = {enemyShot({100, 500}), enemyShot({200, 500}), enemyShot({300, 500})};
    bombCounts = 2;

    battle->screenBomb();
    EXPECT_EQ(plane()->score, 2 * 70);
    // 100 - 60 leaves 40, so this plane stays in the array; 50 - 60 gives -10, as life is not cut
    // off at zero. Each scores 70, destroyed or not.
    EXPECT_EQ(sturdy->blood, 40);
    EXPECT_EQ(weak->blood, -10);
    EXPECT_EQ(enemy_items->count(), 1u);
    EXPECT_EQ(weak->getParent(), nullptr);
    EXPECT_EQ(props->count(), 1u) << "the destroyed plane explodes and drops its gem";
    EXPECT_EQ(enemy_Bullet->count(), 0u);
    for (const auto& shot : shots) {
        EXPECT_TRUE(shot->isDead);
        EXPECT_EQ(shot->getParent(), nullptr);
    }
    EXPECT_EQ(plane()->killCount, 0) << "bomb points fill no gauge";

    battle->screenBomb();
    EXPECT_EQ(plane()->score, 3 * 70);
    EXPECT_EQ(sturdy->blood, -20);
    EXPECT_EQ(enemy_items->count(), 0u);
    EXPECT_EQ(props->count(), 2u);
}

TEST_F(ScreenBombTest, TheLowestLifeALevelFileCanGiveStaysInRangeAndGoes)
{
    engine::RefPtr<EnemyPlane> lifeless(enemyAt(engine::Vec2(100, 600), INT32_MIN));
    battle->screenBomb();
    // INT32_MIN - 60 would overflow, so the life has to stay at the lowest value while the plane
    // still goes.
    EXPECT_EQ(lifeless->blood, INT32_MIN);
    EXPECT_EQ(lifeless->getParent(), nullptr);
    EXPECT_EQ(enemy_items->count(), 0u);
    EXPECT_EQ(plane()->score, 70);
}

TEST_F(ScreenBombTest, TheBossIsLeftAloneButItsBulletsGo)
{
    BossOne* boss = bossAt(engine::Vec2(240, 650), 800);
    engine::RefPtr<EnemyPlane> enemy(enemyAt(engine::Vec2(100, 600), 100));
    auto* shot = engine::make<EnemyBullet>(engine::Vec2(240, 500), boss->bulletSpeed, 3, -90.0f);
    // This bullet hangs on the boss's own batch, not on the object layer, so it must be taken from
    // whichever parent it has.
    boss->bulletBatch->addChild(shot);
    enemy_Bullet->add(shot);

    battle->screenBomb();
    EXPECT_EQ(boss->blood, 800);
    EXPECT_EQ(boss->getParent(), battle->objectLayer);
    EXPECT_EQ(enemy->blood, 40);
    EXPECT_EQ(enemy_Bullet->count(), 0u);
    EXPECT_EQ(boss->bulletBatch->getChildrenCount(), 0u);
    EXPECT_EQ(plane()->score, 70) << "only the ordinary enemy scores";
}

TEST_F(ScreenBombTest, TheCleanUpAfterTheBossDestroysEveryEnemyWithoutScore)
{
    // Three neighbours in the array: taking out index 0 moves the second enemy there, and a plain
    // step to index 1 would miss it. Their 500 life is far beyond one bomb's 60.
    std::vector<engine::RefPtr<EnemyPlane>> enemies;
    for (float x : {100.0f, 200.0f, 300.0f})
        enemies.emplace_back(enemyAt(engine::Vec2(x, 600), 500));
    enemyShot({240, 500});

    director()->ScreenATK(true);
    EXPECT_EQ(enemy_items->count(), 0u);
    EXPECT_EQ(enemy_Bullet->count(), 0u);
    for (const auto& enemy : enemies) {
        EXPECT_EQ(enemy->blood, 0);
        EXPECT_EQ(enemy->getParent(), nullptr);
    }
    EXPECT_EQ(props->count(), 3u);
    EXPECT_EQ(plane()->score, 0);
}

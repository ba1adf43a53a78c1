// The collision pass against the ordinary enemies: the score of each hit
// and kill, two bullets on one enemy, ramming, the enemies taken out in one
// pass without skipping the next, and hit boxes judged where the enemies
// are rather than where the dragged field draws them.

#include "battle_director_fixture.hpp"

#include "battle/Props.hpp"

#include <climits>

class CollisionScoringTest : public WaveDirectorTest {
protected:
    void SetUp() override
    {
        WaveDirectorTest::SetUp();
        startExposed();
        ASSERT_EQ(player_Bullet->count(), 0u);
        // Every counted award moves the gauge from here on.
        plane()->energy = 0;
        plane()->killCount = 0;
    }

    // A point well away from the plane at (240, 300).
    static constexpr engine::Vec2 kAside{100, 600};
};

TEST_F(CollisionScoringTest, EachHitScoresItsDamageDealtAndAKillScoresMore)
{
    struct Case {
        int damage;
        int life;
        int points;
        bool counts;
        int bloodAfter;
    };
    const Case cases[] = {
        {10, 4, 28 * 4 + 150, true, -6}, // the kill takes only the life there was
        {3, 10, 84, false, 7},
        {5, 5, 28 * 5 + 150, true, 0},
        // Lives at the ends of the 32-bit range a level file may give: no
        // life means nothing dealt, and neither the life nor the score
        // leaves the range.
        {7, INT32_MIN, 150, true, INT32_MIN},
        {7, INT32_MAX, 28 * 7, false, INT32_MAX - 7},
    };
    float x = 80;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.damage << " on " << c.life);
        // Side by side, so that a plane left standing is no target of the
        // next case.
        const engine::Vec2 at(x += 100, 600);
        engine::RefPtr<EnemyPlane> enemy(enemyAt(at, c.life));
        engine::RefPtr<TestBullet> bullet(shotAt(at, c.damage));
        const int score = plane()->score;
        const int kills = plane()->killCount;
        const std::size_t items = props->count();
        stepFrames(1);
        EXPECT_EQ(plane()->score - score, c.points);
        EXPECT_EQ(plane()->killCount - kills, c.counts ? 1 : 0);
        EXPECT_EQ(enemy->blood, c.bloodAfter);
        EXPECT_TRUE(bullet->isDead);
        EXPECT_FALSE(player_Bullet->contains(bullet.get()));
        EXPECT_EQ(bullet->getParent(), nullptr) << "out of the plane's batch";
        const bool destroyed = c.bloodAfter <= 0;
        EXPECT_EQ(enemy->isDead, destroyed);
        EXPECT_EQ(enemy_items->contains(enemy.get()), !destroyed);
        EXPECT_EQ(enemy->getParent() == nullptr, destroyed);
        EXPECT_EQ(props->count() - items, destroyed ? 1u : 0u) << "a shot-down plane leaves its gem";
    }
}

TEST_F(CollisionScoringTest, TwoBulletsOnOneEnemyBothHitUnlessTheFirstDestroysIt)
{
    engine::RefPtr<EnemyPlane> sturdy(enemyAt(kAside, 20));
    TestBullet* both[] = {shotAt(kAside, 5), shotAt(kAside, 5)};
    engine::RefPtr<TestBullet> keep[] = {both[0], both[1]};
    stepFrames(1);
    EXPECT_EQ(sturdy->blood, 10);
    EXPECT_EQ(plane()->score, 2 * 28 * 5);
    EXPECT_TRUE(both[0]->isDead);
    EXPECT_TRUE(both[1]->isDead);
    EXPECT_EQ(player_Bullet->count(), 0u);
    sturdy->destory();
    enemy_items->remove(sturdy.get());

    const engine::Vec2 other(380, 600);
    engine::RefPtr<EnemyPlane> weak(enemyAt(other, 4));
    TestBullet* first = shotAt(other, 5);
    TestBullet* second = shotAt(other, 5);
    engine::RefPtr<TestBullet> keepFirst(first);
    const int score = plane()->score;
    stepFrames(1);
    EXPECT_TRUE(weak->isDead);
    EXPECT_EQ(plane()->score - score, 28 * 4 + 150);
    EXPECT_TRUE(first->isDead);
    EXPECT_FALSE(second->isDead) << "the second bullet flies on";
    ASSERT_EQ(player_Bullet->count(), 1u);
    EXPECT_EQ(player_Bullet->at(0), second);
    EXPECT_EQ(second->getParent(), plane()->bulletBatch);
}

TEST_F(CollisionScoringTest, RammingCostsBothTheSmallerLife)
{
    struct Case {
        int enemyLife;
        int planeLife;
        int enemyAfter;
        int planeAfter;
        int points;
        bool counts;
    };
    const Case cases[] = {
        {30, 50, 0, 20, 660, true},
        // The plane is destroyed, which empties its gauge: whether the award
        // counted shows no more.
        {80, 50, 30, 0, 22 * 50, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.enemyLife << " against " << c.planeLife);
        plane()->blood = c.planeLife;
        engine::RefPtr<EnemyPlane> enemy(enemyAt(plane()->getPosition(), c.enemyLife));
        const int score = plane()->score;
        const int kills = plane()->killCount;
        stepFrames(1);
        EXPECT_EQ(enemy->blood, c.enemyAfter);
        EXPECT_EQ(plane()->blood, c.planeAfter);
        EXPECT_EQ(plane()->score - score, c.points);
        if (c.planeAfter > 0) {
            EXPECT_EQ(plane()->killCount - kills, c.counts ? 1 : 0);
        }
        EXPECT_EQ(enemy_items->contains(enemy.get()), c.enemyAfter > 0);
    }
    EXPECT_TRUE(plane()->isDead);
    EXPECT_EQ(plane()->killCount, 0);
}

TEST_F(CollisionScoringTest, ADestroyedPlaneDealsNothingToAnEnemyThatTouchesItBelowTheScreen)
{
    plane()->blood = 10;
    plane()->hurt(15);
    ASSERT_TRUE(plane()->isDead);
    ASSERT_EQ(plane()->blood, -5);
    // A large plane leaving downwards, still inside its field.
    engine::RefPtr<EnemyPlane> carrier(enemyAt(plane()->getPosition() + engine::Vec2(0, 60), 300, 8));
    const int score = plane()->score;
    stepFrames(1);
    ASSERT_TRUE(carrier->intersectsRect(plane()->getColliderRect()));
    EXPECT_EQ(carrier->blood, 300);
    EXPECT_EQ(plane()->score, score);
}

TEST_F(CollisionScoringTest, EnemiesTakenOutInOnePassLeaveNoneUntested)
{
    // Three planes shot down, and one that flew away between the first two.
    std::vector<engine::RefPtr<EnemyPlane>> shot;
    engine::RefPtr<EnemyPlane> gone;
    for (float x : {80.0f, 160.0f, 320.0f}) {
        shot.emplace_back(enemyAt(engine::Vec2(x, 600), 1));
        shotAt(engine::Vec2(x, 600), 1);
        if (!gone) {
            gone = enemyAt(engine::Vec2(240, 600), 10);
            gone->leftField = true;
            gone->isDead = true;
        }
    }
    ASSERT_EQ(enemy_items->at(1), gone.get());
    const std::size_t explosionsBefore = battle->objectLayer->getChildrenCount();

    stepFrames(1);
    EXPECT_EQ(enemy_items->count(), 0u);
    EXPECT_EQ(player_Bullet->count(), 0u);
    for (const auto& enemy : shot)
        EXPECT_TRUE(enemy->isDead);
    EXPECT_EQ(gone->getParent(), nullptr);
    EXPECT_EQ(props->count(), 3u) << "a gem from each plane shot down, none from the one that flew away";
    EXPECT_EQ(plane()->score, 3 * (28 + 150));
    // Each plane shot down leaves its explosion; their batches held no
    // bullets and went with them.
    EXPECT_EQ(battle->objectLayer->getChildrenCount(), explosionsBefore - 2 * 4 + 3);
}

TEST_F(CollisionScoringTest, UsedUpBulletsGoWhileEnemiesAreOnTheField)
{
    enemyAt(kAside, 10);
    TestBullet* used = shotAt(engine::Vec2(400, 900), 5);
    engine::RefPtr<TestBullet> keep(used);
    used->isDead = true;
    stepFrames(1);
    EXPECT_EQ(used->destroyCalls, 1);
    EXPECT_EQ(player_Bullet->count(), 0u);
    EXPECT_EQ(used->getParent(), nullptr);
}

TEST_F(CollisionScoringTest, EnemiesAreHitWhereTheyAreNotWhereTheDraggedFieldDrawsThem)
{
    battle->objectLayer->setPosition(-30, 0);
    engine::RefPtr<EnemyPlane> enemy(enemyAt(kAside, 100));
    // Drawn 30 points to the left: over 38 to 102, hit box 68 to 132.
    shotAt(engine::Vec2(45, 600), 1);
    stepFrames(1);
    EXPECT_EQ(enemy->blood, 100) << "inside the picture as drawn, outside the hit box";
    shotAt(engine::Vec2(125, 600), 1);
    stepFrames(1);
    EXPECT_EQ(enemy->blood, 99);
}

TEST_F(CollisionScoringTest, LargePlanesAreHitOnTheirPartBoxesToo)
{
    // Each point lies on a part box of its plane at (240, 600) and off its
    // main box; the last lies off every box.
    struct Case {
        int type;
        engine::Vec2 shot;
        bool hits;
    };
    const Case cases[] = {
        {8, {135, 630}, true},  // left wing tip (130, 610, 45, 40)
        {9, {152, 640}, true},  // left wing tip (147, 620, 43, 40)
        {10, {160, 600}, true}, // left engine (150, 582, 45, 45)
        {9, {110, 640}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " at " << c.shot.x);
        engine::RefPtr<EnemyPlane> enemy(enemyAt(engine::Vec2(240, 600), 100, c.type));
        engine::RefPtr<TestBullet> bullet(shotAt(c.shot, 3));
        stepFrames(1);
        EXPECT_EQ(enemy->blood, c.hits ? 97 : 100);
        EXPECT_EQ(bullet->isDead, c.hits);
        enemy->destory();
        enemy_items->remove(enemy.get());
        player_Bullet->remove(bullet.get());
    }
}

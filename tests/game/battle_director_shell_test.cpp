// The wave director's frame: the arrays a battle starts with, the used-up
// player bullets, enemy bullets against the plane, the beams on every fifth
// pass, the item pass, the screen bomb's bullets, and who owns the
// director.

#include "battle_director_fixture.hpp"

#include "battle/Props.hpp"

#include "engine/Settings.hpp"
#include "engine/SpriteBatchNode.hpp"

#include <vector>

// Steps a battle frame by frame and checks what the director does with the game-wide arrays of
// enemies, items and bullets. Tests put objects into an array and usually on a layer too, run a
// frame, then compare the array, the parent and the bullet's own counters. RefPtr copies keep
// removed objects readable. The last two tests take a battle layer away and check which arrays go
// with it, since those arrays are shared between battles.
class BattleDirectorTest : public WaveDirectorTest {
protected:
    // A bullet in one of the live arrays and on a layer, as the firing code
    // leaves it.
    TestBullet* addBullet(engine::Array* array, engine::Node* parent, engine::Vec2 at, int damage = 5,
                          bool* destroyed = nullptr)
    {
        auto* bullet = engine::make<TestBullet>(at, damage, destroyed);
        parent->addChild(bullet);
        array->add(bullet);
        return bullet;
    }
};

TEST_F(BattleDirectorTest, EveryBattleStartsWithFourEmptyArrays)
{
    engine::Array* before[3] = {};
    bool leftOver = false;
    // The callback runs before the new battle is built, so it still sees the earlier arrays and
    // can note their addresses and leave a bullet behind.
    rebuild([&] {
        before[0] = enemy_items;
        before[1] = props;
        before[2] = player_Bullet;
        enemy_Bullet->add(engine::make<TestBullet>(engine::Vec2(), 1, &leftOver));
    });
    EXPECT_NE(enemy_items, before[0]);
    EXPECT_NE(props, before[1]);
    EXPECT_NE(player_Bullet, before[2]);
    for (const engine::Array* array : {enemy_items, props, player_Bullet, enemy_Bullet})
        EXPECT_EQ(array->count(), 0u);
    stepFrames(1);
    EXPECT_TRUE(leftOver) << "an earlier battle's enemy bullet is dropped";
}

TEST_F(BattleDirectorTest, UsedUpPlayerBulletsAreTakenAwayWhileNoEnemyIsOnTheField)
{
    startBattle();
    exposePlane();
    stepFrames(120); // the last shots leave the screen and are taken away
    ASSERT_EQ(player_Bullet->count(), 0u);
    engine::Node* batch = plane()->bulletBatch;
    const std::size_t batchBefore = batch->getChildrenCount();
    // The order in the array is used, used, flying, used. The first pair catches a loop that steps
    // past the neighbour of a removed bullet, and the last one catches a loop that stops short of
    // the end.
    TestBullet* used[] = {addBullet(player_Bullet, batch, {100, 900}), addBullet(player_Bullet, batch, {120, 900})};
    TestBullet* flying = addBullet(player_Bullet, batch, {140, 500});
    TestBullet* usedLast = addBullet(player_Bullet, batch, {160, 900});
    engine::RefPtr<TestBullet> keep[] = {used[0], used[1], usedLast};
    for (TestBullet* bullet : {used[0], used[1], usedLast})
        bullet->isDead = true;

    const int passes = director()->passCount;
    stepFrames(1);
    EXPECT_EQ(director()->passCount, passes + 1);
    ASSERT_EQ(player_Bullet->count(), 1u) << "two used-up bullets in a row are both taken";
    EXPECT_EQ(player_Bullet->at(0), flying);
    for (const auto& bullet : keep) {
        EXPECT_EQ(bullet->destroyCalls, 1);
        EXPECT_EQ(bullet->getParent(), nullptr) << "out of the plane's batch too";
    }
    // Four bullets were added and three taken away, which leaves one more than before.
    EXPECT_EQ(batch->getChildrenCount(), batchBefore + 1);
}

TEST_F(BattleDirectorTest, ThePlanesOwnShotsDoNotPileUpOverALongBattle)
{
    // Volleys go up every 0.1 s and take about a second to leave the top.
    std::size_t most = 0;
    // Twenty rounds of 60 frames are 20 s, or about 200 volleys. If shots stayed after leaving the
    // screen, the count would soon pass the limit of 20.
    for (int second = 0; second < 20; ++second) {
        stepFrames(60);
        most = std::max(most, player_Bullet->count());
        // A shot dropped from the array but left on the batch, or the other way round, would make
        // these two counts differ.
        EXPECT_EQ(plane()->bulletBatch->getChildrenCount(), player_Bullet->count()) << second;
    }
    EXPECT_GT(most, 0u);
    EXPECT_LE(most, 20u);
}

TEST_F(BattleDirectorTest, EnemyBulletsHurtThePlaneAndAreTakenAwayWhenUsedUp)
{
    startBattle();
    exposePlane();
    const engine::Vec2 at = plane()->getPosition();
    TestBullet* hit = addBullet(enemy_Bullet, battle->objectLayer, at, 7);
    TestBullet* missing = addBullet(enemy_Bullet, battle->objectLayer, {at.x + 100, at.y});
    TestBullet* used = addBullet(enemy_Bullet, battle->objectLayer, {at.x - 100, at.y});
    used->isDead = true;
    engine::RefPtr<TestBullet> keep[] = {hit, used};
    // An edge of the plane's box (x - 18.5 to x + 21.5) touching a bullet's
    // box counts.
    TestBullet* touching = addBullet(enemy_Bullet, battle->objectLayer, {at.x + 21.5f + 5, at.y}, 3);
    engine::RefPtr<TestBullet> keepTouching(touching);

    stepFrames(1);
    // Only the hit (7) and the touching bullet (3) count, leaving 10. The missing and the used-up
    // bullet carry the default damage of 5 each, so either one counting would show here.
    EXPECT_EQ(plane()->blood, 20 - 7 - 3);
    EXPECT_TRUE(hit->isDead);
    EXPECT_TRUE(touching->isDead);
    ASSERT_EQ(enemy_Bullet->count(), 1u);
    EXPECT_EQ(enemy_Bullet->at(0), missing);
    EXPECT_FALSE(missing->isDead);
    for (TestBullet* gone : {hit, used, touching}) {
        EXPECT_EQ(gone->destroyCalls, 1);
        EXPECT_EQ(gone->getParent(), nullptr);
    }
    EXPECT_EQ(director()->planeRect, plane()->getColliderRect());
}

TEST_F(BattleDirectorTest, TheBeamsAreTestedOnEveryFifthPassWhileTransformed)
{
    startExposed();
    // High above the plane, where only the beams reach it.
    BossOne* boss = bossAt(plane()->getPosition() + engine::Vec2(0, 400), 1000);
    plane()->isTransformed = true;
    // startExposed cleared isReady to stop the guns; it is set again here for the beams.
    plane()->isReady = true;
    std::vector<int> beamed;
    // Ten passes in a row hold exactly two multiples of five wherever the count stands: from 63,
    // passes 64 to 73 include 65 and 70. The test therefore needs no fixed starting pass.
    for (int i = 0; i < 10; ++i) {
        const int before = boss->blood;
        stepFrames(1);
        if (boss->blood != before)
            beamed.push_back(director()->passCount);
    }
    ASSERT_EQ(beamed.size(), 2u);
    EXPECT_EQ(beamed[0] % 5, 0);
    EXPECT_EQ(beamed[1], beamed[0] + 5);
    // Two passes, two beams and 2 damage a beam take 8, leaving 992.
    EXPECT_EQ(boss->blood, 1000 - 2 * 2 * 2) << "both beams, each stopped by the boss";

    plane()->isTransformed = false;
    // Ten more frames again cover two fifth passes, so unchanged life means that the beams are off
    // and not merely between turns.
    stepFrames(10);
    EXPECT_EQ(boss->blood, 1000 - 2 * 2 * 2) << "no beams in the normal form";
}

TEST_F(BattleDirectorTest, ThePlaneCollectsTheItemsItTouches)
{
    startBattle();
    plane()->unschedule("shoot");
    const engine::Vec2 at = plane()->getPosition();
    // Building an item already puts it into props, which is why the count below is 3 without any
    // add.
    auto* gold = engine::make<Props>(battle, at, Props::kGold, 20);
    auto* far = engine::make<Props>(battle, engine::Vec2(at.x, at.y + 300), Props::kGold, 20);
    auto* collected = engine::make<Props>(battle, engine::Vec2(at.x - 150, at.y + 300), Props::kBomb, 20);
    collected->isDead = true;
    engine::RefPtr<Props> keep[] = {gold, collected};
    ASSERT_EQ(props->count(), 3u);

    stepFrames(1);
    EXPECT_EQ(current_Gold, 20);
    // The gold is also written to the settings in the same frame, not only kept in the global.
    EXPECT_EQ(DirectorTest::director().settings().getIntegerForKey("current_Gold", 0), 20);
    ASSERT_EQ(props->count(), 1u);
    EXPECT_EQ(props->at(0), far);
    EXPECT_TRUE(gold->isDead);
    EXPECT_EQ(gold->getParent(), nullptr);
    EXPECT_EQ(collected->getParent(), nullptr);
    EXPECT_EQ(bombCounts, 1) << "an item used up before is not applied";
    EXPECT_EQ(director()->currentProp, nullptr);
    EXPECT_EQ(director()->propRect, plane()->getColliderRect());

    // Items are collected after the boss's fall too.
    battle->runState = kBossFallen;
    // Moving the second gold item onto the plane adds its 20 to the 20 already held.
    far->setPosition(plane()->getPosition());
    stepFrames(1);
    EXPECT_EQ(current_Gold, 40);
}

TEST_F(BattleDirectorTest, TheScreenBombUsesUpEveryEnemyBullet)
{
    startBattle();
    std::vector<engine::RefPtr<TestBullet>> bullets;
    for (int i = 0; i < 4; ++i)
        bullets.emplace_back(addBullet(enemy_Bullet, battle->objectLayer, {100.0f + 50 * i, 700}));
    // One bullet is used up before the bomb. It too must go, and be destroyed once like the
    // others.
    bullets[1]->isDead = true;
    director()->ScreenATK(false);
    EXPECT_EQ(enemy_Bullet->count(), 0u);
    for (const auto& bullet : bullets) {
        EXPECT_TRUE(bullet->isDead);
        EXPECT_EQ(bullet->destroyCalls, 1);
        EXPECT_EQ(bullet->getParent(), nullptr);
    }
}

TEST_F(BattleDirectorTest, TheDirectorGoesWithItsBattleLayerAndTheLayerIsNoLongerHandedOut)
{
    bool bulletGone = false;
    // The bullet has no parent, so the array is what keeps it, and the flag shows whether the
    // array was emptied.
    player_Bullet->add(engine::make<TestBullet>(engine::Vec2(), 1, &bulletGone));
    EXPECT_EQ(GameScene::shareBaseScene(), battle);
    battle->removeSelf();
    // The pointer is cleared before the next frame, because the layer may be gone after it.
    battle = nullptr;
    stepFrames(1);
    EXPECT_EQ(GameScene::shareBaseScene(), nullptr) << "the layer is gone";
    EXPECT_TRUE(bulletGone) << "its director emptied the arrays as it went";
    EXPECT_EQ(player_Bullet->count(), 0u);
}

TEST_F(BattleDirectorTest, AnOlderBattleGoingLeavesTheNewerOnesArraysAndItsRecord)
{
    // This reference keeps the older layer alive while the newer battle is built, so that both
    // exist at once.
    engine::RefPtr<GameScene> older(battle);
    battle = buildBattle();
    EXPECT_EQ(GameScene::shareBaseScene(), battle);
    bool bulletGone = false;
    player_Bullet->add(engine::make<TestBullet>(engine::Vec2(), 1, &bulletGone));
    older->removeSelf();
    stepFrames(1);
    // With a count of one, clearing the pointer below destroys the older layer at that very line.
    // The checks after it then see the state its destruction leaves: the newer battle must still
    // be the one handed out, with its bullet in place.
    ASSERT_EQ(older->refCount(), 1u) << "only the test holds the older layer now";
    older = nullptr;
    EXPECT_EQ(GameScene::shareBaseScene(), battle);
    EXPECT_FALSE(bulletGone);
    EXPECT_EQ(player_Bullet->count(), 1u);
}

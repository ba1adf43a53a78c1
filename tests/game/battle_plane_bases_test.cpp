// The plane and bullet bases: the aiming angle, the collider box, the base
// hit test and the bullets' field rule.

#include "battle_fixture.hpp"

#include "battle/BaseBullet.hpp"
#include "battle/BasePlane.hpp"

namespace {

// The least a plane class defines.
class PlainPlane : public BasePlane {
public:
    // Only subtracts: blood may drop below zero, and nothing else follows from it.
    void hurt(int damage) override { blood -= damage; }
};

// A 10 x 20 bullet without a picture.
class PlainBullet : public BaseBullet {
public:
    PlainBullet(engine::Vec2 position, engine::Vec2 velocity, engine::Rect field)
    {
        // There is no picture to take a size from, so initData sets it. The box then reaches 5 to
        // each side of the position and 10 above and below.
        initData(0);
        setPosition(position);
        speed = velocity;
        fieldRect = field;
        // Without this the bullet's update would not run each frame, and it would neither move nor
        // test its field.
        scheduleUpdate();
    }
    void initData(int) override { setContentSize(engine::Size(10, 20)); }
};

} // namespace

class BasesTest : public BattleTest {
protected:
    PlainBullet* fireBullet(engine::Vec2 position, engine::Vec2 velocity, engine::Rect field)
    {
        auto* bullet = engine::make<PlainBullet>(position, velocity, field);
        // The layer's reference keeps the bullet alive. It is not put in player_Bullet, so a test
        // that needs it there adds it itself.
        battleLayer->addChild(bullet);
        return bullet;
    }
};

// Targets to the right give angles between -90 and 90, and targets to the left get 180 added:
// (300,500) to (100,600) has slope -0.5, so -26.57 becomes 153.43. If either difference is zero
// the result is 0, even for a target straight above or to the left.
TEST(ShootDegree, MeasuresCounterClockwiseFromTheRightWithZeroForNoSlope)
{
    struct Case {
        engine::Vec2 from;
        engine::Vec2 to;
        float degrees;
    };
    const Case cases[] = {
        {{0, 0}, {10, 10}, 45},
        {{0, 0}, {-10, 10}, 135},
        {{0, 0}, {-10, -10}, 225},
        {{0, 0}, {10, -10}, -45},
        {{0, 0}, {10, 0}, 0},
        {{0, 0}, {-10, 0}, 0},
        {{0, 0}, {0, 10}, 0},
        {{0, 0}, {0, -10}, 0},
        {{5, 5}, {5, 5}, 0},
        {{100, 700}, {240, 100}, -76.86598f},
        {{300, 500}, {100, 600}, 153.43495f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(BasePlane::getShootDegree(c.from, c.to), c.degrees, 1e-4)
            << "(" << c.from.x << "," << c.from.y << ") to (" << c.to.x << "," << c.to.y << ")";
}

TEST_F(BasesTest, PlaneBoxIsCentredOnThePositionAndTheBaseHitTestNeverHits)
{
    auto* plane = engine::make<PlainPlane>();
    plane->setContentSize(engine::Size(60, 40));
    plane->setPosition(100, 200);
    plane->setRotation(45);
    plane->setScale(3);
    // 100 - 30 and 200 - 20 give the corner (70, 180). Rotation and scale are set above to show
    // that the box ignores both.
    EXPECT_EQ(plane->getColliderRect(), engine::Rect(70, 180, 60, 40));
    for (int mode : {0, 1}) {
        // Even the plane's own box is no hit, so a plane class that can be hit has to supply its
        // own test.
        EXPECT_FALSE(plane->intersectsRect(plane->getColliderRect(), mode));
        EXPECT_FALSE(plane->intersectsRect(engine::Rect(-1000, -1000, 5000, 5000), mode));
    }
}

TEST_F(BasesTest, PlaneDestructionStopsItsTimersAndTakesItOffTheStage)
{
    auto* plane = engine::make<PlainPlane>();
    battleLayer->addChild(plane);
    int fired = 0;
    // An interval of 0 fires on every frame, so a timer that survived destory would count within
    // the two frames below.
    plane->schedule(
        "tick", [&](float) { ++fired; }, 0);
    // Keeps the plane alive after it leaves the layer, so that its parent can still be read.
    engine::RefPtr<PlainPlane> held(plane);

    plane->destory();
    stepFrames(2);
    EXPECT_EQ(plane->getParent(), nullptr);
    EXPECT_EQ(fired, 0);
}

TEST_F(BasesTest, BulletEdgeTouchingTheFieldCountsAsInside)
{
    // The box spans x 95..105, y 90..110; the field ends exactly at x = 95.
    PlainBullet* bullet = fireBullet({100, 100}, {1, 0}, engine::Rect(0, 0, 95, 800));
    EXPECT_TRUE(bullet->enterCollider());
    stepFrames(1);
    EXPECT_EQ(bullet->enterState, 1);
    EXPECT_FALSE(bullet->isDead);
    // The field is tested before the move. At 101 the box starts at 96, already outside, but that
    // would count only in the next frame.
    EXPECT_EQ(bullet->getPosition(), engine::Vec2(101, 100));
}

TEST_F(BasesTest, BulletIsUsedUpInTheFirstFrameOutsideAndStopsThere)
{
    PlainBullet* bullet = fireBullet({100, 770}, {0, 10}, engine::Rect(0, 0, 480, 800));
    // At y = 810 the box's bottom lies on the field's top edge, which still
    // counts as inside, so the bullet moves on to 820 and is outside there.
    stepFrames(5);
    EXPECT_FALSE(bullet->isDead);
    EXPECT_EQ(bullet->getPosition(), engine::Vec2(100, 820));
    // At 820 the box's bottom is at 810, above the field's top of 800. The bullet is marked dead
    // and skips this frame's move.
    stepFrames(1);
    EXPECT_TRUE(bullet->isDead);
    EXPECT_EQ(bullet->getPosition(), engine::Vec2(100, 820));
    stepFrames(3);
    EXPECT_EQ(bullet->getPosition(), engine::Vec2(100, 820));
}

TEST_F(BasesTest, BulletOutsideItsFieldFliesUntilItFirstTouchesIt)
{
    PlainBullet* bullet = fireBullet({100, -50}, {0, 10}, engine::Rect(0, 0, 480, 800));
    // The box is 20 high: at y = -10 its top reaches the field's bottom edge.
    stepFrames(4);
    // The fourth frame tested the bullet at -20, with its top still at -10, and then moved it.
    // While enterState is 0, being outside does not use the bullet up.
    EXPECT_EQ(bullet->enterState, 0);
    EXPECT_FALSE(bullet->isDead);
    EXPECT_EQ(bullet->getPosition(), engine::Vec2(100, -10));
    stepFrames(1);
    EXPECT_EQ(bullet->enterState, 1);
    EXPECT_EQ(bullet->getPosition(), engine::Vec2(100, 0));
}

TEST_F(BasesTest, BulletDestructionLeavesAnArrayHeldBulletAlive)
{
    bool destroyed = false;
    // Reports its own destruction through a reference, so the bool has to outlive the bullet.
    struct Watched : PlainBullet {
        Watched(bool& freed) : PlainBullet({100, 100}, {0, 1}, engine::Rect(0, 0, 480, 800)), flag(freed) {}
        ~Watched() override { flag = true; }
        bool& flag;
    };
    auto* bullet = engine::make<Watched>(destroyed);
    battleLayer->addChild(bullet);
    player_Bullet->add(bullet);

    bullet->destory();
    // A frame is stepped to show that a bullet taken off the stage no longer moves, although its
    // speed is still (0, 1).
    stepFrames(1);
    EXPECT_FALSE(destroyed);
    EXPECT_EQ(bullet->getParent(), nullptr);
    EXPECT_EQ(bullet->getPosition(), engine::Vec2(100, 100));

    // The array held the last reference, so removing the bullet destroys it at once and the
    // pointer must not be used afterwards.
    player_Bullet->remove(bullet);
    EXPECT_TRUE(destroyed);
}

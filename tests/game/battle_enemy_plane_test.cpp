// The enemy planes: life and pictures by level, every way of flying, the
// field rule, the hit boxes, damage, and what a destroyed plane leaves.

#include "battle_enemy_fixture.hpp"

#include "battle/Props.hpp"

#include "catalogue/Pictures.hpp"

#include "engine/SpriteBatchNode.hpp"
#include "engine/Texture.hpp"

#include <cmath>
#include <cstdlib>
#include <numbers>

namespace {

// A plane turning by `degree` every 3 s at cruise speed c has turned by an
// angle w t after t seconds (w in radians per second), so over 3 s it
// covers c / w times the sine or one minus the cosine of the angle turned.
float arc(float cruise, float degree, bool sine)
{
    // The degree must not be 0, since the result is divided by w. For 90 degrees w is 0.5236, so
    // at a cruise speed of -120 the radius is -229.2 and both forms give -229.2, as the sine is 1
    // and the cosine 0.
    const double w = degree / 3.0 * std::numbers::pi / 180;
    const double turned = w * 3;
    return float(cruise / w * (sine ? std::sin(turned) : 1 - std::cos(turned)));
}

} // namespace

// Adds a way to count explosions to the enemies' fixture. Planes, bullet batches and explosions
// share objectLayer, so the class name has to tell them apart.
class EnemyPlaneTest : public EnemyTest {
protected:
    // The explosion sprites an enemy left on objectLayer.
    std::size_t explosions() const
    {
        // Compares the exact class name, so planes and batches don't count as long as they report
        // names of their own. Wrapping the literal in std::string makes sure the characters are
        // compared, not addresses.
        std::size_t count = 0;
        for (engine::Node* child : objectLayer->getChildren())
            if (child->className() == std::string("Sprite"))
                ++count;
        return count;
    }
};

TEST_F(EnemyPlaneTest, LifeGrowsByATenthOfTheRecordPerLevel)
{
    // A record of 10 gains 1 for each level above the first, so level 6 gives 10 + 5 = 15.
    const int expected[] = {10, 11, 12, 13, 14, 15};
    for (int level = 1; level <= 6; ++level) {
        // Set before spawn, because a plane takes its life from the level when it is built.
        CurrentLevel = level;
        EXPECT_EQ(spawn(record(1, 0))->blood, expected[level - 1]) << "level " << level;
    }
}

TEST_F(EnemyPlaneTest, PicturesFollowTypeAndLevelAndStripsShowTheirFirstFifth)
{
    struct Case {
        int type;
        int level;
        const char* file;
        bool isStrip;
    };
    // For the small types the last number repeats every three levels: level 4 shows picture 1
    // again, level 5 picture 2 and level 6 picture 3. Types 8, 9 and 10 share the pictures named
    // 08 and pick among them by type and level.
    const Case cases[] = {
        {3, 4, "enemy_s_03_1.png", true},   {2, 6, "enemy_s_02_3.png", true},  {4, 2, "enemy_s_04_2.png", true},
        {1, 3, "enemy_s_01_3.png", false},  {7, 5, "enemy_s_07_2.png", false}, {8, 1, "enemy_s_08_1.png", false},
        {8, 2, "enemy_s_08_2.png", false},  {9, 1, "enemy_s_08_5.png", false}, {9, 2, "enemy_s_08_4.png", false},
        {10, 3, "enemy_s_08_3.png", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        CurrentLevel = c.level;
        EnemyPlane* plane = spawn(record(c.type, 0));
        EXPECT_EQ(plane->getTexture()->name(), c.file);
        const std::optional<catalogue::Picture> picture = catalogue::pictureNamed(c.file);
        ASSERT_TRUE(picture.has_value());
        // Checks the table against the catalogue first: a strip must be cut into its full number
        // of cells and a single picture into none, or the frame worked out below would be the
        // wrong one.
        ASSERT_EQ(picture->cells.size(), c.isStrip ? std::size_t(catalogue::kEnemyStripFrames) : 0u);
        const engine::Rect frame =
            c.isStrip ? cellOf(*picture, 0) : engine::Rect(0, 0, float(picture->width), float(picture->height));
        EXPECT_EQ(plane->getTextureRect(), frame);
        EXPECT_EQ(plane->getContentSize(), frame.size);
        const float w = frame.size.width;
        const float h = frame.size.height;
        // The field is the 480 by 800 screen widened by the plane's own size on every side. A
        // 64-point plane gets (-64, -64, 608, 928), so it can be wholly off the screen and still
        // be on its field.
        EXPECT_EQ(plane->fieldRect, engine::Rect(-w, -h, 2 * w + 480, 2 * h + 800));
    }
}

TEST_F(EnemyPlaneTest, FreeFlightWithoutTurningKeepsItsSpeed)
{
    // With degree left at 0 these modes do not turn, and they all fly the same straight line.
    for (int mode : {0, 2, 4, 5, 6, 7, 13}) {
        SCOPED_TRACE(mode);
        EnemyAttr attr = record(1, mode);
        attr.speed = engine::Vec2(30, -120);
        attr.rotate = 15;
        EnemyPlane* plane = spawn(attr);
        // A plane's speed is in points a second, unlike a bullet's: 120 frames are 2 s, so (30,
        // -120) moves it by (60, -240).
        stepFrames(120);
        EXPECT_EQ(plane->speed, engine::Vec2(30, -120));
        EXPECT_NEAR(plane->getPosition().x, 240 + 60, 1e-2);
        EXPECT_NEAR(plane->getPosition().y, 600 - 240, 1e-2);
        // The record's rotate sets the picture's angle at the start, and with no turning it stays
        // there.
        EXPECT_EQ(plane->getRotation(), 15);
        plane->removeFromParent();
    }
}

TEST_F(EnemyPlaneTest, TurningReplacesTheSpeedFromTheFirstFrameAndTurnsByDegreeInThreeSeconds)
{
    // Both start straight down at 120; mode 2 swings to its cruise speed
    // along the x axis at once and then turns towards -y, the other modes
    // turn from -y towards +x.
    struct Case {
        int mode;
        engine::Vec2 firstSpeed;
        float endTurnAngle;
        engine::Vec2 endSpeed;
        engine::Vec2 travelled;
    };
    // The cruise speed keeps the sign of the record's y speed, so it is negative for a plane
    // flying down, and the signs of the expected values below follow from that.
    const float c = -120;
    // The turn in one frame, in radians: 90 degrees in 3 s is 30 a second, or half a degree in a
    // sixtieth of a second.
    const double half = 0.5 * std::numbers::pi / 180;
    // Mode 2 takes the cosine for x and the sine for y, with the angle growing to 90. The others
    // take the sine for x and the cosine for y, with the angle falling to -90, so they end at
    // (120, 0).
    const Case cases[] = {
        {2, {float(c * std::cos(half)), float(c * std::sin(half))}, 90, {0, c}, {arc(c, 90, true), arc(c, 90, false)}},
        {0,
         {float(c * std::sin(-half)), float(c * std::cos(-half))},
         -90,
         {-c, 0},
         {-arc(c, 90, false), arc(c, 90, true)}},
        {5,
         {float(c * std::sin(-half)), float(c * std::cos(-half))},
         -90,
         {-c, 0},
         {-arc(c, 90, false), arc(c, 90, true)}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.mode);
        EnemyAttr attr = record(1, k.mode);
        attr.speed = engine::Vec2(0, c);
        attr.degree = 90;
        attr.rotate = 10;
        EnemyPlane* plane = spawn(attr);
        EXPECT_FLOAT_EQ(plane->turnRate, 30);
        EXPECT_FLOAT_EQ(plane->cruiseSpeed, c);

        stepFrames(1);
        EXPECT_NEAR(plane->speed.x, k.firstSpeed.x, 1e-4);
        EXPECT_NEAR(plane->speed.y, k.firstSpeed.y, 1e-4);
        // The picture turns with the flight but from its own starting angle: 10 less half a
        // degree.
        EXPECT_FLOAT_EQ(plane->getRotation(), 9.5f);

        // Together with the first frame this makes 180 frames, exactly the 3 s in which the plane
        // turns by its whole degree.
        stepFrames(179);
        EXPECT_NEAR(plane->turnAngle, k.endTurnAngle, 1e-3);
        EXPECT_NEAR(plane->speed.x, k.endSpeed.x, 1e-2);
        EXPECT_NEAR(plane->speed.y, k.endSpeed.y, 1e-2);
        EXPECT_NEAR(plane->getRotation(), 10 - 90, 1e-3);
        // The tolerance is wide because the plane adds up short straight steps of 2 points while
        // arc gives the exact curve; the two differ by about a point after the turn.
        EXPECT_NEAR(plane->getPosition().x, 240 + k.travelled.x, 1.5);
        EXPECT_NEAR(plane->getPosition().y, 600 + k.travelled.y, 1.5);
        plane->removeFromParent();
    }
}

TEST_F(EnemyPlaneTest, ModeThreeLosesItsSideSpeedAndTiltsItsPictureOnly)
{
    struct Case {
        float spawnX;
        float tilt;
        float afterFirstTurn;
        float afterSecondTurn;
    };
    // The side on which the plane starts decides which way its picture tilts, and both later
    // angles depend on it too. The speed is the same in both cases.
    const Case cases[] = {{400, 45, 5, 0}, {100, -45, -5, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spawnX);
        EnemyAttr attr = record(1, 3);
        attr.position.x = c.spawnX;
        attr.speed = engine::Vec2(100, -50);
        EnemyPlane* plane = spawn(attr);
        EXPECT_EQ(plane->getRotation(), c.tilt);
        float x = c.spawnX;
        for (int frame = 1; frame <= 48; ++frame) {
            stepFrames(1);
            // Adds up the path from the speed read after each frame, so the test also fixes the
            // order: the side speed shrinks first and the plane then moves by the reduced value.
            x += plane->speed.x / 60;
        }
        // The side speed loses 1.5 percent every frame: after 48 frames 100 has fallen to about
        // 48.4, after 348 to about 0.5. The downward speed is untouched, giving 50 * 0.8 = 40
        // points in those 48 frames.
        EXPECT_NEAR(plane->speed.x, 100 * std::pow(0.985, 48), 1e-3);
        EXPECT_EQ(plane->speed.y, -50);
        EXPECT_NEAR(plane->getPosition().x, x, 1e-3);
        EXPECT_NEAR(plane->getPosition().y, 600 - 40, 1e-3);
        EXPECT_NEAR(plane->getRotation(), c.afterFirstTurn, 1e-3);
        stepFrames(300);
        EXPECT_NEAR(plane->speed.x, 100 * std::pow(0.985, 348), 1e-3);
        EXPECT_NEAR(plane->getRotation(), c.afterSecondTurn, 1e-3);
        plane->removeFromParent();
    }
}

TEST_F(EnemyPlaneTest, PathModesFollowTheirPathWhateverTheirSpeed)
{
    struct Case {
        int mode;
        int frames;
        engine::Vec2 offset;
    };
    // Each row is flown from the start by a new plane, and the offset is measured from its
    // starting position. Rows with equal offsets show a plane holding still: mode 1 stays 150 down
    // from frame 120 to 240 and has dived 500 more by frame 270.
    const Case cases[] = {
        {1, 120, {0, -150}},    {1, 240, {0, -150}},      {1, 270, {0, -650}},     {8, 240, {300, 150}},
        {8, 420, {300, 150}},   {8, 780, {600, 200}},     {8, 1320, {300, 250}},   {9, 300, {0, -350}},
        {9, 660, {0, -350}},    {9, 960, {-200, -500}},   {9, 1320, {-200, -500}}, {10, 240, {-170, 200}},
        {10, 720, {-490, 200}}, {10, 1200, {-190, 250}},  {11, 240, {0, -200}},    {11, 468, {0, -630}},
        {11, 948, {0, -280}},   {11, 1248, {-150, -280}}, {12, 1668, {150, -280}}, {12, 2388, {0, -280}},
        {12, 2748, {0, 120}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " after " << c.frames << " frames");
        EnemyAttr attr = record(1, c.mode);
        attr.position = engine::Vec2(240, 700);
        // A speed and a degree that would show at once if they were used: a path mode must neither
        // move by this speed nor turn its picture, yet leaves the value as it was.
        attr.speed = engine::Vec2(500, 500);
        attr.degree = 90;
        EnemyPlane* plane = spawn(attr);
        EXPECT_TRUE(plane->followsPath);
        stepFrames(c.frames);
        EXPECT_NEAR(plane->getPosition().x, 240 + c.offset.x, 1e-3);
        EXPECT_NEAR(plane->getPosition().y, 700 + c.offset.y, 1e-3);
        EXPECT_EQ(plane->speed, engine::Vec2(500, 500));
        EXPECT_EQ(plane->getRotation(), 0);
        plane->removeFromParent();
    }
}

TEST_F(EnemyPlaneTest, ADivingPlaneFliesAwayWithoutExplosionOrItems)
{
    EnemyAttr attr = record(1, 1);
    attr.position = engine::Vec2(240, 880);
    // Built as the last of its group, so that a plane shot down here would leave a bonus; finding
    // none below then proves that leaving the field is treated differently.
    EnemyPlane* plane = spawn(attr, true);
    stepFrames(1);
    // The field of a 64-point plane reaches up to y 864 and the box at 880 begins at about 848, so
    // the plane is on its field from the first frame.
    EXPECT_EQ(plane->enterState, 1);
    // Down to 730 and held there until frame 240; the dive of 2000 points
    // in 2 s takes the 64-point box past the field's bottom (-64) at y -96,
    // in its 50th frame.
    stepFrames(288);
    // Frame 289 is the last one on the field: 49 frames into the dive the middle is at about -86.7
    // and the top of the box at -54.7, still above -64.
    EXPECT_FALSE(plane->isDead);
    stepFrames(1);
    EXPECT_TRUE(plane->isDead);
    EXPECT_TRUE(plane->leftField);
    const engine::Vec2 stoppedAt = plane->getPosition();

    // Keeps the plane alive, as destory takes it off its layer and the next line off enemy_items,
    // while the checks below still read it.
    engine::RefPtr<EnemyPlane> held(plane);
    plane->destory();
    enemy_items->remove(plane);
    stepFrames(1);
    EXPECT_EQ(plane->getParent(), nullptr);
    EXPECT_EQ(explosions(), 0u);
    EXPECT_TRUE(childrenOf<Props>(battleLayer).empty());
    EXPECT_EQ(props->count(), 0u);
    // The dive's action would have gone on downwards; an unchanged position after another frame
    // shows that it was stopped.
    EXPECT_EQ(plane->getPosition(), stoppedAt);
}

TEST_F(EnemyPlaneTest, APlaneThatNeverTouchesItsFieldNeverFliesAway)
{
    EnemyAttr attr = record(1, 0);
    // Far above the field, which ends at y 864, and flying up. Leaving counts only after the plane
    // has touched its field, so enterState stays 0 and the plane lives on.
    attr.position = engine::Vec2(240, 2000);
    attr.speed = engine::Vec2(0, 100);
    EnemyPlane* plane = spawn(attr);
    stepFrames(600);
    EXPECT_EQ(plane->enterState, 0);
    EXPECT_FALSE(plane->isDead);
    EXPECT_FALSE(plane->leftField);
    EXPECT_NEAR(plane->getPosition().y, 3000, 0.1);
}

TEST_F(EnemyPlaneTest, HitBoxesOfEachShape)
{
    // Type 1 has one box from (208, 568) to (272, 632), and touching counts as a hit: a rect
    // starting at its corner (272, 632) hits, one starting a point further misses.
    struct Case {
        int type;
        engine::Rect rect;
        bool hits;
    };
    // All planes at (240, 600).
    const Case cases[] = {
        {9, {147, 620, 43, 40}, true},                                // the left wing box only
        {9, {140, 655, 7, 5}, true},                                  // touching that box's left edge
        {9, {100, 500, 5, 5}, false},  {8, {125, 610, 10, 10}, true}, // left wing tip
        {8, {180, 590, 5, 5}, true},                                  // left engine box
        {10, {150, 585, 5, 5}, true},                                 // left part box
        {10, {0, 0, 2, 2}, false},     // the unused boxes at the origin are no part of it
        {1, {273, 633, 5, 5}, false},  // beyond the 64-point box's corner
        {1, {272, 632, 10, 10}, true}, // touching it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " rect " << c.rect.origin.x << "," << c.rect.origin.y);
        EnemyPlane* plane = spawn(record(c.type, 0));
        // Brings the boxes to the plane's position, as no frame has been stepped since it was
        // spawned.
        plane->updateRect();
        EXPECT_EQ(plane->intersectsRect(c.rect), c.hits);
        // With 0 as the second argument, even a rect that hits above must miss.
        EXPECT_FALSE(plane->intersectsRect(c.rect, 0));
        plane->removeFromParent();
    }
}

TEST_F(EnemyPlaneTest, LargePlanesCarryTheirPartBoxesAlong)
{
    EnemyPlane* raider = spawn(record(9, 0));
    // Read without calling updateRect, so these boxes must already be in place when the plane has
    // been built.
    EXPECT_EQ(raider->colliderRect, engine::Rect(210, 525, 60, 150));
    // The two wing boxes mirror each other about the plane's middle at x 240: one covers 147 to
    // 190, the other 290 to 333.
    EXPECT_EQ(raider->partRects[2], engine::Rect(147, 620, 43, 40));
    EXPECT_EQ(raider->partRects[3], engine::Rect(290, 620, 43, 40));

    EnemyAttr fortress = record(10, 0);
    fortress.speed = engine::Vec2(60, 0);
    EnemyPlane* plane = spawn(fortress);
    // One second at 60 points a second takes the middle from 240 to 300. The boxes are then
    // expected at fixed distances from it.
    stepFrames(60);
    plane->updateRect();
    EXPECT_NEAR(plane->colliderRect.origin.x, 300 - 43, 1e-3);
    EXPECT_NEAR(plane->partRects[0].origin.x, 300 - 90, 1e-3);
    EXPECT_NEAR(plane->partRects[1].origin.x, 300 + 43, 1e-3);
    // This type uses only the first two parts. The other two stay empty at the origin and must not
    // move with the plane.
    EXPECT_EQ(plane->partRects[2], engine::Rect());
    EXPECT_EQ(plane->partRects[3], engine::Rect());

    EnemyPlane* small = spawn(record(3, 0));
    EXPECT_EQ(small->colliderRect, engine::Rect(200, 560, 80, 80));
}

TEST_F(EnemyPlaneTest, DamageCountsWhileThereIsLifeLeft)
{
    EnemyPlane* plane = spawn(record(1, 0));
    plane->hurt(3);
    EXPECT_EQ(plane->blood, 7);
    EXPECT_FALSE(plane->isDead);
    plane->hurt(10);
    // Life is not cut off at 0: 7 less 10 stays -3.
    EXPECT_EQ(plane->blood, -3);
    EXPECT_TRUE(plane->isDead);
    // A dead plane takes no more damage, so several bullets hitting in the same frame can't count
    // twice.
    plane->hurt(5);
    EXPECT_EQ(plane->blood, -3);
    EXPECT_TRUE(plane->isDead);
}

TEST_F(EnemyPlaneTest, ShotDownPlanesExplodeAndDropTheirItems)
{
    struct Case {
        int type;
        bool dropsBonus;
        std::size_t explosions;
        std::vector<int> kinds; // empty with a bonus: one of 5 to 11
    };
    // Large planes drop the same three kinds whether or not they are the last of a group. For
    // small ones the flag replaces the fixed kind 0 with a random bonus.
    const Case cases[] = {
        {0, false, 0, {}},
        {0, true, 0, {}},
        {1, false, 1, {0}},
        {7, false, 1, {0}},
        {3, true, 1, {}},
        {8, false, 1, {4, 7, 8}},
        {9, true, 1, {4, 7, 8}},
        {10, false, 1, {4, 7, 8}},
        // Types no level should name: above the large planes they leave what
        // those leave; below 0 nothing, as type 0.
        {11, false, 1, {4, 7, 8}},
        {-1, true, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << (c.dropsBonus ? ", last of its group" : ""));
        EnemyAttr attr = record(c.type, 0);
        attr.speed = engine::Vec2(0, -60);
        EnemyPlane* plane = spawn(attr, c.dropsBonus);
        // Moves the plane 30 points down first, so the items are seen to appear where it was
        // destroyed and not where it started.
        stepFrames(30);
        const engine::Vec2 at = plane->getPosition();
        plane->hurt(100);
        // Holds the plane past destory and the removal from enemy_items, since its parent is read
        // afterwards.
        engine::RefPtr<EnemyPlane> held(plane);
        plane->destory();
        enemy_items->remove(plane);

        EXPECT_EQ(plane->getParent(), nullptr);
        EXPECT_EQ(explosions(), c.explosions);
        std::vector<Props*> items = itemsOf<Props>(props);
        // An empty list means a random bonus only for types above 0. For types 0 and -1 it means
        // that nothing is left, so those go to the other branch.
        if (c.type > 0 && c.kinds.empty()) {
            ASSERT_EQ(items.size(), 1u);
            EXPECT_GE(items[0]->kind, 5);
            EXPECT_LE(items[0]->kind, 11);
        } else {
            ASSERT_EQ(items.size(), c.kinds.size());
            for (std::size_t i = 0; i < items.size(); ++i)
                EXPECT_EQ(items[i]->kind, c.kinds[i]);
        }
        for (Props* item : items) {
            EXPECT_EQ(item->getParent(), battleLayer);
            EXPECT_EQ(item->value, 20);
            EXPECT_EQ(item->getPosition(), at);
        }
        // Long enough for the explosion to end and take itself off the layer, which also leaves
        // the count at 0 for the next case.
        stepFrames(40);
        EXPECT_EQ(explosions(), 0u);
        for (Props* item : items)
            item->destory();
        // The next case reads every item in props, so those of this one must go first.
        props->clear();
    }
}

TEST_F(EnemyPlaneTest, BonusKindsComeEquallyFromFiveToEleven)
{
    // A fixed seed makes the draws repeat from run to run, so the counts below do not vary by
    // chance.
    srand48(7);
    // Slots 0 to 12, so a kind just outside the range 5 to 11 is counted and reported.
    std::vector<int> seen(13, 0);
    for (int i = 0; i < 700; ++i) {
        EnemyPlane* plane = spawn(record(2, 0), true);
        engine::RefPtr<EnemyPlane> held(plane);
        plane->destory();
        enemy_items->remove(plane);
        // props is not emptied between the rounds; the newest item is the last one.
        ++seen[itemsOf<Props>(props).back()->kind];
    }
    for (int kind = 0; kind <= 12; ++kind) {
        if (kind >= 5 && kind <= 11)
            EXPECT_GT(seen[kind], 60) << "kind " << kind;
        else
            EXPECT_EQ(seen[kind], 0) << "kind " << kind;
    }
}

TEST_F(EnemyPlaneTest, DestructionStopsThePlaneButLeavesItsBulletsFlying)
{
    EnemyAttr attr = record(1, 1);
    attr.shoottime = 0.5f;
    EnemyPlane* plane = spawn(attr);
    stepFrames(30);
    // Half a second is 30 frames, so exactly one volley has been fired, and mode 1 fires a single
    // bullet straight down.
    ASSERT_EQ(enemy_Bullet->count(), 1u);
    auto* bullet = static_cast<EnemyBullet*>(enemy_Bullet->at(0));
    const engine::Vec2 firedAt = bullet->getPosition();

    engine::RefPtr<EnemyPlane> held(plane);
    plane->destory();
    // Two more volleys would fall due in this second, so a shotCount of 1 at the end shows that
    // the timer stopped. Meanwhile the bullet flies 60 * 5 = 300 points.
    stepFrames(60);
    EXPECT_EQ(enemy_Bullet->count(), 1u);
    // The batch is a child of objectLayer, not of the plane, which is why the bullets outlast it.
    EXPECT_EQ(plane->bulletBatch->getParent(), objectLayer);
    EXPECT_EQ(bullet->getParent(), plane->bulletBatch.get());
    EXPECT_NEAR(bullet->getPosition().y, firedAt.y - 300, 1e-3);
    EXPECT_EQ(plane->shotCount, 1);
}

TEST_F(EnemyPlaneTest, TheBatchGoesWithAPlaneThatFiredNothingElseWithItsLastBullet)
{
    EnemyAttr attr = record(1, 1);
    attr.shoottime = 0.5f;
    // Both planes are held, since their batches are reached through them after they are destroyed.
    // This one fires only after 60 s and so has no bullet.
    engine::RefPtr<EnemyPlane> silent(spawn(record(1, 1)));
    engine::RefPtr<EnemyPlane> firing(spawn(attr));
    stepFrames(30);
    ASSERT_EQ(firing->bulletBatch->getChildrenCount(), 1u);
    ASSERT_EQ(silent->bulletBatch->getChildrenCount(), 0u);

    silent->destory();
    firing->destory();
    // An empty batch goes at once, without waiting for a frame.
    EXPECT_EQ(silent->bulletBatch->getParent(), nullptr);
    stepFrames(30);
    EXPECT_EQ(firing->bulletBatch->getParent(), objectLayer) << "while its bullet flies";
    static_cast<EnemyBullet*>(enemy_Bullet->at(0))->destory();
    // The batch of the plane that fired looks for bullets on a timer of its own, so it needs one
    // more frame to notice that the last is gone.
    stepFrames(1);
    EXPECT_EQ(firing->bulletBatch->getParent(), nullptr);
    EXPECT_FALSE(firing->bulletBatch->isScheduled("removeWhenEmpty")) << "its clean-up stopped the check";
}

TEST_F(EnemyPlaneTest, StripPlaysOnceAndStaysOnItsLastFrame)
{
    EnemyAttr attr = record(2, 0);
    // One second for each picture, so the picture's number equals the seconds flown.
    attr.animation = 1;
    EnemyPlane* plane = spawn(attr);
    for (int second = 1; second <= 6; ++second) {
        stepFrames(60);
        // The pictures count from 0 to 4. At 5 and 6 s the strip must still show 4, neither
        // starting again nor running past its end.
        const int frame = std::min(second, 4);
        EXPECT_EQ(plane->stripFrame, frame) << second << " s";
        EXPECT_EQ(plane->getTextureRect(), cellOf(*catalogue::pictureNamed(plane->getTexture()->name()), frame))
            << second << " s";
    }
}

TEST_F(EnemyPlaneTest, VolleysComeEveryShootTimeAndEveryFrameAtZero)
{
    EnemyAttr every = record(1, 1);
    every.shoottime = 0;
    EnemyPlane* eager = spawn(every);
    // An interval of 0 means one volley in every frame, from the first on: ten frames give ten
    // volleys of one bullet.
    stepFrames(10);
    EXPECT_EQ(eager->shotCount, 10);
    EXPECT_EQ(enemy_Bullet->count(), 10u);
    // Taken away so that it stops firing and the count of bullets stays at ten for the second
    // half.
    eager->removeFromParent();

    // A silent mode: its volleys are counted in shotCount but add no bullets, so the ten left by
    // the first plane must stay the total.
    EnemyAttr paced = record(1, 3);
    paced.shoottime = 1;
    EnemyPlane* plane = spawn(paced);
    // The first volley comes after a full interval, on frame 60, not when the plane appears; 120
    // frames more bring the second and third.
    stepFrames(59);
    EXPECT_EQ(plane->shotCount, 0);
    stepFrames(1);
    EXPECT_EQ(plane->shotCount, 1);
    stepFrames(120);
    EXPECT_EQ(plane->shotCount, 3);
    EXPECT_EQ(enemy_Bullet->count(), 10u);
}

TEST_F(EnemyPlaneTest, PlaneAndBulletBatchGoWhereTheDirectorExpects)
{
    EnemyPlane* plane = spawn(record(1, 0));
    // Stops here if there is no batch, as the lines below go through the pointer.
    ASSERT_TRUE(plane->bulletBatch);
    EXPECT_EQ(plane->bulletBatch->getParent(), objectLayer);
    EXPECT_EQ(plane->bulletBatch->getZOrder(), 60);
    EXPECT_EQ(plane->bulletBatch->getTag(), 1);
    EXPECT_EQ(plane->bulletBatch->getTexture()->name(), "e_bullets.png");
    // In points a frame, straight down; it gives both the speed of unaimed bullets and the 5-point
    // length of aimed ones.
    EXPECT_EQ(plane->bulletSpeed, engine::Vec2(0, -5));
    EXPECT_EQ(plane->startPosition, engine::Vec2(240, 600));
    EXPECT_FALSE(plane->followsPath);
    EXPECT_FALSE(plane->isDead);
}

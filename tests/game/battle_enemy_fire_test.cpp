// Enemy fire: the bullet kinds with their pictures, damage and animations,
// how an angle becomes a heading, and every volley pattern of the planes.

#include "battle_enemy_fixture.hpp"

#include "battle/EnemyTypes.hpp"
#include "levelcheck/LevelChecker.hpp"

#include "engine/SpriteBatchNode.hpp"
#include "engine/SpriteFrame.hpp"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Looks the frame up in the director's shared cache by the name it has there, so pictures are
// compared as frames and no test needs to know where a picture sits on its sheet.
engine::SpriteFrame* sheetFrame(const std::string& name)
{
    return engine::Director::instance().spriteFrameCache().spriteFrameByName(name);
}

// One expected bullet: kind, start relative to the plane (dx, and heights
// times its height) and angle, or aimed at the player's plane.
// Enemy bullets fly 5 points a frame.
struct Expected {
    // Compared by position in the list, so the order of the entries in a table is the order in
    // which the plane must fire.
    int kind;
    float dx;
    // A fraction of the plane's content height, added to y: 0.45 on a 64-point plane at y 600
    // starts the bullet at 628.8, and -0.1 starts it at 593.6.
    double heights;
    float angle;
    // When set, expectVolley ignores angle and checks the speed against the player's position. The
    // default lets unaimed entries stop after the angle.
    bool aimed = false;
};

} // namespace

class EnemyFireTest : public EnemyTest {
protected:
    // Makes a bullet by hand at (240, 400), without a plane, to test the bullet class alone. It
    // joins the batch but not enemy_Bullet; a test that needs it counted must add it there itself.
    EnemyBullet* bullet(engine::Vec2 speed, int kind, float angle)
    {
        // Made on first use because objectLayer exists only after SetUp. Later bullets of the same
        // test share this batch.
        if (!batch) {
            batch = engine::SpriteBatchNode::create("e_bullets.png");
            objectLayer->addChild(batch);
        }
        auto* made = engine::make<EnemyBullet>(engine::Vec2(240, 400), speed, kind, angle);
        batch->addChild(made);
        return made;
    }

    // The bullets one volley adds to enemy_Bullet.
    std::vector<EnemyBullet*> volley(EnemyPlane* plane)
    {
        // The count before the shot marks where the new bullets begin. This relies on enemy_Bullet
        // keeping its order of adding and on the call removing none.
        const std::size_t before = enemy_Bullet->count();
        // Called directly instead of waiting for the timer, which record() sets to 60 s, so a test
        // decides exactly how many volleys are fired.
        plane->shootBullet(0);
        std::vector<EnemyBullet*> all = itemsOf<EnemyBullet>(enemy_Bullet);
        return {all.begin() + std::ptrdiff_t(before), all.end()};
    }

    // Keeps the firing order, so one comparison covers the number of bullets, their kinds and
    // their sequence.
    static std::vector<int> kindsOf(const std::vector<EnemyBullet*>& bullets)
    {
        std::vector<int> kinds;
        for (const EnemyBullet* b : bullets)
            kinds.push_back(b->kind);
        return kinds;
    }

    // An aimed bullet heads from its start straight at the player's plane
    // (which none of these volleys has straight above, below or level with
    // a start, where the aim comes out as no angle at all).
    void expectVolley(EnemyPlane* plane, const std::vector<EnemyBullet*>& fired, const std::vector<Expected>& expected)
    {
        // Must stop here on a mismatch, as the loop indexes both lists. ASSERT leaves only this
        // method; the calling test goes on.
        ASSERT_EQ(fired.size(), expected.size());
        const engine::Vec2 at = plane->getPosition();
        const float h = plane->getContentSize().height;
        for (std::size_t i = 0; i < fired.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "bullet " << i);
            const Expected& e = expected[i];
            const engine::Vec2 from(at.x + e.dx, float(at.y + e.heights * h));
            EXPECT_EQ(fired[i]->kind, e.kind);
            EXPECT_NEAR(fired[i]->getPosition().x, from.x, 1e-3);
            EXPECT_NEAR(fired[i]->getPosition().y, from.y, 1e-3);
            if (e.aimed) {
                // The direction from the bullet's own start, not from the plane's middle, scaled
                // to 5 points. From (240, 600) to the player at (100, 100) the way is (-140,
                // -500), its length 519.2, and the speed (-1.348, -4.815).
                const engine::Vec2 toPlayer = player->getPosition() - from;
                const double distance = std::hypot(toPlayer.x, toPlayer.y);
                EXPECT_NEAR(fired[i]->speed.x, kBulletStep * toPlayer.x / distance, 1e-4);
                EXPECT_NEAR(fired[i]->speed.y, kBulletStep * toPlayer.y / distance, 1e-4);
            } else {
                // Only the angle is compared here; how an angle becomes a speed is checked
                // separately, on bullets made by hand.
                EXPECT_FLOAT_EQ(fired[i]->angle, e.angle);
            }
            // Each plane has a batch of its own, and its bullets must be drawn from that one.
            EXPECT_EQ(fired[i]->getParent(), plane->bulletBatch.get());
        }
    }

    // The length of a plane's default bulletSpeed, (0, -5), in points a frame. If that changes,
    // this must change with it.
    static constexpr double kBulletStep = 5;

    engine::SpriteBatchNode* batch = nullptr;
};

TEST_F(EnemyFireTest, EachKindHasItsPictureDamageAndField)
{
    // Frame name and damage, looked up by kind - 1, so the entries must stay in the order of the
    // kinds.
    const std::pair<const char*, int> kinds[] = {
        {"e_bullet1_1.png", 4}, {"e_bullet2_1.png", 4},  {"e_bullet3_1.png", 2}, {"e_bullet4_1.png", 3},
        {"e_bullet5_1.png", 2}, {"e_bullet6_1.png", 4},  {"e_bullet7.png", 4},   {"e_bullet8.png", 4},
        {"e_bullet9.png", 5},   {"e_bullet10_1.png", 5},
    };
    for (int kind = 1; kind <= 10; ++kind) {
        SCOPED_TRACE(kind);
        EnemyBullet* made = bullet({0, -5}, kind, 0);
        EXPECT_TRUE(made->isFrameDisplayed(sheetFrame(kinds[kind - 1].first)));
        EXPECT_EQ(made->damage, kinds[kind - 1].second);
        EXPECT_EQ(made->kind, kind);
        EXPECT_FALSE(made->isDead);
        EXPECT_EQ(made->enterState, 0);
        // The field runs from x -288 to 480 and from y -320 to 800, and is the same for the ten
        // kinds, whatever the size of their pictures.
        EXPECT_EQ(made->fieldRect, engine::Rect(-288, -320, 768, 1120));
    }
}

TEST_F(EnemyFireTest, KindsOneToFivePlayTheirAnimationOnceTheOthersKeepTheirPicture)
{
    std::vector<EnemyBullet*> made;
    // Speed zero keeps the bullets in place, so the 67 frames stepped below test the animation
    // alone.
    for (int kind = 1; kind <= 10; ++kind)
        made.push_back(bullet({0, 0}, kind, 0));
    // By the seventh frame the second picture must show; 60 frames more are enough to reach the
    // fourth and end the action, which shows that it does not repeat.
    stepFrames(7);
    for (int kind = 1; kind <= 5; ++kind)
        EXPECT_TRUE(made[kind - 1]->isFrameDisplayed(sheetFrame("e_bullet" + std::to_string(kind) + "_2.png"))) << kind;
    stepFrames(60);
    for (int kind = 1; kind <= 5; ++kind) {
        EXPECT_TRUE(made[kind - 1]->isFrameDisplayed(sheetFrame("e_bullet" + std::to_string(kind) + "_4.png"))) << kind;
        EXPECT_EQ(made[kind - 1]->numberOfRunningActions(), 0u) << kind;
    }
    // Spelled out, as kinds 7 to 9 have no number after the underscore and the names can't be
    // built from the kind. Looked up by kind - 6.
    const char* still[] = {"e_bullet6_1.png", "e_bullet7.png", "e_bullet8.png", "e_bullet9.png", "e_bullet10_1.png"};
    for (int kind = 6; kind <= 10; ++kind)
        EXPECT_TRUE(made[kind - 1]->isFrameDisplayed(sheetFrame(still[kind - 6]))) << kind;
}

TEST_F(EnemyFireTest, AnAngleTurnsTheSpeedAndThePictureAndZeroMeansNoAim)
{
    struct Case {
        engine::Vec2 given;
        float angle;
        float rotation;
        engine::Vec2 speed;
    };
    // With an angle, the speed is the size of the given y times the cosine and sine of the angle,
    // and the given x is dropped: (3, 4) at -90 becomes (0, -4). The picture turns by -90 minus
    // the angle, so -70 gives -20 and 135 gives -225. Angle 0 leaves speed and picture as they
    // were.
    const Case cases[] = {
        {{0, -5}, -90, 0, {0, -5}},
        {{0, -5}, -70, -20, {1.7101007f, -4.6984631f}},
        {{0, -5}, 135, -225, {-3.5355339f, 3.5355339f}},
        {{0, -7.5f}, -90, 0, {0, -7.5f}},
        {{3, 4}, -90, 0, {0, -4}},
        {{0, -5}, 0, 0, {0, -5}},
        {{2, -5}, 0, 0, {2, -5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "angle " << c.angle << " from (" << c.given.x << ", " << c.given.y << ")");
        EnemyBullet* made = bullet(c.given, 1, c.angle);
        EXPECT_FLOAT_EQ(made->getRotation(), c.rotation);
        EXPECT_NEAR(made->speed.x, c.speed.x, 1e-5);
        EXPECT_NEAR(made->speed.y, c.speed.y, 1e-5);
        EXPECT_EQ(made->angle, c.angle);
        // A bullet's speed is in points a frame, so a single step must move it by exactly that
        // speed, with no division by 60.
        stepFrames(1);
        EXPECT_NEAR(made->getPosition().x, 240 + c.speed.x, 1e-4);
        EXPECT_NEAR(made->getPosition().y, 400 + c.speed.y, 1e-4);
        made->removeFromParent();
    }
}

TEST_F(EnemyFireTest, SingleShotModesFireFromTheNoseOrTheMiddle)
{
    struct Case {
        int mode;
        Expected shot;
    };
    // Modes 0 and 1 start 0.45 heights above the middle, modes 2 and 6 at the middle. Mode 1 alone
    // is not aimed: its angle of 0 leaves the bullet flying straight down.
    const Case cases[] = {
        {0, {5, 0, 0.45, 0, true}},
        {1, {5, 0, 0.45, 0}},
        {2, {5, 0, 0, 0, true}},
        {6, {5, 0, 0, 0, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        EnemyPlane* plane = spawn(record(1, c.mode));
        expectVolley(plane, volley(plane), {c.shot});
        EXPECT_EQ(plane->shotCount, 1);
    }
}

// Mode 2 aims from the plane's middle, (240, 600). A target straight below,
// above or level with it gives no angle: the bullet keeps the plane's
// bullet speed and flies straight down.
TEST_F(EnemyFireTest, AnAimedShotFliesAtTheTargetUnlessItLiesOnAnAxis)
{
    struct Case {
        engine::Vec2 target;
        engine::Vec2 speed;
    };
    // 5 divided by the square root of 2: each part of a 5-point speed at 45 degrees.
    const float diagonal = 3.5355339f;
    // The targets at (540, 1000) and (-60, 1000) lie 300 across and 400 up, a distance of 500, so
    // a speed of 5 splits into 3 and 4. The last four lie on an axis through (240, 600).
    const Case cases[] = {
        {{40, 400}, {-diagonal, -diagonal}},
        {{440, 400}, {diagonal, -diagonal}},
        {{540, 1000}, {3, 4}},
        {{-60, 1000}, {-3, 4}},
        {{240, 100}, {0, -5}},
        {{240, 900}, {0, -5}},
        {{40, 600}, {0, -5}},
        {{440, 600}, {0, -5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "target " << c.target.x << "," << c.target.y);
        // Moved before the volley, since the aim is taken when the shot is fired.
        player->setPosition(c.target);
        EnemyPlane* plane = spawn(record(1, 2));
        const std::vector<EnemyBullet*> fired = volley(plane);
        ASSERT_EQ(fired.size(), 1u);
        EXPECT_NEAR(fired[0]->speed.x, c.speed.x, 1e-5);
        EXPECT_NEAR(fired[0]->speed.y, c.speed.y, 1e-5);
        plane->removeFromParent();
    }
}

TEST_F(EnemyFireTest, SilentModesFireNothingButCountTheirVolleys)
{
    // Mode 40 lies beyond the table of modes and must be as quiet as the silent ones inside it.
    for (int mode : {3, 4, 5, 7, 13, 40}) {
        SCOPED_TRACE(mode);
        EnemyPlane* plane = spawn(record(1, mode));
        for (int i = 0; i < 3; ++i)
            EXPECT_TRUE(volley(plane).empty());
        // shotCount counts calls of shootBullet, not bullets, so it rises even when nothing is
        // fired.
        EXPECT_EQ(plane->shotCount, 3);
    }
}

TEST_F(EnemyFireTest, TheLargePlanesBarrages)
{
    // Fourteen bullets: an aimed pair, three to each side at -110 and -70, and six of kind 1
    // between them. The angles of those six are not exact mirror images, so neither side can be
    // worked out from the other.
    const std::vector<Expected> bomber = {
        {2, -45, 0, 0, true}, {2, 45, 0, 0, true}, {2, -50, -0.1, -110}, {2, -58, -0.3, -110}, {2, -66, -0.5, -110},
        {2, 50, -0.1, -70},   {2, 58, -0.3, -70},  {2, 66, -0.5, -70},   {1, -30, -0.1, -110}, {1, -30, -0.1, -97},
        {1, -30, -0.1, -85},  {1, 30, -0.1, -70},  {1, 30, -0.1, -80},   {1, 30, -0.1, -93},
    };
    // Sixteen bullets: an aimed pair, four to each side, and two columns of three with angle 0,
    // which fall straight down.
    const std::vector<Expected> raider = {
        {2, -45, 0, 0, true}, {2, 45, 0, 0, true},   {2, -50, -0.1, -110}, {2, -58, -0.25, -110},
        {2, -66, -0.4, -110}, {2, -74, -0.55, -110}, {2, 50, -0.1, -70},   {2, 58, -0.25, -70},
        {2, 66, -0.4, -70},   {2, 74, -0.55, -70},   {2, -40, -0.1, 0},    {2, -40, -0.3, 0},
        {2, -40, -0.5, 0},    {2, 40, -0.1, 0},      {2, 40, -0.3, 0},     {2, 40, -0.5, 0},
    };
    EnemyPlane* eight = spawn(record(8, 8));
    expectVolley(eight, volley(eight), bomber);
    EnemyPlane* nine = spawn(record(9, 9));
    expectVolley(nine, volley(nine), raider);
    // A second volley is the same again.
    expectVolley(nine, volley(nine), raider);
}

// Planes that fire every frame could fill the memory with bullets; at the
// limit a volley is cut short and the next adds nothing until some go.
TEST_F(EnemyFireTest, NoMoreThanTheLimitOfEnemyBulletsAreAlive)
{
    // Leaves room for five. These bullets must be added to enemy_Bullet by hand, because the limit
    // is measured there and not on the batch.
    while (enemy_Bullet->count() < EnemyBullet::kMostAlive - 5)
        enemy_Bullet->add(bullet(engine::Vec2(0, -5), 1, 0));
    EnemyPlane* bomber = spawn(record(8, 8));
    // The bomber's barrage is fourteen bullets: the first five fit and the other nine are dropped,
    // not kept for later.
    EXPECT_EQ(volley(bomber).size(), 5u);
    EXPECT_EQ(volley(bomber).size(), 0u);
    // Frees one place, so the next volley adds only its first bullet.
    enemy_Bullet->remove(enemy_Bullet->items().front());
    EXPECT_EQ(volley(bomber).size(), 1u);
}

TEST_F(EnemyFireTest, FanModesCycleThroughFourVolleys)
{
    struct Case {
        int mode;
        std::vector<int> kinds[4];
    };
    // Round brackets matter here: (6, 7) makes six bullets of kind 7, while braces would make a
    // list of 6 and 7.
    const std::vector<int> fan7(6, 7), fan8(6, 8), fan9(6, 9), fan2(6, 2);
    // Takes the pair by value and appends the fan to that copy, so the aimed bullets come before
    // the fan, as they are fired.
    auto with = [](std::vector<int> pair, const std::vector<int>& fan) {
        pair.insert(pair.end(), fan.begin(), fan.end());
        return pair;
    };
    const Case cases[] = {
        {10, {fan7, with({8, 8}, fan7), fan7, with({8, 8}, fan8)}},
        {11, {fan9, with({10, 10}, fan9), fan9, with({10, 10}, fan8)}},
        {12, {with({6}, fan2), with({6, 6}, fan2), with({6}, fan2), with({6, 6}, fan2)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        EnemyPlane* plane = spawn(record(10, c.mode));
        // Eight volleys go through the cycle twice: the fifth uses entry (5 - 1) % 4 = 0 again,
        // which shows that the pattern wraps.
        for (int n = 1; n <= 8; ++n)
            EXPECT_EQ(kindsOf(volley(plane)), c.kinds[(n - 1) % 4]) << "volley " << n;
    }
}

TEST_F(EnemyFireTest, FanModesAimTheirPairAndSpreadTheFanBelow)
{
    // The right half mirrors the left about straight down: -80 pairs with -100 and -93 with -87.
    // The innermost bullets lean inwards and cross, the outermost lean outwards.
    const std::vector<Expected> fan = {
        {8, -35, -0.2, -80}, {8, -45, -0.2, -93}, {8, -60, -0.2, -100},
        {8, 35, -0.2, -100}, {8, 45, -0.2, -87},  {8, 60, -0.2, -80},
    };
    EnemyPlane* plane = spawn(record(10, 10));
    // Three volleys are fired and dropped to reach the fourth of mode 10, the one whose fan has
    // kind 8 instead of 7.
    volley(plane);
    volley(plane);
    volley(plane);
    std::vector<Expected> fourth = {{8, -45, 0, 0, true}, {8, 45, 0, 0, true}};
    fourth.insert(fourth.end(), fan.begin(), fan.end());
    expectVolley(plane, volley(plane), fourth);

    EnemyPlane* sentinel = spawn(record(7, 12));
    std::vector<Expected> first = {{6, -45, 0, 0, true}};
    // Copied by value, so changing the kind leaves the shared fan as it was.
    for (Expected e : fan) {
        e.kind = 2;
        first.push_back(e);
    }
    expectVolley(sentinel, volley(sentinel), first);
}

// The level checker warns of a firing plane without "shoottime", which then
// fires a volley every frame. Its advice must be the battle's: for every
// mode (and one beyond each end of the table) a record without an interval
// is flown as a real plane, and the warning comes exactly when it fires.
TEST_F(EnemyFireTest, TheCheckerWarnsOfAMissingIntervalExactlyForTheModesThatFire)
{
    const std::string path = ::testing::TempDir() + "checker-firing-modes.xml";
    // One past the last mode of the table; with -1 below, the loop tries an unknown mode at both
    // ends.
    const int beyond = int(enemyModes().size());
    for (int mode = -1; mode <= beyond; ++mode) {
        SCOPED_TRACE(testing::Message() << "mode " << mode);
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before the checker opens it. Truncating replaces the record of the mode before.
        std::ofstream(path, std::ios::trunc)
            << "<level><planes><group id=\"1\" counts=\"1\"><enemy type=\"1\" bloods=\"5\" mode=\"" << mode
            << "\" position=\"240,900\" speed=\"0,-300\"/></group></planes></level>\n";
        std::ostringstream report;
        checkLevelFile(path, report);
        // The closing bracket is part of the search, so a warning for mode 10 is not taken for one
        // about mode 1.
        const bool warned =
            report.str().find("on a plane that fires (mode " + std::to_string(mode) + ")") != std::string::npos;

        EnemyAttr attr = record(1, mode);
        // Zero stands for the attribute left out of the file above and makes the plane fire every
        // frame, so three frames are enough to see whether the mode fires.
        attr.shoottime = 0;
        EnemyPlane* plane = spawn(attr);
        stepFrames(3);
        EXPECT_GT(plane->shotCount, 0) << "the volley timer runs in every mode";
        EXPECT_EQ(warned, plane->bulletBatch->getChildrenCount() > 0) << report.str();
        plane->removeFromParent();
    }
    std::remove(path.c_str());
}

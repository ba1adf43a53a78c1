// The player's weapons: every firing table, the guns' rhythm and sounds,
// the bullets' pictures, damage and flight, and what a used-up bullet
// leaves behind.

#include "battle_fixture.hpp"

#include "battle/Effect.hpp"
#include "battle/HalvexBullet.hpp"
#include "battle/PlayerPlane.hpp"

#include "engine/SpriteBatchNode.hpp"
#include "engine/SpriteFrame.hpp"
#include "engine/Texture.hpp"

#include <cmath>
#include <map>

namespace {

// Width and height in points of the plane that the firing and slide tables are scaled by. With the
// plane at (200, 300), an entry of (-0.25, 0.05) means 200 - 25.75 = 174.25 across and 300 + 6.4 =
// 306.4 up.
constexpr float kW = 103;
constexpr float kH = 128;
// 30 and 12 degrees in radians. The firing test compares them with a bullet's angle by exact
// equality, so rounding them further would make it fail.
constexpr float k30 = 0.5235988f;
constexpr float k12 = 0.20943952f;
const engine::Vec2 kPlaneAt(200, 300);

// Looks a frame up by its name in the director's shared cache, so it depends on the sheet having
// been registered there before the call.
engine::SpriteFrame* sheetFrame(const std::string& name)
{
    return engine::Director::instance().spriteFrameCache().spriteFrameByName(name);
}

} // namespace

// Drives the weapons by hand: a test sets a plane's counters, calls shoot itself and looks at what
// was added to player_Bullet, or makes single bullets and steps frames to watch them fly. Calls to
// shoot and frames are separate here; only the preview plane's test lets a plane's own timer do
// the firing.
class WeaponsTest : public BattleTest {
protected:
    // A ready battle plane kept off the stage, so that its own timer never
    // fires and every tick is the test's; its bullets run on the layer.
    PlayerPlane* idlePlane()
    {
        auto* plane = engine::make<PlayerPlane>(battleLayer, true);
        // With no parent node to own the plane, this reference keeps it alive for the test. The
        // next call replaces it, so a plane from an earlier call must not be used after that.
        held = plane;
        plane->isReady = true;
        plane->setPosition(kPlaneAt);
        return plane;
    }

    // The bullets one call of shoot adds.
    std::vector<HalvexBullet*> shootOnce(PlayerPlane* plane)
    {
        // Bullets of earlier calls may still be in the array, so the count taken before shooting
        // marks where the new ones begin. This relies on shoot appending at the end, and on a
        // battle plane, since a preview plane fires into an array of its own.
        const std::size_t before = player_Bullet->count();
        plane->shoot(0);
        std::vector<HalvexBullet*> all = itemsOf<HalvexBullet>(player_Bullet);
        return {all.begin() + std::ptrdiff_t(before), all.end()};
    }

    // Makes one bullet at (240, 400) with a base speed of 15 points a frame upwards, without a
    // plane. It is put both on the layer, so that it moves as frames are stepped, and in
    // player_Bullet, so that its removal from there can be checked.
    HalvexBullet* bullet(int kind, int level = 0, float angle = 0, engine::Vec2 slide = {})
    {
        auto* made = engine::make<HalvexBullet>(battleLayer, engine::Vec2(240, 400), engine::Vec2(0, 15), kind, level,
                                                angle, slide);
        battleLayer->addChild(made);
        player_Bullet->add(made);
        return made;
    }

    engine::RefPtr<PlayerPlane> held;
};

// Each row sets up one plane and calls shoot once. Gun rows hold the missile counter on a tick
// without missiles (10), and missile rows hold the gun counter on an odd tick (1), so that only
// the table under test can add bullets.
TEST_F(WeaponsTest, EveryFiringTableFiresItsBullets)
{
    struct Shot {
        engine::Vec2 from; // plane widths and heights from the plane
        float angle = 0;
    };
    // The number of guns follows the sum of gunLevel and power, while the bullet's own level
    // follows gunLevel alone. "M2 straight" has 1 + 1 and fires four bullets of level 1; "M3
    // spread" has 0 + 3 and fires six of level 0.
    struct Case {
        const char* table;
        int weaponType;
        int gunLevel;
        int power;
        int missileLevel;
        int itemMissiles;
        bool transformed;
        int shotTick; // the tick shoot is about to count
        int missileTick;
        int kind;
        int level;
        std::vector<Shot> shots;
    };
    // The missiles of a larger salvo all start at this one point; only their slides, checked in
    // the next test, spread them out.
    const engine::Vec2 salvoFrom(0, 0.3f);
    // Shared by the rows H2 and H3: one more step of power adds no barrels to the heavy gun.
    const std::vector<Shot> heavyFull = {{{-0.05f, 0.65f}}, {{0.05f, 0.65f}}, {{-0.25f, 0.5f}},
                                         {{0.25f, 0.5f}},   {{-0.35f, 0.5f}}, {{0.35f, 0.5f}}};
    // One row a case, its columns as the struct names them.
    // clang-format off
    const Case cases[] = {
        {"M0", 0, 0, 0, 0, 0, false, 2, 10, 0, 0, {{{0, 0.35f}}}},
        {"M1", 0, 1, 0, 0, 0, false, 2, 10, 0, 1, {{{-0.05f, 0.35f}}, {{0.05f, 0.35f}}}},
        {"M2 straight", 0, 1, 1, 0, 0, false, 4, 10, 0, 1,
         {{{-0.05f, 0.35f}}, {{0.05f, 0.35f}}, {{-0.25f, 0.05f}}, {{0.25f, 0.05f}}}},
        {"M2 spread", 1, 2, 0, 0, 0, false, 12, 10, 1, 2,
         {{{-0.05f, 0.35f}}, {{0.05f, 0.35f}}, {{-0.25f, 0.05f}, -k30}, {{0.25f, 0.05f}, k30}}},
        {"M3 straight", 0, 3, 0, 0, 0, false, 2, 10, 0, 3,
         {{{-0.05f, 0.35f}},
          {{0.05f, 0.35f}},
          {{-0.25f, 0.05f}},
          {{0.25f, 0.05f}},
          {{-0.35f, 0.05f}},
          {{0.35f, 0.05f}}}},
        {"M3 spread", 1, 0, 3, 0, 0, false, 6, 10, 1, 0,
         {{{-0.05f, 0.35f}},
          {{0.05f, 0.35f}},
          {{-0.25f, 0.05f}, -k30},
          {{0.25f, 0.05f}, k30},
          {{-0.35f, 0.05f}, -k12},
          {{0.35f, 0.05f}, k12}}},
        {"M4", 0, 3, 1, 0, 0, false, 2, 10, 0, 3, {}},
        {"M odd tick", 0, 1, 0, 0, 0, false, 3, 10, 0, 1, {}},
        {"M past 12", 0, 1, 0, 0, 0, false, 14, 10, 0, 1, {}},
        {"H0", 2, 0, 0, 0, 0, false, 6, 10, 2, 0, {{{0, 0.35f}}}},
        {"H1", 2, 1, 0, 0, 0, false, 12, 10, 2, 1,
         {{{-0.05f, 0.35f}}, {{0.05f, 0.35f}}, {{-0.25f, 0.25f}}, {{0.25f, 0.25f}}}},
        {"H2", 2, 2, 0, 0, 0, false, 6, 10, 2, 2, heavyFull},
        {"H3", 2, 2, 1, 0, 0, false, 6, 10, 2, 2, heavyFull},
        {"H off the third tick", 2, 0, 0, 0, 0, false, 4, 10, 2, 0, {}},
        {"S0 item", 0, 0, 0, 0, 1, false, 1, 3, 3, 0, {{{0, 0.35f}}, {{0, 0.35f}}}},
        {"S0 no item", 0, 0, 0, 0, 0, false, 1, 3, 3, 0, {}},
        {"S1", 0, 0, 0, 1, 0, false, 1, 3, 3, 0, {{salvoFrom}, {salvoFrom}, {salvoFrom}, {salvoFrom}}},
        {"S2", 0, 0, 0, 2, 1, false, 1, 3, 3, 0, std::vector<Shot>(6, {salvoFrom})},
        {"S3", 0, 0, 0, 3, 0, false, 1, 3, 3, 0, std::vector<Shot>(8, {salvoFrom})},
        {"S off its tick", 0, 0, 0, 3, 0, false, 1, 4, 3, 0, {}},
        {"T1", 0, 2, 0, 3, 0, true, 2, 10, 1, 2,
         {{{-0.25f, 0.05f}, -k30}, {{0.25f, 0.05f}, k30}, {{-0.35f, 0.05f}, -k12}, {{0.35f, 0.05f}, k12}}},
        {"T2", 0, 2, 0, 0, 0, true, 16, 10, 3, 0, std::vector<Shot>(6, {salvoFrom})},
        {"T silent missiles", 0, 0, 0, 3, 1, true, 1, 3, 3, 0, {}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        PlayerPlane* plane = idlePlane();
        plane->weaponType = c.weaponType;
        plane->upgradeLevels[1] = c.gunLevel;
        plane->weaponPower = c.power;
        plane->upgradeLevels[3] = c.missileLevel;
        plane->hasItemMissiles = c.itemMissiles;
        plane->isTransformed = c.transformed;
        // shoot counts the tick before it decides whether to fire, so the counters are set one
        // short: for tick 2 the counter starts at 1.
        plane->shotCounter = c.shotTick - 1;
        plane->missileCounter = c.missileTick - 1;

        const std::vector<HalvexBullet*> fired = shootOnce(plane);
        // Must stop the test on a mismatch, because the loop below indexes c.shots by the position
        // of each fired bullet. It also fixes the order in which a volley adds its bullets.
        ASSERT_EQ(fired.size(), c.shots.size());
        for (std::size_t i = 0; i < fired.size(); ++i) {
            SCOPED_TRACE(i);
            const HalvexBullet* b = fired[i];
            // A plane's bullets hang under its batch node, not directly under the battle layer,
            // though they still keep a pointer to the layer.
            EXPECT_EQ(b->getParent(), plane->bulletBatch);
            EXPECT_EQ(b->kind, c.kind);
            EXPECT_EQ(b->bulletLevel, c.level);
            EXPECT_EQ(b->angle, c.shots[i].angle);
            EXPECT_EQ(b->battleLayer, battleLayer);
            EXPECT_NEAR(b->getPosition().x, kPlaneAt.x + c.shots[i].from.x * kW, 1e-3);
            EXPECT_NEAR(b->getPosition().y, kPlaneAt.y + c.shots[i].from.y * kH, 1e-3);
        }
    }
}

// Slides are given in plane widths and heights, like the firing points. Every row has the item's
// missiles switched on, which the row S0 needs in order to fire at all.
TEST_F(WeaponsTest, MissilesSlideByTheirTableOffsets)
{
    struct Case {
        const char* table;
        int missileLevel;
        bool transformed;
        int shotTick;
        int missileTick;
        std::vector<engine::Vec2> slides;
    };
    const std::vector<engine::Vec2> sixMissiles = {{-0.7f, -0.2f}, {0.7f, -0.2f},  {-0.5f, -0.4f},
                                                   {0.5f, -0.4f},  {-0.3f, -0.6f}, {0.3f, -0.6f}};
    // The largest salvo is the six-missile one with one more pair, nearer the middle and lower
    // down.
    std::vector<engine::Vec2> eightMissiles = sixMissiles;
    eightMissiles.insert(eightMissiles.end(), {{-0.1f, -0.8f}, {0.1f, -0.8f}});
    const Case cases[] = {
        {"S0", 0, false, 1, 3, {{-0.7f, -0.2f}, {0.7f, -0.2f}}},
        {"S1", 1, false, 1, 3, {{-0.7f, -0.2f}, {0.7f, -0.2f}, {-0.5f, -0.42f}, {0.5f, -0.4f}}},
        {"S2", 2, false, 1, 3, sixMissiles},
        {"S3", 3, false, 1, 3, eightMissiles},
        {"T2",
         0,
         true,
         16,
         10,
         {{-0.9f, -0.2f}, {0.9f, -0.2f}, {-0.7f, -0.4f}, {0.7f, -0.4f}, {-0.5f, -0.6f}, {0.5f, -0.6f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        PlayerPlane* plane = idlePlane();
        plane->upgradeLevels[3] = c.missileLevel;
        plane->hasItemMissiles = 1;
        plane->isTransformed = c.transformed;
        plane->shotCounter = c.shotTick - 1;
        plane->missileCounter = c.missileTick - 1;
        const std::vector<HalvexBullet*> fired = shootOnce(plane);
        ASSERT_EQ(fired.size(), c.slides.size());
        std::vector<engine::Vec2> starts;
        // The starting points are noted before any frame runs, so that the check below measures
        // the slide alone and not the firing point.
        for (HalvexBullet* b : fired)
            starts.push_back(b->getPosition());
        // The slide ends on the 24th frame, which is also the first of the
        // climb.
        stepFrames(24);
        // The 22.5 is the first frame of climbing, 1.5 times 15. A slide of (-0.7, -0.2) thus ends
        // 72.1 points to the left and 25.6 down, and the missile is seen 3.1 points below its
        // start.
        for (std::size_t i = 0; i < fired.size(); ++i) {
            EXPECT_NEAR(fired[i]->getPosition().x, starts[i].x + c.slides[i].x * kW, 1e-3) << i;
            EXPECT_NEAR(fired[i]->getPosition().y, starts[i].y + c.slides[i].y * kH + 22.5f, 1e-3) << i;
        }
        // Takes the missiles out of player_Bullet before the next row fires its own.
        for (HalvexBullet* b : fired)
            b->destory();
    }
}

// Gun volleys come on even ticks up to 12 of a 16-tick round, and the heavy gun uses just 6 and 12
// of these, so its next shots are on 22 and 28. Missiles repeat every 31 ticks (3, 34, 65) and
// make no sound. The transformed plane has an 18-tick round, with its salvo on tick 16 and then on
// 34, and is silent throughout.
TEST_F(WeaponsTest, GunsKeepTheirRhythmAndSounds)
{
    struct Case {
        const char* name;
        int weaponType;
        int missileLevel;
        bool transformed;
        int ticks;
        // Bullets fired on each tick that fires, counted from 1.
        std::map<int, std::size_t> volleys;
        std::vector<std::string> sounds;
    };
    const std::string shot = "music/player_shoot.ogg";
    const std::string laser = "music/laser.ogg";
    const Case cases[] = {
        {"straight",
         0,
         0,
         false,
         32,
         {{2, 1}, {4, 1}, {6, 1}, {8, 1}, {10, 1}, {12, 1}, {18, 1}, {20, 1}, {22, 1}, {24, 1}, {26, 1}, {28, 1}},
         std::vector<std::string>(12, shot)},
        {"heavy", 2, 0, false, 32, {{6, 1}, {12, 1}, {22, 1}, {28, 1}}, std::vector<std::string>(4, laser)},
        {"missiles",
         2,
         1,
         false,
         62,
         {{3, 4}, {6, 1}, {12, 1}, {22, 1}, {28, 1}, {34, 4}, {38, 1}, {44, 1}, {54, 1}, {60, 1}, {65, 4}},
         std::vector<std::string>(8, laser)},
        {"transformed",
         0,
         3,
         true,
         36,
         {{2, 4},
          {4, 4},
          {6, 4},
          {8, 4},
          {10, 4},
          {12, 4},
          {16, 6},
          {20, 4},
          {22, 4},
          {24, 4},
          {26, 4},
          {28, 4},
          {30, 4},
          {34, 6}},
         {}},
    };
    for (const Case& c : cases) {
        // A new fixture for each case, so that bullets and sounds of the case before are not
        // counted in this one.
        TearDown();
        SetUp();
        SCOPED_TRACE(c.name);
        PlayerPlane* plane = idlePlane();
        plane->weaponType = c.weaponType;
        plane->upgradeLevels[3] = c.missileLevel;
        plane->isTransformed = c.transformed;
        plane->shotCounter = 0;
        plane->missileCounter = 0;
        std::map<int, std::size_t> volleys;
        // The map is sorted by tick, so its last key is the last expected volley. The loop runs to
        // that tick or to c.ticks, whichever is later: 65 rather than 62 for the missiles, but 32
        // rather than 28 for the straight gun, to cover the silence after its last shot.
        const int ticks = c.volleys.rbegin()->first;
        for (int tick = 1; tick <= std::max(ticks, c.ticks); ++tick)
            if (std::size_t n = shootOnce(plane).size())
                volleys[tick] = n;
        // Ticks without bullets are not recorded, so comparing the whole maps also proves that no
        // volley came on an unlisted tick.
        EXPECT_EQ(volleys, c.volleys);
        EXPECT_EQ(effectsPlayed(), c.sounds);
    }
}

// 40 calls go past both the 16-tick gun round and the 31-tick missile round, so the expected 40
// also shows that the counters do not start over while the plane is not ready.
TEST_F(WeaponsTest, CountersRunOnWhileThePlaneIsNotReady)
{
    PlayerPlane* plane = idlePlane();
    plane->isReady = false;
    plane->shotCounter = 0;
    plane->missileCounter = 0;
    for (int i = 0; i < 40; ++i)
        EXPECT_TRUE(shootOnce(plane).empty());
    EXPECT_EQ(plane->shotCounter, 40);
    EXPECT_EQ(plane->missileCounter, 40);
}

TEST_F(WeaponsTest, TransformedBeamsFlickerEveryThirdTick)
{
    PlayerPlane* plane = idlePlane();
    plane->isTransformed = true;
    // The flicker follows the shot counter, so it has to start at 0 for the loop's tick to equal
    // the plane's.
    plane->shotCounter = 0;
    const engine::Rect frames[] = {cellOf(catalogue::kBeamPieces, 0), cellOf(catalogue::kBeamPieces, 1)};
    // Ticks 1, 4, 7, 10: odd ticks show the second cell, even the first.
    for (int tick = 1; tick <= 10; ++tick) {
        plane->shoot(0);
        if (tick % 3 == 1)
            for (int i = 0; i < PlayerPlane::kBeamPieces; ++i) {
                EXPECT_EQ(plane->leftBeamPieces[i]->getTextureRect(), frames[tick % 2]) << tick;
                EXPECT_EQ(plane->rightBeamPieces[i]->getTextureRect(), frames[tick % 2]) << tick;
            }
    }
}

// The level passed to a bullet chooses its picture and not its damage: straight bullets of level 0
// and level 3 both do 4.
TEST_F(WeaponsTest, BulletKindsTakeTheirPicturesAndDamage)
{
    // Set before any bullet is made, since the expected damages are those for these bought levels.
    current_levels[1] = 2;
    current_levels[3] = 1;
    struct Case {
        int kind;
        int level;
        const char* frame;
        int damage;
    };
    const Case cases[] = {
        {0, 0, "p_bullet1_1.png", 4}, {0, 3, "p_bullet1_4.png", 4}, {1, 1, "p_bullet2_2.png", 5},
        {1, 2, "p_bullet2_3.png", 5}, {2, 2, "p_bullet4_1.png", 5}, {3, 0, "p_bullet02.png", 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        HalvexBullet* b = bullet(c.kind, c.level);
        engine::SpriteFrame* frame = sheetFrame(c.frame);
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(b->getTextureRect(), frame->getRect());
        EXPECT_EQ(b->getTexture()->name(), "p_bullets.png");
        EXPECT_TRUE(b->getTexture()->isSmooth());
        EXPECT_EQ(b->damage, c.damage);
        const engine::Size size = frame->getRect().size;
        // The field is the 480 x 800 screen widened by the bullet's own size on every side. A
        // bullet 10 wide and 20 high would get x from -10 to 490 and y from -20 to 820.
        EXPECT_EQ(b->fieldRect, engine::Rect(-size.width, -size.height, 480 + 2 * size.width, 800 + 2 * size.height));
        EXPECT_EQ(b->tailSprite != nullptr, c.kind == HalvexBullet::kMissile);
    }
}

TEST_F(WeaponsTest, MissileCarriesItsFlameBehindIt)
{
    HalvexBullet* missile = bullet(HalvexBullet::kMissile);
    ASSERT_NE(missile->tailSprite, nullptr);
    const engine::Rect flame = sheetFrame("p_bullet02_1.png")->getRect();
    EXPECT_EQ(missile->tailSprite->getParent(), missile);
    EXPECT_EQ(missile->tailSprite->getTextureRect(), flame);
    const engine::Size body = missile->getContentSize();
    // The place is relative to the missile: half its width across, and a height that depends on
    // both pictures. With a body of 20 x 40 and a flame 10 high it would be (10, 10 - 20) = (10,
    // -10).
    EXPECT_EQ(missile->tailSprite->getPosition(), engine::Vec2(body.width / 2, flame.size.height - body.height / 2));
}

// The angle is measured from straight up, positive to the right, so the speed is 15 times (sine,
// cosine): for 30 degrees 15 * 0.5 = 7.5 and 15 * 0.8660254 = 12.990381. The rotation is the same
// angle in degrees. Spread bullets move from their first frame, without a slide.
TEST_F(WeaponsTest, SpreadBulletsFlyAndTurnAlongTheirAngle)
{
    for (float angle : {-k30, k30}) {
        HalvexBullet* b = bullet(HalvexBullet::kSpread, 0, angle);
        EXPECT_NEAR(b->speed.x, angle < 0 ? -7.5f : 7.5f, 1e-4);
        EXPECT_NEAR(b->speed.y, 12.990381f, 1e-4);
        EXPECT_NEAR(b->getRotation(), angle < 0 ? -30 : 30, 1e-4);
        stepFrames(2);
        EXPECT_NEAR(b->getPosition().x, 240 + 2 * b->speed.x, 1e-3);
        EXPECT_NEAR(b->getPosition().y, 400 + 2 * b->speed.y, 1e-3);
    }
    HalvexBullet* straight = bullet(HalvexBullet::kStraight);
    EXPECT_EQ(straight->speed, engine::Vec2(0, 15));
    EXPECT_EQ(straight->getRotation(), 0);
}

TEST_F(WeaponsTest, MissileSlidesFirstThenClimbsAtOneAndAHalfTimesTheSpeed)
{
    HalvexBullet* missile = bullet(HalvexBullet::kMissile, 0, 0, {-72.1f, -25.6f});
    // The climbing speed is already set when the missile is made, although it moves the missile
    // only after the slide.
    EXPECT_EQ(missile->speed, engine::Vec2(0, 22.5f));
    // Half of the 24 slide frames, hence half of the way: the slide runs at an even pace.
    stepFrames(12);
    EXPECT_NEAR(missile->getPosition().x, 240 - 36.05f, 1e-3);
    EXPECT_NEAR(missile->getPosition().y, 400 - 12.8f, 1e-3);
    // Frame 23, the last one before the climb: 23/24 of the slide and nothing of the 22.5 yet.
    stepFrames(11);
    EXPECT_NEAR(missile->getPosition().y, 400 - 25.6f * 23 / 24, 1e-3);
    // The slide ends on the 24th frame; its call-back starts the flight,
    // which moves the missile in that same frame.
    stepFrames(1);
    EXPECT_NEAR(missile->getPosition().x, 240 - 72.1f, 1e-3);
    EXPECT_NEAR(missile->getPosition().y, 400 - 25.6f + 22.5f, 1e-3);
    // From here each frame adds 22.5 upwards, and the sideways place stays where the slide left
    // it.
    stepFrames(1);
    EXPECT_NEAR(missile->getPosition().y, 400 - 25.6f + 45, 1e-3);
    EXPECT_NEAR(missile->getPosition().x, 240 - 72.1f, 1e-3);
}

// destory takes the bullet out of player_Bullet at once and puts the explosion, if its kind has
// one, on the battle layer where the bullet was. Only the missile's explosion is heard.
TEST_F(WeaponsTest, UsedUpBulletLeavesItsExplosionAndLeavesTheArray)
{
    struct Case {
        int kind;
        const char* explosion; // null: none
        std::vector<std::string> sounds;
    };
    const Case cases[] = {
        {HalvexBullet::kStraight, "bomb01.png", {}},
        {HalvexBullet::kSpread, "bomb01.png", {}},
        {HalvexBullet::kHeavy, nullptr, {}},
        {HalvexBullet::kMissile, "bomb02.png", {"music/enemy_bomb.ogg"}},
    };
    for (const Case& c : cases) {
        // Starts each kind with an empty layer and no sounds, so that a sprite found afterwards
        // can only come from this bullet.
        TearDown();
        SetUp();
        SCOPED_TRACE(c.kind);
        HalvexBullet* b = bullet(c.kind);
        b->setPosition(100, 200);
        b->destory();
        EXPECT_FALSE(player_Bullet->contains(b));
        std::vector<engine::Sprite*> left = childrenOf<engine::Sprite>(battleLayer);
        if (!c.explosion) {
            EXPECT_TRUE(left.empty());
            continue;
        }
        ASSERT_EQ(left.size(), 1u);
        EXPECT_EQ(left[0]->getPosition(), engine::Vec2(100, 200));
        // The explosion's picture is read after one frame has run, whereas its place is already
        // right when destory returns.
        stepFrames(1);
        EXPECT_EQ(left[0]->getTexture()->name(), c.explosion);
        EXPECT_EQ(effectsPlayed(), c.sounds);
    }
}

TEST_F(WeaponsTest, MainGunBulletIsUsedUpAboveTheScreenAndSparksThere)
{
    PlayerPlane* plane = idlePlane();
    plane->setPosition(240, 700);
    // Makes the next call tick 2, on which the straight gun fires its single bullet, from 700 +
    // 0.35 * 128 = 744.8.
    plane->shotCounter = 1;
    std::vector<HalvexBullet*> fired = shootOnce(plane);
    ASSERT_EQ(fired.size(), 1u);
    HalvexBullet* b = fired[0];
    int frames = 0;
    // Flying out of the field only marks the bullet dead; it stays in place until destory is
    // called below. The limit of 60 frames ends the loop should it never be marked.
    while (!b->isDead && frames < 60) {
        stepFrames(1);
        ++frames;
    }
    ASSERT_TRUE(b->isDead);
    // The upper edge of the bullet's field, one bullet height above the screen. The bullet is dead
    // on the first frame its lower edge is past this, so it can overshoot by no more than one step
    // of 15.
    const float top = 800 + b->getContentSize().height;
    EXPECT_GT(b->getPosition().y - b->getContentSize().height / 2, top);
    EXPECT_LE(b->getPosition().y - b->getContentSize().height / 2, top + 15);
    b->destory();
    std::vector<engine::Sprite*> sparks = childrenOf<engine::Sprite>(battleLayer);
    ASSERT_EQ(sparks.size(), 1u);
    EXPECT_GT(sparks[0]->getPosition().y, 800);
}

TEST_F(WeaponsTest, PreviewPlaneFiresAtOnceIntoItsOwnArray)
{
    auto* preview = engine::make<PlayerPlane>(battleLayer, false);
    // Unlike the planes of idlePlane this one goes on the stage, so its own timer calls shoot as
    // frames are stepped.
    battleLayer->addChild(preview);
    EXPECT_TRUE(preview->isReady);
    EXPECT_EQ(preview->hasItemMissiles, 1);
    ASSERT_NE(preview->bulletArray(), nullptr);
    EXPECT_NE(preview->bulletArray(), player_Bullet);

    // Tick 2 brings the first volley, tick 3 the item's missile pair.
    stepFrames(9);
    // One bullet of the first volley and the item's two missiles. A total of exactly three also
    // means that tick 4, with its next gun bullet, has not come within the nine frames.
    EXPECT_EQ(preview->bulletArray()->count(), 3u);
    EXPECT_EQ(player_Bullet->count(), 0u);
    EXPECT_EQ(preview->bulletBatch->getChildrenCount(), 3u);

    // A battle plane shares the game-wide array, which is where shootOnce looks for new bullets.
    auto* battlePlane = engine::make<PlayerPlane>(battleLayer, true);
    EXPECT_EQ(battlePlane->bulletArray(), player_Bullet);
}

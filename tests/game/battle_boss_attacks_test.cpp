// The boss's attacks: the script played out step by step with its bullets,
// gaps, lasers and body pictures; the geometry of each attack style; and the
// laser hit test that cuts a beam at the player's plane.

#include "battle_boss_fixture.hpp"

#include <cmath>

namespace {

constexpr double kPi = 3.1415927;

double radians(double degrees)
{
    return degrees * kPi / 180;
}

// What one script step did, seen from outside.
struct StepRecord {
    int step;
    std::size_t bullets;
    int framesToNext;
    int emitters;
    int segments;
    std::string body;
};

bool operator==(const StepRecord& a, const StepRecord& b)
{
    return a.step == b.step && a.bullets == b.bullets && a.framesToNext == b.framesToNext && a.emitters == b.emitters &&
           a.segments == b.segments && a.body == b.body;
}

std::ostream& operator<<(std::ostream& out, const StepRecord& r)
{
    return out << "step " << r.step << ": " << r.bullets << " bullets, next in " << r.framesToNext << " frames, "
               << r.emitters << " emitters, " << r.segments << " segments, " << r.body;
}

// Steps first to last all behave alike.
struct StepRange {
    int first;
    int last;
    std::size_t bullets;
    int framesToNext;
    int emitters;
    int segments;
    const char* body;
};

} // namespace

class BossAttacksTest : public BossTest {
protected:
    // A boss at rest where the script would fire from, its entry stopped
    // so that only the calls of a test move anything.
    BossOne* restingBoss()
    {
        makeBoss();
        boss->stopAllActions();
        boss->setPosition(engine::Vec2(240, 550));
        return boss.get();
    }

    // The laser hit test's origin: laserLayer's corner in objectLayer,
    // truncated to whole points.
    engine::Vec2 laserOrigin() const
    {
        const engine::Vec2 at = boss->getPosition();
        const engine::Size body = boss->getContentSize();
        return engine::Vec2(std::trunc(at.x - body.width / 2), std::trunc(at.y - body.height / 2));
    }
    engine::Vec2 segmentCentre(int row, int index) const
    {
        return boss->laserSegments[row][index]->getPosition() + laserOrigin();
    }
    static engine::Rect smallBoxAt(engine::Vec2 centre) { return {centre.x - 2, centre.y - 2, 4, 4}; }
};

TEST_F(BossAttacksTest, TheScriptPlaysOutStepByStepAndStartsOverAtStepFour)
{
    const StepRange ranges[] = {
        {1, 2, 9, 60, 0, 0, "boss02_2.png"},      // three aimed streams
        {3, 11, 63, 120, 0, 0, "boss02_2.png"},   // streams and a fan of 54
        {12, 99, 3, 3, 0, 0, "boss02_2.png"},     // the spiral: 264 bullets in 4.4 s
        {100, 100, 0, 180, 0, 0, "boss02_2.png"}, // rest
        {101, 101, 36, 60, 0, 0, "boss02_2.png"}, // rings
        {102, 102, 36, 30, 0, 0, "boss02_2.png"},   {103, 103, 36, 60, 0, 0, "boss02_2.png"},
        {104, 104, 36, 30, 0, 0, "boss02_2.png"},   {105, 105, 0, 180, 0, 0, "boss02_2.png"},
        {106, 106, 0, 240, 0, 0, "boss02_2.png"},   // transformation
        {107, 107, 0, 120, 4, 0, "boss02_4.png"},   // diagonal emitters only
        {108, 109, 54, 120, 4, 28, "boss02_4.png"}, // beams and fans
        {110, 110, 0, 120, 0, 0, "boss02_4.png"},   // lasers off
        {111, 111, 0, 60, 4, 0, "boss02_4.png"},    {112, 113, 54, 120, 4, 28, "boss02_4.png"},
        {114, 114, 0, 120, 0, 0, "boss02_4.png"},   {115, 115, 0, 240, 0, 0, "boss02_4.png"}, // transformation
        {116, 116, 0, 60, 4, 0, "boss02_3.png"},                                              // cross emitters only
        {117, 118, 54, 120, 4, 28, "boss02_3.png"}, {119, 119, 0, 120, 0, 0, "boss02_3.png"},
        {120, 120, 0, 120, 4, 0, "boss02_3.png"},   {121, 122, 54, 120, 4, 28, "boss02_3.png"},
        {123, 123, 0, 180, 0, 0, "boss02_3.png"}, // lasers off, transformation
        {124, 124, 0, 60, 0, 0, "boss02_2.png"},  // back to step 3
        {4, 4, 63, 120, 0, 0, "boss02_2.png"},
    };
    std::vector<StepRecord> expected;
    for (const StepRange& r : ranges)
        for (int step = r.first; step <= r.last; ++step)
            expected.push_back({step, r.bullets, r.framesToNext, r.emitters, r.segments, r.body});

    makeBoss();
    stepFrames(kEntryFrames);
    ASSERT_EQ(boss->scriptStep, 1);
    std::vector<StepRecord> seen;
    int previous = 0;
    while (seen.size() < expected.size()) {
        // Step 124 only sets the script back to 3.
        const int step = previous == 123 ? 124 : boss->scriptStep;
        StepRecord record{step, enemy_Bullet->count(), 0, visibleEmitters(), visibleSegments(), boss->texture()};
        clearBullets();
        const int current = boss->scriptStep;
        record.framesToNext = stepUntil([&] { return boss->scriptStep != current; }, 600);
        seen.push_back(record);
        previous = step;
    }
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(seen[i], expected[i]);
    EXPECT_EQ(boss->spinCount, 88);
    EXPECT_EQ(boss->phase, 1);
}

TEST_F(BossAttacksTest, AStreamIsThreeBulletsInALineAlongItsHeading)
{
    struct Case {
        engine::Vec2 from;
        engine::Vec2 target;
        float angle;
        engine::Vec2 spacing;
    };
    const double d = 20 / std::sqrt(2.0);
    const Case cases[] = {
        // Down and to the right.
        {{200, 500}, {400, 300}, -45, {float(d), float(-d)}},
        // Straight below: no aim, stacked upright 16 apart.
        {{240, 550}, {240, 100}, 0, {0, 16}},
        // Level to the left: also no aim, but laid out along the angle 0.
        {{240, 500}, {100, 500}, 0, {20, 0}},
    };
    restingBoss();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "to (" << c.target.x << ", " << c.target.y << ")");
        clearBullets();
        boss->shootStyleF(c.from, c.target, engine::Vec2(0, -7.5f));
        const std::vector<EnemyBullet*> fired = bullets();
        ASSERT_EQ(fired.size(), 3u);
        const engine::Vec2 at[] = {c.from, c.from + c.spacing, c.from - c.spacing};
        for (int i = 0; i < 3; ++i) {
            const EnemyBullet* b = fired[std::size_t(i)];
            EXPECT_EQ(b->getParent(), boss->bulletBatch);
            EXPECT_EQ(b->kind, 4);
            EXPECT_NEAR(b->angle, c.angle, 1e-4);
            EXPECT_NEAR(b->getPosition().x, at[i].x, 1e-3);
            EXPECT_NEAR(b->getPosition().y, at[i].y, 1e-3);
        }
        if (c.angle == 0) {
            EXPECT_EQ(fired[0]->speed, engine::Vec2(0, -7.5f));
        }
    }
}

TEST_F(BossAttacksTest, AFanIsNineClustersPointingAlongTheirHeadings)
{
    restingBoss();
    const engine::Vec2 from(240, 550);
    for (int step : {3, 4}) {
        SCOPED_TRACE(step);
        clearBullets();
        boss->scriptStep = step;
        boss->shootInterval = 0.05f;
        boss->shootStyleS(from);
        EXPECT_EQ(boss->shootInterval, 2);
        const std::vector<EnemyBullet*> fired = bullets();
        ASSERT_EQ(fired.size(), 54u);
        const int first = step % 2 != 0 ? -154 : -114;
        for (int i = 0; i < 9; ++i) {
            const int angle = first + 15 * i;
            const double pace = i % 2 == 0 ? 12.5 : 5;
            for (int p = 0; p < 6; ++p) {
                const EnemyBullet* b = fired[std::size_t(6 * i + p)];
                EXPECT_EQ(b->kind, 3);
                EXPECT_EQ(b->angle, float(angle));
                EXPECT_NEAR(std::hypot(b->speed.x, b->speed.y), pace, 1e-3);
            }
            // The cluster's first point is the fan's origin and its tip lies
            // a triangle's height ahead along the heading.
            const engine::Vec2 origin = fired[std::size_t(6 * i)]->getPosition();
            const engine::Vec2 tip = fired[std::size_t(6 * i + 5)]->getPosition();
            EXPECT_NEAR(origin.x, from.x, 1e-3);
            EXPECT_NEAR(origin.y, from.y, 1e-3);
            EXPECT_NEAR(tip.x, from.x + 51.961525 * std::cos(radians(angle)), 1e-2) << angle;
            EXPECT_NEAR(tip.y, from.y + 51.961525 * std::sin(radians(angle)), 1e-2) << angle;
        }
    }
}

TEST_F(BossAttacksTest, ARingHas36BulletsAndItsAngleZeroFallsStraightDown)
{
    restingBoss();
    const engine::Vec2 from(240, 550);
    boss->shootStyleT(from, engine::Vec2(0, -12.5f), 0);
    const std::vector<EnemyBullet*> fired = bullets();
    ASSERT_EQ(fired.size(), 36u);
    for (int i = 0; i < 36; ++i) {
        EXPECT_EQ(fired[std::size_t(i)]->angle, float(-90 + 10 * i));
        EXPECT_EQ(fired[std::size_t(i)]->kind, 4);
        EXPECT_EQ(fired[std::size_t(i)]->getPosition(), from);
    }
    // Angle 0 is no aim: it keeps the given speed instead of flying right.
    EXPECT_EQ(fired[9]->speed, engine::Vec2(0, -12.5f));
}

TEST_F(BossAttacksTest, EachSpiralStepTurnsThreeBulletsNineDegreesFurther)
{
    restingBoss();
    const engine::Vec2 from(240, 550);
    const engine::Vec2 points[] = {{-30, -17.32f}, {30, -17.32f}, {0, 17.32f}};
    const int offsets[] = {-120, 0, 120};
    boss->spinCount = 40;
    for (int k = 41; k <= 42; ++k) {
        SCOPED_TRACE(k);
        clearBullets();
        boss->shootStyleFo(from, engine::Vec2(0, -7.5f));
        EXPECT_EQ(boss->spinCount, k);
        EXPECT_EQ(boss->shootInterval, 0.05f);
        const std::vector<EnemyBullet*> fired = bullets();
        ASSERT_EQ(fired.size(), 3u);
        const double turn = k * 0.157079635;
        for (int p = 0; p < 3; ++p) {
            const EnemyBullet* b = fired[std::size_t(p)];
            EXPECT_EQ(b->kind, 3);
            EXPECT_EQ(b->angle, float(9 * k + offsets[p]));
            EXPECT_NEAR(b->getPosition().x, from.x + points[p].x * std::cos(turn) - points[p].y * std::sin(turn), 1e-3);
            EXPECT_NEAR(b->getPosition().y, from.y + points[p].x * std::sin(turn) + points[p].y * std::cos(turn), 1e-3);
        }
    }
}

TEST_F(BossAttacksTest, ALaserCommandShowsTheEmittersFirstAndTheBeamsOnItsSecondCall)
{
    struct Case {
        int command;
        int firstPoint;
        float angles[4];
    };
    const Case cases[] = {
        {BossOne::kLaserDiagonal, 0, {120, 60, -60, 250}},
        {BossOne::kLaserCross, 4, {90, 0, 270, 180}},
    };
    restingBoss();
    const engine::Size body = boss->getContentSize();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        boss->shootStyleFi(c.command);
        EXPECT_TRUE(boss->laserArmed);
        EXPECT_FALSE(boss->laserOn);
        EXPECT_EQ(boss->laserMode, c.command);
        EXPECT_EQ(visibleEmitters(), 4);
        EXPECT_EQ(visibleSegments(), 0);

        boss->shootStyleFi(c.command);
        EXPECT_TRUE(boss->laserOn);
        for (int i = 0; i < 4; ++i) {
            const engine::Vec2 emitter(body.width / 2 + boss->laserPoints[c.firstPoint + i].x,
                                       body.height / 2 + boss->laserPoints[c.firstPoint + i].y);
            EXPECT_EQ(boss->emitters[i]->getPosition(), emitter);
            for (int j = 0; j < 7; ++j) {
                const engine::Sprite* segment = boss->laserSegments[i][j];
                EXPECT_TRUE(segment->isVisible());
                EXPECT_EQ(segment->getRotation(), 90 - c.angles[i]);
                EXPECT_NEAR(segment->getPosition().x, emitter.x + j * 70 * std::cos(radians(c.angles[i])), 1e-3);
                EXPECT_NEAR(segment->getPosition().y, emitter.y + j * 70 * std::sin(radians(c.angles[i])), 1e-3);
            }
        }

        boss->shootStyleFi(BossOne::kLaserOff);
        EXPECT_FALSE(boss->laserOn);
        EXPECT_FALSE(boss->laserArmed);
        EXPECT_EQ(boss->laserMode, BossOne::kLaserOff);
        EXPECT_EQ(visibleEmitters(), 0);
        EXPECT_EQ(visibleSegments(), 0);
    }
}

TEST_F(BossAttacksTest, ThePlaneTouchingADiagonalBeamIsHitAndCutsIt)
{
    restingBoss();
    boss->shootStyleFi(BossOne::kLaserDiagonal);
    boss->shootStyleFi(BossOne::kLaserDiagonal);
    const engine::Rect onSegment3 = smallBoxAt(segmentCentre(0, 3));
    EXPECT_TRUE(boss->intersectsRect(onSegment3, 1));
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 7; ++j)
            EXPECT_EQ(boss->laserSegments[i][j]->isVisible(), i != 0 || j <= 3) << i << "," << j;
    // A player bullet touching only the beam misses: bullets hit the body.
    EXPECT_FALSE(boss->intersectsRect(onSegment3, 0));

    // The cut follows the plane: out of the beam, the beam is whole again.
    EXPECT_FALSE(boss->intersectsRect(smallBoxAt(engine::Vec2(460, 60)), 1));
    EXPECT_EQ(visibleSegments(), 28);

    // Off: nothing shown, nothing hit.
    boss->shootStyleFi(BossOne::kLaserOff);
    EXPECT_FALSE(boss->intersectsRect(onSegment3, 1));
    EXPECT_FALSE(boss->detectionLight(onSegment3));
    EXPECT_EQ(visibleSegments(), 0);
    // Emitters alone do not hit either.
    boss->shootStyleFi(BossOne::kLaserDiagonal);
    EXPECT_FALSE(boss->intersectsRect(onSegment3, 1));
}

TEST_F(BossAttacksTest, CrossBeamsHitOnlyThroughTheirUprightBoxes)
{
    restingBoss();
    boss->shootStyleFi(BossOne::kLaserCross);
    boss->shootStyleFi(BossOne::kLaserCross);
    // Beam 1 runs to the right; its segments are 70 apart and tested as
    // 30 x 70 upright boxes, so the 40 points between two boxes are safe.
    const engine::Vec2 c = segmentCentre(1, 3);
    struct Case {
        engine::Rect rect;
        bool hit;
    };
    const Case cases[] = {
        {{c.x + 16, c.y - 10, 38, 20}, false}, // across the beam, between boxes
        {{c.x + 15, c.y - 10, 38, 20}, true},  // touching box 3
        {{c.x + 16, c.y - 10, 39, 20}, true},  // touching box 4
        {{c.x - 5, c.y + 36, 10, 10}, false},  // above the box
        {{c.x - 5, c.y + 35, 10, 10}, true},   // on its top edge
    };
    for (const Case& k : cases) {
        EXPECT_EQ(boss->intersectsRect(k.rect, 1), k.hit) << k.rect.origin.x - c.x << ", " << k.rect.origin.y - c.y;
        EXPECT_FALSE(boss->intersectsRect(k.rect, 0));
    }
}

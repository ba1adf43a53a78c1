// The player's plane: the entry at each start, blinking invincibility,
// steering, the shield, destruction and the return to play, the energy
// gauge, the transformation and the beams.

#include "battle_fixture.hpp"

#include "battle/BattleGeometry.hpp"
#include "battle/PlayerPlane.hpp"
#include "battle/Props.hpp"

#include "engine/Settings.hpp"
#include "engine/SpriteBatchNode.hpp"
#include "engine/Texture.hpp"

#include <climits>

namespace {

constexpr int kEntryFrames = 60;
constexpr int kReadyFrames = 90;
constexpr int kInvincibleFrames = 156;
constexpr int kReturnFrames = 30;
constexpr int kTransformFrames = 29;
// Nine steps of the gauge, 1.5 s each.
constexpr int kTransformedFrames = 9 * 90;

// A boss that is hit wherever its centred box is.
class BoxBoss : public BasePlane {
public:
    // The box is given by its corner, while a plane's position is its centre, so half the size is
    // added: a box from x 25 with width 20 is placed at x 35. The tests can then state the boss's
    // edges directly in the beams' coordinates.
    BoxBoss(engine::Rect box)
    {
        setContentSize(box.size);
        setPosition(box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2);
        blood = 100;
    }
    // Blood is not clamped at zero, so the tests can read from it exactly how much damage arrived.
    void hurt(int damage) override
    {
        blood -= damage;
        isDead = blood <= 0;
    }
    // Records the mode of each probe before answering, misses included, so the length of the list
    // tells how many probes were made.
    bool intersectsRect(engine::Rect rect, int mode) override
    {
        modes.push_back(mode);
        return centredBox(*this).intersectsRect(rect);
    }
    std::vector<int> modes;
};

// A battle layer that counts its stage notifications.
class CountingLayer : public engine::Layer {
public:
    // The base method still runs after the counting, so the layer really stops and starts and
    // isRunning() stays meaningful.
    void onExit() override
    {
        ++exits;
        Layer::onExit();
    }
    void onEnter() override
    {
        ++enters;
        Layer::onEnter();
    }
    int exits = 0;
    int enters = 0;
};

} // namespace

class PlayerPlaneTest : public BattleTest {
protected:
    // Without an argument the plane goes into the fixture's battle layer; a test that watches the
    // layer itself passes its own. The 60 and 55 are the child's z order and tag.
    PlayerPlane* launch(engine::Layer* layer = nullptr)
    {
        layer = layer ? layer : battleLayer;
        auto* plane = engine::make<PlayerPlane>(layer, true);
        layer->addChild(plane, 60, 55);
        return plane;
    }

    // Past the blinking, with the first start's one-hit shield spent.
    PlayerPlane* vulnerablePlane(engine::Layer* layer = nullptr)
    {
        PlayerPlane* plane = launch(layer);
        stepFrames(kInvincibleFrames);
        plane->hurt(1);
        return plane;
    }

    // Deals exactly the blood that is left, so the shield must be spent first, as
    // vulnerablePlane() does; otherwise the shield would absorb the whole hit and the plane would
    // live.
    void destroy(PlayerPlane* plane) { plane->hurt(plane->blood); }

    // Transformed with its beams on.
    PlayerPlane* transformedPlane()
    {
        PlayerPlane* plane = launch();
        stepFrames(kReadyFrames);
        plane->changeTexture(1);
        stepFrames(kTransformFrames);
        return plane;
    }

    static int visiblePieces(engine::Sprite* const* pieces)
    {
        int n = 0;
        for (int i = 0; i < PlayerPlane::kBeamPieces; ++i)
            n += pieces[i]->isVisible() ? 1 : 0;
        return n;
    }
};

TEST_F(PlayerPlaneTest, FirstStartFliesInAndGetsReadyAfterOneAndAHalfSeconds)
{
    // Set before the launch because the blood is checked straight after it: level 2 in this slot
    // gives 40, where the tests that leave it alone start with 20.
    current_levels[0] = 2;
    PlayerPlane* plane = launch();
    EXPECT_EQ(plane->getPosition(), engine::Vec2(240, 50));
    EXPECT_FALSE(plane->isReady);
    EXPECT_TRUE(plane->isInvincible);
    EXPECT_EQ(plane->blood, 40);
    EXPECT_EQ(plane->energy, 9);
    EXPECT_EQ(plane->shieldPoints, 1);
    EXPECT_EQ(plane->speed, engine::Vec2(0, 15));
    EXPECT_EQ(plane->planeSize, cellOf(catalogue::kPlayerPlane, 1).size);
    EXPECT_EQ(plane->getTexture()->name(), "player01.png");
    EXPECT_EQ(plane->getTextureRect(), cellOf(catalogue::kPlayerPlane, 1));
    EXPECT_STREQ(plane->frameName(), "rest");
    EXPECT_EQ(plane->bulletBatch->getParent(), battleLayer);
    EXPECT_EQ(plane->bulletBatch->getZOrder(), 60);
    EXPECT_EQ(plane->bulletBatch->getTag(), 1);
    EXPECT_EQ(plane->bulletBatch->getTexture()->name(), "p_bullets.png");
    // Raised to one at a start, not saved.
    EXPECT_EQ(bombCounts, 1);
    // The -1 is the fallback for a missing key, so getting it back shows that nothing was stored.
    EXPECT_EQ(director().settings().getIntegerForKey("bombCounts", -1), -1);

    stepFrames(kEntryFrames);
    EXPECT_EQ(plane->getPosition(), engine::Vec2(240, 300));
    // 90 - 60 - 1 = 29 frames more lead to frame 89, the last one in which the plane is not ready.
    stepFrames(kReadyFrames - kEntryFrames - 1);
    EXPECT_FALSE(plane->isReady);
    EXPECT_EQ(player_Bullet->count(), 0u);
    stepFrames(1);
    EXPECT_TRUE(plane->isReady);
    // The counters ran on while it was not ready: the first ready tick ends
    // their cycle, and the first volley comes two ticks later.
    stepFrames(6);
    EXPECT_EQ(player_Bullet->count(), 0u);
    stepFrames(3);
    EXPECT_GT(player_Bullet->count(), 0u);
}

TEST_F(PlayerPlaneTest, BlinksInvincibleForTwoPointSixSeconds)
{
    PlayerPlane* plane = launch();
    stepFrames(6);
    EXPECT_FALSE(plane->isVisible());
    stepFrames(6);
    EXPECT_TRUE(plane->isVisible());

    // Steps on to frame 100, in the middle of the blinking. A hit of 500 there touches neither the
    // shield's point nor the 20 blood.
    stepFrames(100 - 12);
    plane->hurt(500);
    EXPECT_EQ(plane->shieldPoints, 1);
    EXPECT_EQ(plane->blood, 20);

    // 156 - 100 - 1 = 55 frames lead to frame 155. With a flip every 6 frames the 25th came at
    // frame 150 and left the plane hidden; the 26th, at 6 x 26 = 156, shows it and ends the
    // blinking.
    stepFrames(kInvincibleFrames - 100 - 1);
    EXPECT_TRUE(plane->isInvincible);
    EXPECT_FALSE(plane->isVisible());
    stepFrames(1);
    EXPECT_FALSE(plane->isInvincible);
    EXPECT_TRUE(plane->isVisible());
    EXPECT_FALSE(plane->isScheduled("blinkEffect"));
}

TEST_F(PlayerPlaneTest, TransformingEndsTheBlinkingAtItsNextTick)
{
    PlayerPlane* plane = launch();
    // Frame 30 is the fifth flip, which leaves the plane hidden. The tick at frame 36 therefore
    // has to show it again as well as end the invincibility, or the plane would stay unseen.
    stepFrames(30);
    plane->changeTexture(1);
    stepFrames(6);
    EXPECT_FALSE(plane->isInvincible);
    EXPECT_TRUE(plane->isVisible());
    EXPECT_EQ(plane->blinkCount, 0);
}

TEST_F(PlayerPlaneTest, SteeringStaysInsideTheScreenAndShowsTheDirection)
{
    PlayerPlane* plane = launch();
    // The steering starts after the entry has brought the plane to (240, 300), so the flight no
    // longer adds to the moves.
    stepFrames(kEntryFrames);
    // Each step starts where the one before it ended, so the rows depend on their order. The frame
    // is the one expected after the move.
    struct Step {
        engine::Vec2 delta;
        engine::Vec2 position;
        const char* frame;
    };
    // The limits lie evenly about the screen: 41.2 + 438.8 = 480 and 51.2 + 748.8 = 800. Each axis
    // is clamped by itself, so a move too far up keeps its x. The sign of the horizontal part
    // picks the frame, and a move with none, such as {0, 0} or {0, 2000}, keeps the last one.
    const Step steps[] = {
        {{-1000, 0}, {41.2f, 300}, "left"},        {{0, 0}, {41.2f, 300}, "left"},
        {{5, 10}, {46.2f, 310}, "right"},          {{0, 2000}, {46.2f, 748.8f}, "right"},
        {{2000, -5000}, {438.8f, 51.2f}, "right"}, {{-0.5f, 0}, {438.3f, 51.2f}, "left"},
    };
    for (const Step& step : steps) {
        plane->ccMove(step.delta);
        EXPECT_NEAR(plane->getPosition().x, step.position.x, 1e-3);
        EXPECT_NEAR(plane->getPosition().y, step.position.y, 1e-3);
        EXPECT_STREQ(plane->frameName(), step.frame);
    }
    EXPECT_EQ(plane->getTextureRect(), cellOf(catalogue::kPlayerPlane, 0));
    plane->ccUp();
    EXPECT_STREQ(plane->frameName(), "rest");
    EXPECT_EQ(plane->getTextureRect(), cellOf(catalogue::kPlayerPlane, 1));

    // The collider is smaller than the picture and not centred on the position: it reaches from
    // 18.5 left to 21.5 right, and from 28 below to 36 above.
    const engine::Vec2 p = plane->getPosition();
    EXPECT_EQ(plane->getColliderRect(), engine::Rect(p.x - 18.5f, p.y - 28, 40, 64));
}

TEST_F(PlayerPlaneTest, DestroyedPlaneIgnoresSteering)
{
    // The wreck is parked at (240, -300), below the screen. A move that got through would be
    // clamped back into view and change the frame, so both are checked.
    PlayerPlane* plane = vulnerablePlane();
    destroy(plane);
    plane->ccMove({100, 100});
    EXPECT_EQ(plane->getPosition(), engine::Vec2(240, -300));
    EXPECT_STREQ(plane->frameName(), "rest");
}

TEST_F(PlayerPlaneTest, FirstShieldAbsorbsExactlyOneHitOfAnyDamage)
{
    PlayerPlane* plane = launch();
    stepFrames(kInvincibleFrames);
    // The shield has one point, yet takes all 1000 of the damage: what exceeds its points is not
    // passed on to the blood. The next hit of 7 then counts in full, 20 - 7 = 13.
    plane->hurt(1000);
    EXPECT_EQ(plane->blood, 20);
    EXPECT_FALSE(plane->shieldSprite->isVisible());
    plane->hurt(7);
    EXPECT_EQ(plane->blood, 13);
}

TEST_F(PlayerPlaneTest, DestructionLeavesAnExplosionAndThreeItemsAndParksThePlane)
{
    PlayerPlane* plane = vulnerablePlane();
    // A place that is neither the entry nor the parking spot, so what is left at (200, 400) must
    // have taken the plane's position before it was moved away.
    plane->setPosition(200, 400);
    // Destruction comes while the transformation is still running, so it must also stop those
    // actions and clear isTransformed.
    plane->changeTexture(1);
    destroy(plane);

    EXPECT_TRUE(plane->isDead);
    EXPECT_TRUE(plane->isInvincible);
    EXPECT_FALSE(plane->isTransformed);
    EXPECT_EQ(plane->shieldSprite, nullptr);
    EXPECT_EQ(plane->getPosition(), engine::Vec2(240, -300));
    EXPECT_EQ(plane->energy, 0);
    EXPECT_EQ(plane->killCount, 0);
    EXPECT_EQ(plane->numberOfRunningActions(), 0u);
    EXPECT_FALSE(plane->isScheduled("shoot"));

    std::vector<int> kinds;
    for (Props* item : itemsOf<Props>(props)) {
        kinds.push_back(item->kind);
        EXPECT_EQ(item->getParent(), battleLayer);
        EXPECT_EQ(item->value, 20);
        EXPECT_EQ(item->getPosition(), engine::Vec2(200, 400));
    }
    EXPECT_EQ(kinds, (std::vector<int>{5, 8, 10}));
    const std::vector<engine::Sprite*> sprites = childrenOf<engine::Sprite>(battleLayer);
    // The plane itself has already moved to its parking spot and the items are filtered out by
    // type, so the one sprite left at the old position is the explosion.
    const auto explosions = std::count_if(sprites.begin(), sprites.end(), [](engine::Sprite* s) {
        return dynamic_cast<Props*>(s) == nullptr && s->getPosition() == engine::Vec2(200, 400);
    });
    EXPECT_EQ(explosions, 1);
    const std::vector<std::string> sounds = effectsPlayed();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "music/enemy_bomb.ogg"), 1);

    // Hits on the wreck change nothing.
    plane->hurt(5);
    EXPECT_LE(plane->blood, 0);
}

TEST_F(PlayerPlaneTest, ReturnsHalfASecondLaterAndFliesInAgain)
{
    // Suspensions are the exits, each followed by an enter, that the layer goes through when the
    // plane returns: none on level 1, one on levels 2 and 6.
    struct Case {
        int level;
        int suspensions;
    };
    for (const Case c : {Case{1, 0}, Case{2, 1}, Case{6, 1}}) {
        // Rebuilds the fixture for each case, so counters, items and the old scene don't carry
        // over. CurrentLevel is set after it, since SetUp() would come too late to leave a value
        // alone that was set before.
        TearDown();
        SetUp();
        SCOPED_TRACE(c.level);
        CurrentLevel = c.level;
        auto* layer = engine::make<CountingLayer>();
        scene->addChild(layer);
        PlayerPlane* plane = vulnerablePlane(layer);
        // Adding the layer to the scene may already have counted an enter, so the return is
        // measured as a difference.
        const int entersBefore = layer->enters;
        destroy(plane);

        stepFrames(kReturnFrames - 1);
        EXPECT_TRUE(plane->isDead);
        EXPECT_EQ(layer->exits, 0);
        stepFrames(1);
        // Exit and enter both fall in this one frame, which is why the layer is running again at
        // its end.
        EXPECT_EQ(layer->exits, c.suspensions);
        EXPECT_EQ(layer->enters - entersBefore, c.suspensions);
        EXPECT_TRUE(layer->isRunning());
        EXPECT_FALSE(plane->isDead);
        // Unlike the first start, which takes 90 frames, a return makes the plane ready at once
        // while it is still flying in and blinking.
        EXPECT_TRUE(plane->isReady);
        EXPECT_TRUE(plane->isInvincible);
        EXPECT_EQ(plane->getPosition(), engine::Vec2(240, 50));
        EXPECT_EQ(plane->blood, 20);
        EXPECT_EQ(plane->energy, 9);

        stepFrames(kEntryFrames);
        EXPECT_EQ(plane->getPosition(), engine::Vec2(240, 300));
        // It fires at once.
        EXPECT_GT(plane->bulletBatch->getChildrenCount(), 0u);
        // The blinking counts from the return, not from the end of the entry: 60 + 95 = 155 frames
        // leave one to go.
        stepFrames(kInvincibleFrames - kEntryFrames - 1);
        EXPECT_TRUE(plane->isInvincible);
        stepFrames(1);
        EXPECT_FALSE(plane->isInvincible);
    }
}

TEST_F(PlayerPlaneTest, AfterAReturnTheShieldHoldsItsLevelsPoints)
{
    // The height is where the shield sits inside the plane, as its parent is the plane. For level
    // 0 it is 0.8 x 128 = 102.4, for the others 64; x is 51.5 for all.
    struct Case {
        int level;
        int points;
        const char* picture;
        engine::Rect frame;
        float height;
    };
    // The whole first shield, the last cell of each cut one.
    using namespace catalogue;
    const auto lastCell = [](const Picture& picture) { return cellOf(picture, picture.cells.size() - 1); };
    const Case cases[] = {
        {0, 5, kShieldLevel0.file, {0, 0, float(kShieldLevel0.width), float(kShieldLevel0.height)}, 0.8f * 128},
        {1, 10, kShieldLevel1.file, lastCell(kShieldLevel1), 64},
        {2, 20, kShieldLevel2.file, lastCell(kShieldLevel2), 64},
        {3, 50, kShieldLevel3.file, lastCell(kShieldLevel3), 64},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        SCOPED_TRACE(c.level);
        // The level must be in place before the plane is made. The first shield still falls to the
        // single hit in vulnerablePlane(); the level's points come with the shield made at the
        // return.
        current_levels[2] = c.level;
        PlayerPlane* plane = vulnerablePlane();
        destroy(plane);
        // 30 frames bring the plane back and 156 more end its new blinking, so the hit below is
        // not ignored.
        stepFrames(kReturnFrames + kInvincibleFrames);
        // Destruction sets this pointer to null, so a shield found here was made anew; the checks
        // below would otherwise read through null.
        ASSERT_NE(plane->shieldSprite, nullptr);
        EXPECT_EQ(plane->shieldSprite->getParent(), plane);
        EXPECT_TRUE(plane->shieldSprite->isVisible());
        EXPECT_EQ(plane->shieldPoints, c.points);
        EXPECT_EQ(plane->shieldSprite->getTexture()->name(), c.picture);
        EXPECT_EQ(plane->shieldSprite->getTextureRect(), c.frame);
        EXPECT_EQ(plane->shieldSprite->getPosition(), engine::Vec2(51.5f, c.height));

        // A bigger hit than the shield holds is lost with it.
        plane->hurt(c.points + 2);
        EXPECT_FALSE(plane->shieldSprite->isVisible());
        EXPECT_EQ(plane->blood, 20);
    }
}

TEST_F(PlayerPlaneTest, BackToNormalDuringTheTransformationKeepsTheBeamsOff)
{
    // The boss can fall while the plane is still changing; its end call must
    // not turn the beams on for a plane that is no longer transformed.
    PlayerPlane* plane = launch();
    stepFrames(kReadyFrames);
    plane->changeTexture(1);
    // 14 of the 29 frames pass before the change back. Another 29 then carry the test well beyond
    // the frame in which the animation would have ended.
    stepFrames(kTransformFrames / 2);
    plane->changeTexture(0);
    stepFrames(kTransformFrames);
    EXPECT_FALSE(plane->isTransformed);
    EXPECT_EQ(visiblePieces(plane->leftBeamPieces), 0);
    EXPECT_EQ(visiblePieces(plane->rightBeamPieces), 0);
    EXPECT_EQ(plane->getTexture()->name(), "player01.png");
    EXPECT_EQ(plane->getTextureRect(), cellOf(catalogue::kPlayerPlane, 1));
    EXPECT_FALSE(plane->isScheduled("subEnergy"));
}

TEST_F(PlayerPlaneTest, TransformationAnimatesThenFiresItsBeamsForThirteenAndAHalfSeconds)
{
    PlayerPlane* plane = launch();
    stepFrames(kReadyFrames);
    // Any value but zero will do, so the check below shows that the transformation resets the
    // counter.
    plane->shotCounter = 7;
    plane->changeTexture(1);
    EXPECT_TRUE(plane->isTransformed);
    EXPECT_FALSE(plane->isReady);
    EXPECT_EQ(plane->shotCounter, 0);
    // Heads 0 and 2 sit at the foot of the left and right beam. Heads 1 and 3 mark the place where
    // the right or left beam is cut, so they stay hidden until a boss is hit.
    EXPECT_FALSE(plane->beamHeads[1]->isVisible());
    EXPECT_FALSE(plane->beamHeads[3]->isVisible());
    for (engine::Sprite* head : plane->beamHeads)
        EXPECT_EQ(head->numberOfRunningActions(), 1u);
    // A second request while transformed changes nothing.
    const std::size_t actions = plane->numberOfRunningActions();
    plane->changeTexture(1);
    EXPECT_EQ(plane->numberOfRunningActions(), actions);

    stepFrames(kTransformFrames - 1);
    EXPECT_FALSE(plane->isReady);
    EXPECT_EQ(visiblePieces(plane->leftBeamPieces), 0);
    stepFrames(1);
    EXPECT_TRUE(plane->isReady);
    EXPECT_EQ(plane->energy, 9);
    EXPECT_EQ(plane->getTexture()->name(), "player2.png");
    EXPECT_EQ(plane->getTextureRect(), cellOf(catalogue::kPlayerPlane, 1));
    EXPECT_EQ(visiblePieces(plane->leftBeamPieces), PlayerPlane::kBeamPieces);
    EXPECT_EQ(visiblePieces(plane->rightBeamPieces), PlayerPlane::kBeamPieces);
    for (int i = 0; i < PlayerPlane::kBeamPieces; ++i) {
        // Pieces stack upwards 63 apart from y 128, in the plane's own coordinates: piece 5 is at
        // 128 + 315 = 443. The beams run 30 to either side of x 51.5.
        const float y = 128 + 63 * float(i);
        EXPECT_NEAR(plane->leftBeamPieces[i]->getPosition().x, 21.5f, 1e-4);
        EXPECT_NEAR(plane->leftBeamPieces[i]->getPosition().y, y, 1e-3);
        EXPECT_NEAR(plane->rightBeamPieces[i]->getPosition().x, 81.5f, 1e-4);
        EXPECT_EQ(plane->rightBeamPieces[i]->getTexture()->name(), "p_laser.png");
    }
    EXPECT_TRUE(plane->beamHeads[0]->isVisible());
    EXPECT_TRUE(plane->beamHeads[2]->isVisible());
    EXPECT_EQ(plane->beamHeads[0]->getPosition(), plane->leftBeamPieces[0]->getPosition());
    EXPECT_EQ(plane->beamHeads[2]->getPosition(), plane->rightBeamPieces[0]->getPosition());

    // The gauge's timer starts in the frame the animation ends and counts
    // that frame: it runs down every 90 frames from there, 13.5 s in all.
    stepFrames(88);
    EXPECT_EQ(plane->energy, 9);
    stepFrames(1);
    EXPECT_EQ(plane->energy, 8);
    // 719 frames lead to tick 809 of the gauge. Eight steps are done by tick 720, leaving 1; tick
    // 810 takes the ninth, and the plane changes back in that same frame.
    stepFrames(kTransformedFrames - 90 - 1);
    EXPECT_EQ(plane->energy, 1);
    EXPECT_TRUE(plane->isTransformed);
    stepFrames(1);
    EXPECT_EQ(plane->energy, 0);
    EXPECT_FALSE(plane->isTransformed);
    EXPECT_FALSE(plane->isScheduled("subEnergy"));
    EXPECT_EQ(plane->getTexture()->name(), "player01.png");
    EXPECT_EQ(visiblePieces(plane->leftBeamPieces) + visiblePieces(plane->rightBeamPieces), 0);
    for (engine::Sprite* head : plane->beamHeads)
        EXPECT_FALSE(head->isVisible());
}

TEST_F(PlayerPlaneTest, GaugeRefillsAfterTwentySevenCountedKills)
{
    PlayerPlane* plane = transformedPlane();
    // While the plane is transformed a kill adds its score but does not count towards the gauge.
    plane->addScore(150, true);
    EXPECT_EQ(plane->killCount, 0);
    EXPECT_EQ(plane->score, 150);
    stepFrames(kTransformedFrames);
    ASSERT_FALSE(plane->isTransformed);
    ASSERT_EQ(plane->energy, 0);

    // Three counted kills make one step: kill 26 gives 26 / 3 = 8. The call with false adds score
    // alone, so it must not move the gauge.
    for (int kill = 1; kill <= 26; ++kill) {
        plane->addScore(150, true);
        plane->addScore(28, false);
        EXPECT_EQ(plane->energy, kill / 3) << kill;
    }
    EXPECT_EQ(plane->energy, 8);
    plane->addScore(150, true);
    EXPECT_EQ(plane->energy, 9);
    EXPECT_EQ(plane->killCount, 27);
    // The count stops at 27 with the gauge full, while the score still grows. The sum below has 28
    // counted kills after the first one: 26 in the loop and these two.
    plane->addScore(150, true);
    EXPECT_EQ(plane->killCount, 27);
    EXPECT_EQ(plane->score, 150 + 28 * 150 + 26 * 28);

    plane->score = INT32_MAX - 100;
    // 150 on top of INT32_MAX - 100 would overflow by 50.
    plane->addScore(150, false);
    EXPECT_EQ(plane->score, INT32_MAX) << "the score stops at the top of its range";
}

TEST_F(PlayerPlaneTest, BeamStopsAtTheFirstPieceThatTouchesTheBoss)
{
    PlayerPlane* plane = transformedPlane();
    const engine::Vec2 p = plane->getPosition();
    // Right probes span x + 19.7 .. x + 49.7, left ones x - 40.3 .. x - 10.3;
    // probe i spans y + 63 i .. y + 63 i + 60.
    BoxBoss boss(engine::Rect(p.x + 25, p.y + 325, 20, 1000));
    const int scoreBefore = plane->score;
    plane->detectionRect(&boss);

    // A cut beam deals 2 damage and scores 86 once per call, although the tall boss would meet
    // further pieces too. A beam hit is not a counted kill.
    EXPECT_EQ(boss.blood, 98);
    EXPECT_EQ(plane->score, scoreBefore + 86);
    EXPECT_EQ(plane->killCount, 0);
    for (int i = 0; i < PlayerPlane::kBeamPieces; ++i)
        EXPECT_EQ(plane->rightBeamPieces[i]->isVisible(), i < 5) << i;
    EXPECT_EQ(visiblePieces(plane->leftBeamPieces), PlayerPlane::kBeamPieces);
    EXPECT_TRUE(plane->beamHeads[1]->isVisible());
    EXPECT_NEAR(plane->beamHeads[1]->getPosition().x, 81.5f, 1e-4);
    // The head sits 35 below the place of the piece that hit: 443 - 35 = 408.
    EXPECT_NEAR(plane->beamHeads[1]->getPosition().y, 128 + 5 * 63 - 35, 1e-3);
    EXPECT_FALSE(plane->beamHeads[3]->isVisible());
    // The right beam makes 5 misses and 1 hit and then stops probing; the left one misses with
    // every piece. All of them ask with mode 0.
    EXPECT_EQ(boss.modes, std::vector<int>(5 + PlayerPlane::kBeamPieces + 1, 0));

    // Once the boss has moved away both beams show whole again.
    boss.setPosition(p.x + 1000, p.y);
    plane->detectionRect(&boss);
    EXPECT_EQ(visiblePieces(plane->rightBeamPieces), PlayerPlane::kBeamPieces);
    EXPECT_FALSE(plane->beamHeads[1]->isVisible());
}

TEST_F(PlayerPlaneTest, BothBeamsCanBeCutAndADeadBossStopsNothing)
{
    PlayerPlane* plane = transformedPlane();
    const engine::Vec2 p = plane->getPosition();
    // A flat box across both beams at the plane's height meets probe 0 on either side. No piece
    // remains visible, and the boss loses 2 for each beam, 100 - 4 = 96.
    BoxBoss boss(engine::Rect(p.x - 200, p.y, 400, 20));
    plane->detectionRect(&boss);
    EXPECT_EQ(boss.blood, 96);
    EXPECT_EQ(visiblePieces(plane->rightBeamPieces) + visiblePieces(plane->leftBeamPieces), 0);
    EXPECT_TRUE(plane->beamHeads[1]->isVisible());
    EXPECT_TRUE(plane->beamHeads[3]->isVisible());

    // Set by hand with the box still in the way and blood left, so only the flag can make the
    // beams pass through.
    boss.isDead = true;
    plane->detectionRect(&boss);
    EXPECT_EQ(boss.blood, 96);
    EXPECT_EQ(visiblePieces(plane->rightBeamPieces) + visiblePieces(plane->leftBeamPieces),
              2 * PlayerPlane::kBeamPieces);

    // Having no boss is a valid call and leaves the beams uncut.
    plane->detectionRect(nullptr);
    EXPECT_FALSE(plane->beamHeads[1]->isVisible());
}

TEST_F(PlayerPlaneTest, BeamsDoNothingBeforeTheyAreReady)
{
    PlayerPlane* plane = launch();
    stepFrames(kReadyFrames);
    plane->changeTexture(1);
    const engine::Vec2 p = plane->getPosition();
    // The box covers both beams, and no frame is stepped after the change. The empty list of modes
    // shows that the boss was not even probed, rather than probed and spared.
    BoxBoss boss(engine::Rect(p.x - 200, p.y, 400, 2000));
    plane->detectionRect(&boss);
    EXPECT_EQ(boss.blood, 100);
    EXPECT_TRUE(boss.modes.empty());
}

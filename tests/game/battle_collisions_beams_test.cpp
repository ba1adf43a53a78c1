// The transformed plane's beams against the ordinary enemies: a beam stops
// at the first piece that touches an enemy, the first enemy in line takes
// the hit, and the dead ones the scan meets are destroyed on the way.

#include "battle_director_fixture.hpp"

class BeamScanTest : public WaveDirectorTest {
protected:
    void SetUp() override
    {
        WaveDirectorTest::SetUp();
        startExposed();
        plane()->changeTexture(1);
        stepFrames(30); // the transformation animation
        ASSERT_TRUE(plane()->isReady);
        // The next beam pass is the fifth frame from here.
        while (director()->passCount % 5 != 4)
            stepFrames(1);
    }

    // How many pieces of a beam show, from the lowest up, before the first
    // hidden one.
    static int shownPieces(engine::Sprite* const (&pieces)[PlayerPlane::kBeamPieces])
    {
        int shown = 0;
        while (shown < PlayerPlane::kBeamPieces && pieces[shown]->isVisible())
            ++shown;
        return shown;
    }
};

// An enemy 300 points above the plane meets the beams' fifth pieces.
constexpr engine::Vec2 kInLine{240, 600};
constexpr int kHitPiece = 4;

TEST_F(BeamScanTest, EachBeamStopsAtTheFirstPieceThatTouchesAnEnemy)
{
    engine::RefPtr<EnemyPlane> enemy(enemyAt(kInLine, 100));
    stepFrames(1);
    EXPECT_EQ(enemy->blood, 100 - 2 * 2) << "both beams";
    EXPECT_EQ(plane()->score, 2 * 86);
    EXPECT_EQ(shownPieces(plane()->rightBeamPieces), kHitPiece);
    EXPECT_EQ(shownPieces(plane()->leftBeamPieces), kHitPiece);
    for (int i = kHitPiece; i < PlayerPlane::kBeamPieces; ++i)
        EXPECT_FALSE(plane()->rightBeamPieces[i]->isVisible()) << i;
    // The cut-off heads: [1] on the right beam, [3] on the left.
    for (auto [head, piece] :
         {std::pair{1, plane()->rightBeamPieces[kHitPiece]}, std::pair{3, plane()->leftBeamPieces[kHitPiece]}}) {
        EXPECT_TRUE(plane()->beamHeads[head]->isVisible()) << head;
        EXPECT_EQ(plane()->beamHeads[head]->getPosition(), piece->getPosition() - engine::Vec2(0, 35)) << head;
    }

    stepFrames(4);
    EXPECT_EQ(enemy->blood, 96) << "only every fifth pass";
    stepFrames(1);
    EXPECT_EQ(enemy->blood, 92);
}

TEST_F(BeamScanTest, OnlyTheFirstLiveEnemyInLineIsHitAndTheDeadOnesOnTheWayGo)
{
    engine::RefPtr<EnemyPlane> flownAway(enemyAt(kInLine + engine::Vec2(0, -100), 10));
    flownAway->leftField = true;
    flownAway->isDead = true;
    engine::RefPtr<EnemyPlane> first(enemyAt(kInLine, 100));
    engine::RefPtr<EnemyPlane> behind(enemyAt(kInLine, 100));
    // The beams on their own, as the pass calls them (which would have taken
    // the dead one out already).
    plane()->detectionRect(nullptr);
    EXPECT_EQ(first->blood, 96);
    EXPECT_EQ(behind->blood, 100);
    EXPECT_FALSE(enemy_items->contains(flownAway.get()));
    EXPECT_EQ(flownAway->getParent(), nullptr);
    EXPECT_EQ(enemy_items->count(), 2u);
}

TEST_F(BeamScanTest, AnEnemyABeamDestroysIsTakenOutByTheNextProbe)
{
    engine::RefPtr<EnemyPlane> enemy(enemyAt(kInLine, 2));
    stepFrames(1);
    EXPECT_TRUE(enemy->isDead);
    EXPECT_EQ(plane()->score, 86) << "the right beam destroyed it; the left one found it dead";
    EXPECT_FALSE(enemy_items->contains(enemy.get()));
    EXPECT_EQ(enemy->getParent(), nullptr);
    EXPECT_EQ(props->count(), 1u) << "it explodes and drops its gem";
    EXPECT_EQ(shownPieces(plane()->rightBeamPieces), kHitPiece);
    EXPECT_EQ(shownPieces(plane()->leftBeamPieces), PlayerPlane::kBeamPieces);
}

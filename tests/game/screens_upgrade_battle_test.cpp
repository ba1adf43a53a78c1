// The upgrade screen over a battle: opened by the battle's own button it
// resumes the battle when it has gone; and its preview plane's bullets never
// reach the battle's collision pass nor outlive the screen.

#include "battle_scene_fixture.hpp"
#include "screens_upgrade_fixture.hpp"

#include "battle/HalvexBullet.hpp"
#include "screens/ChangeScene.hpp"
#include "screens/PauseScene.hpp"

class UpgradeOverBattleTest : public BattleSceneTest {
protected:
    void SetUp() override
    {
        BattleSceneTest::SetUp();
        startBattle();
    }

    // The battle's upgrade button.
    ChangeScene* openFromTheBattle()
    {
        tap(at::kBattleUpgrade);
        return childrenOf<ChangeScene>(scene).at(0);
    }

    // Every bullet the collision pass will walk belongs to the battle.
    void expectOnlyBattleBullets()
    {
        for (HalvexBullet* bullet : itemsOf<HalvexBullet>(player_Bullet))
            ASSERT_EQ(bullet->battleLayer, battle);
    }
};

TEST_F(UpgradeOverBattleTest, OpenedByTheBattlesButtonItResumesTheBattleWhenItHasGone)
{
    ChangeScene* screen = openFromTheBattle();
    EXPECT_TRUE(screen->resumeBattle);
    EXPECT_EQ(screen->battleLayer, battle);
    stepFrames(18);
    const std::int32_t frames = battle->frameCount;
    stepFrames(10);
    EXPECT_EQ(battle->frameCount, frames) << "paused under the screen";

    tap(at::kClose);
    // While it slides away nobody owns the input: the battle is still paused.
    EXPECT_EQ(CurrentTag, kTagPaused);
    stepFrames(17);
    EXPECT_FALSE(battle->isRunning());
    EXPECT_EQ(battle->frameCount, frames);
    stepFrames(1);
    EXPECT_TRUE(childrenOf<ChangeScene>(scene).empty());
    EXPECT_EQ(CurrentTag, kTagPlaying);
    EXPECT_TRUE(battle->isRunning());
    stepFrames(1);
    EXPECT_GT(battle->frameCount, frames);
}

TEST_F(UpgradeOverBattleTest, PreviewBulletsStayOffTheBattleAndGoWithTheScreen)
{
    // Battle bullets in flight when the battle pauses.
    stepFrames(30);
    ASSERT_GT(player_Bullet->count(), 0u);
    for (bool fromPause : {true, false}) {
        SCOPED_TRACE(fromPause ? "from the pause overlay" : "from the battle's button");
        ChangeScene* screen = nullptr;
        if (fromPause) {
            tap(at::kPauseButton);
            tap(at::kPauseUpgrade);
            screen = childrenOf<ChangeScene>(scene).at(0);
        } else {
            screen = openFromTheBattle();
        }
        stepFrames(60);
        engine::Array* previewBullets = screen->previewPlane->bulletArray();
        ASSERT_GT(previewBullets->count(), 0u);
        for (engine::Ref* bullet : previewBullets->items())
            EXPECT_FALSE(player_Bullet->contains(bullet));
        expectOnlyBattleBullets();
        engine::RefPtr<engine::Ref> kept(previewBullets->at(0));

        tap(at::kClose);
        stepFrames(19);
        if (fromPause)
            tap(at::kResume);
        ASSERT_EQ(CurrentTag, kTagPlaying);
        EXPECT_EQ(kept->refCount(), 1u) << "nothing but the test holds a preview bullet";
        // Collision passes over the resumed battle touch only its own bullets.
        stepFrames(120);
        expectOnlyBattleBullets();
    }
}

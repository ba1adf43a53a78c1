// The loading screen: its two pictures, the loading step 0.3 s after it is
// built, the battle 0.3 s later sliding in as the screen slides out, and a
// second pass through it that builds everything again.

#include "battle_fixture.hpp"

#include "battle/GameScene.hpp"
#include "battle/PlayerPlane.hpp"
#include "data/FileParse.hpp"
#include "screens/LoadingScene.hpp"

#include "engine/Animation.hpp"
#include "engine/Sprite.hpp"
#include "engine/Texture.hpp"

// Runs the loading screen frame by frame and checks when the animations are registered, when the
// battle appears and where both stand while they slide. LoadingScene::slideIn starts the chain;
// after that stepping frames is all that drives it, through loading at frame 18, the battle at
// frame 36 and the end of the slide at frame 54. The animation cache and CurrentLevel are shared
// state, set in SetUp after the base fixture has put its own values there. The last test goes
// through the chain twice to show that nothing from the first battle carries over into the second.
class LoadingSceneTest : public BattleTest {
protected:
    void SetUp() override
    {
        BattleTest::SetUp();
        // Nothing registered yet, as before a first battle.
        animations().removeAll();
        CurrentLevel = 2;
    }
    engine::AnimationCache& animations() { return director().animationCache(); }
    GameScene* battleOnStage()
    {
        // Gives null while no battle is on the stage, which the callers use as a yes-or-no answer.
        return dynamic_cast<GameScene*>(
            childWhere(scene, [](engine::Node* n) { return dynamic_cast<GameScene*>(n) != nullptr; }));
    }
    // Steps until the battle comes; the number of frames it took.
    int framesUntilTheBattle()
    {
        int frames = 0;
        // The limit of 120 frames, two seconds, keeps a battle that does not come from hanging the
        // test. If a battle is already there the count is 0.
        while (!battleOnStage() && frames < 120) {
            stepFrames(1);
            ++frames;
        }
        return frames;
    }
};

TEST_F(LoadingSceneTest, ShowsTheLoadingPictureOverTheMenuBackground)
{
    LoadingScene* loading = LoadingScene::slideIn(scene);
    EXPECT_EQ(loading->getPosition(), engine::Vec2(480, 0));
    // An assertion that stops the test, because the next two lines index the children.
    ASSERT_EQ(loading->getChildrenCount(), 2u);
    const engine::Node* background = loading->getChildren()[0];
    const engine::Node* picture = loading->getChildren()[1];
    EXPECT_EQ(static_cast<const engine::Sprite*>(background)->getTexture()->name(), "menu_ui01.jpg");
    EXPECT_EQ(static_cast<const engine::Sprite*>(picture)->getTexture()->name(), "loading_ui01.png");
    for (const engine::Node* child : {background, picture}) {
        EXPECT_EQ(child->getPosition(), engine::Vec2(240, 400));
        EXPECT_EQ(child->getTag(), 1);
    }
    EXPECT_EQ(background->getZOrder(), 30);
    EXPECT_EQ(picture->getZOrder(), 50);
    // The slide from 480 to 0 takes 0.3 s, which is 18 frames.
    stepFrames(18);
    EXPECT_NEAR(loading->getPosition().x, 0, 1e-3);
}

TEST_F(LoadingSceneTest, LoadsAfterAThirdOfASecondAndSlidesTheBattleInAfterAnother)
{
    LoadingScene* loading = LoadingScene::slideIn(scene);
    // The screen removes itself at the end of the slide; this reference keeps it alive for the
    // checks made after that.
    engine::RefPtr<LoadingScene> keep(loading);
    stepFrames(17);
    // One frame before the loading step nothing may be registered, which pins the step to frame 18
    // exactly.
    EXPECT_TRUE(animations().animations().empty());
    stepFrames(1);
    EXPECT_NE(animations().animationByName("bigBomb"), nullptr);
    EXPECT_NE(animations().animationByName("e_bullet5"), nullptr);
    EXPECT_FALSE(battleOnStage());

    // Counted from the loading step, so the battle arrives 36 frames after slideIn.
    EXPECT_EQ(framesUntilTheBattle(), 18);
    GameScene* battle = battleOnStage();
    EXPECT_EQ(battle->getPosition(), engine::Vec2(480, 0));
    EXPECT_EQ(battle->getParent(), loading->getParent());
    EXPECT_TRUE(battle->bgFirst->getTexture()->name().ends_with("bg2.jpg")) << "the battle of CurrentLevel";
    stepFrames(17);
    EXPECT_GT(battle->getPosition().x, 0);
    // The two stay one screen width apart: with the battle at 120 the loading screen is at -360.
    EXPECT_NEAR(loading->getPosition().x, -480 + battle->getPosition().x, 1e-3) << "both slide together";
    stepFrames(1);
    EXPECT_NEAR(battle->getPosition().x, 0, 1e-3);
    EXPECT_EQ(loading->getParent(), nullptr) << "the loading screen removed itself";
    EXPECT_EQ(loading->getChildrenCount(), 0u);
}

TEST_F(LoadingSceneTest, ASecondPassBuildsEveryAnimationAgainAndTheSameBattleStart)
{
    LoadingScene::slideIn(scene);
    framesUntilTheBattle();
    GameScene* first = battleOnStage();
    const std::size_t registered = animations().animations().size();
    // Kept for its address alone, to compare with the animation registered by the second pass.
    const engine::Animation* firstBomb = animations().animationByName("smallBomb");
    stepFrames(60);
    // Position values are copied now because the first battle is removed before they are compared.
    const float firstBackground = first->bgNode->getPosition().y;
    const engine::Vec2 firstPlane = first->playerPlane->getPosition();
    // Without this the search would find the old battle at once, and the second wait would end
    // after 0 frames.
    first->removeSelf();

    LoadingScene::slideIn(scene);
    framesUntilTheBattle();
    GameScene* second = battleOnStage();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(GameScene::shareBaseScene(), second);
    EXPECT_EQ(animations().animations().size(), registered) << "one animation per name";
    EXPECT_NE(animations().animationByName("smallBomb"), firstBomb) << "replaced by the second pass";
    // The same 60 frames as in the first pass, so background and plane can be compared directly.
    stepFrames(60);
    EXPECT_FLOAT_EQ(second->bgNode->getPosition().y, firstBackground);
    EXPECT_EQ(second->playerPlane->getPosition(), firstPlane);
    EXPECT_EQ(second->frameCount, 60);
    EXPECT_EQ(CurrentTag, kTagPlaying);
}

// A whole battle, never steered, from the loading screen to its results:
// every picture it shows (the level's enemies, the story cards, the boss
// and its attacks, the results) was loaded while the loading screen was up.
TEST_F(LoadingSceneTest, NoPictureIsLoadedOnceTheLoadingScreenHasGone)
{
    FileParse::readParse();
    // Odd and even levels show different looks of the same enemies; the
    // second battle finds the pictures they share in the cache.
    for (int level : {1, 6}) {
        SCOPED_TRACE(testing::Message() << "level " << level);
        CurrentLevel = level;
        engine::RefPtr<LoadingScene> loading(LoadingScene::slideIn(scene));
        framesUntilTheBattle();
        while (loading->getParent())
            stepFrames(1);
        const std::size_t loaded = renderDevice.loadedPaths().size();
        int frames = 0;
        for (; CurrentTag != kTagResults && frames < 30000; ++frames)
            stepFrames(1);
        ASSERT_EQ(CurrentTag, kTagResults) << "the battle never ended";
        EXPECT_TRUE(battleOnStage()->waveDirector->boss) << "the boss came";
        stepFrames(600);
        const std::vector<std::string> late(renderDevice.loadedPaths().begin() + loaded,
                                            renderDevice.loadedPaths().end());
        EXPECT_EQ(late, std::vector<std::string>()) << "after " << frames << " frames";
        battleOnStage()->removeSelf();
        stepFrames(1);
    }
}

// The battle layer as it is built: every node's parent, drawing order, tag,
// place and first visibility, the background's blending, the game-wide
// state and the battle music; and that the status display never adds a
// node once built.

#include "battle_scene_fixture.hpp"

#include "engine/AudioEngine.hpp"
#include "engine/SpriteBatchNode.hpp"
#include "engine/Texture.hpp"

#include <functional>
#include <string>

namespace {

std::string pictureOf(const engine::Node* node)
{
    const auto* sprite = dynamic_cast<const engine::Sprite*>(node);
    return sprite && sprite->getTexture() ? sprite->getTexture()->name() : "";
}

int countNodes(const engine::Node* node)
{
    int count = 1;
    for (const engine::Node* child : node->getChildren())
        count += countNodes(child);
    return count;
}

} // namespace

class BattleTreeTest : public BattleSceneTest {
protected:
    engine::Node* hudChild(const std::string& picture)
    {
        return childWhere(battle->hudLayer, [&](engine::Node* n) { return pictureOf(n).ends_with(picture); });
    }
};

TEST_F(BattleTreeTest, EveryNodeHasItsParentOrderTagAndPlace)
{
    struct Case {
        const char* name;
        engine::Node* node;
        const engine::Node* parent;
        int z;
        int tag;
        engine::Vec2 at;
        bool visible;
    };
    engine::Node* hud = battle->hudLayer;
    const Case cases[] = {
        {"object layer", battle->objectLayer, battle, 0, 0, {0, 0}, true},
        {"status layer", hud, battle, 100, 1, {0, 0}, true},
        {"plane", plane(), battle, 60, 55, {240, 50}, true},
        {"scrolling node", battle->bgNode, battle->objectLayer, 6, 1, {0, 0}, true},
        {"first picture", battle->bgFirst, battle->bgNode, 6, 1, {240, 400}, true},
        {"second picture", battle->bgSecond, battle->bgNode, 6, 1, {240, 1200}, true},
        {"status panel", hudChild("gaming_ui01.png"), hud, 100, 1, {0.55f * 390, 800 - 0.65f * 44}, true},
        {"pause button", battle->pauseButton, hud, 100, 2, {480 - 44, 800 - 0.65f * 44}, true},
        {"bomb button", battle->bombButton, hud, 100, 3, {480 - 49.5f, 50.5f}, true},
        {"bomb units", battle->bombDigits[0], hud, 120, 0, {430.5f + 20, 35}, true},
        {"bomb tens", battle->bombDigits[1], hud, 120, 0, {430.5f - 10, 35}, false},
        {"upgrade button", battle->upgradeButton, hud, 120, 0, {430.5f, 50.5f + 1.2f * 64}, true},
        {"transform glow", battle->transformGlow, hud, 104, 4, {0.7f * 120, 0.725f * 72}, false},
        {"transform button", battle->transformButton, hud, 100, 4, {72, 72}, true},
        {"gold icon", hudChild("item05.png"), hud, 100, 5, {192, 50.5f}, true},
        {"gold digit 0", battle->goldDigits[0], hud, 0, -1, {0.47f * 480, 50.5f}, true},
        {"gold digit 6", battle->goldDigits[6], hud, 0, -1, {0.47f * 480 + 6 * 18, 50.5f}, true},
        {"score digit 0", battle->scoreDigits[0], hud, 0, -1, {30, 720}, true},
        {"score digit 6", battle->scoreDigits[6], hud, 0, -1, {30 + 6 * 18, 720}, true},
        {"stage banner", battle->stageTitle, hud, 80, 1, {240, 520}, true},
        {"power light 0", battle->powerLights[0], battle->powerLights[0]->getParent(), 0, -1,
         {0.42f * 120, 12 + 0.1f * 27}, false},
        {"power light 5", battle->powerLights[5], battle->powerLights[0]->getParent(), 0, -1,
         {0.41f * 120 + 0.46f * 28, 12 + 3 * 27}, false},
        {"power light 8", battle->powerLights[8], battle->powerLights[0]->getParent(), 0, -1,
         {0.41f * 120 + 2.6f * 28, 12 + 3 * 27}, false},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.node, nullptr) << c.name;
        EXPECT_EQ(c.node->getParent(), c.parent) << c.name;
        EXPECT_EQ(c.node->getZOrder(), c.z) << c.name;
        EXPECT_EQ(c.node->getTag(), c.tag) << c.name;
        EXPECT_NEAR(c.node->getPosition().x, c.at.x, 1e-3) << c.name;
        EXPECT_NEAR(c.node->getPosition().y, c.at.y, 1e-3) << c.name;
        EXPECT_EQ(c.node->isVisible(), c.visible) << c.name;
    }
    EXPECT_EQ(battle->getTag(), GameScene::kLayerTag);
    EXPECT_EQ(battle->bgNode->getAnchorPoint(), engine::Vec2(0, 0));
    EXPECT_FLOAT_EQ(battle->bgHeight, 1600);

    // The light batch and the two pip batches stand on the status layer.
    const engine::Node* lights = battle->powerLights[0]->getParent();
    EXPECT_EQ(lights->getParent(), hud);
    EXPECT_EQ(lights->getZOrder(), 105);
    EXPECT_EQ(lights->getTag(), 10);
    for (const engine::Node* batch : {battle->lifePips[0]->getParent(), battle->shieldPips[0]->getParent()}) {
        EXPECT_EQ(batch->getParent(), hud);
        EXPECT_EQ(batch->getZOrder(), 110);
        EXPECT_EQ(batch->getTag(), 1);
    }
    EXPECT_EQ(battle->secondaryPips[0]->getParent(), battle->shieldPips[0]->getParent());
}

TEST_F(BattleTreeTest, PicturesAndCellsAreTheLevelsAndTheFirstFrames)
{
    EXPECT_EQ(pictureOf(battle->bgFirst), pictureOf(battle->bgSecond));
    EXPECT_TRUE(pictureOf(battle->bgFirst).ends_with("bg1.jpg"));
    EXPECT_EQ(battle->bgFirst->getBlendFunc(), engine::BlendFunc::additive());
    EXPECT_EQ(battle->bgSecond->getBlendFunc(), engine::BlendFunc::additive());
    EXPECT_TRUE(pictureOf(battle->stageTitle).ends_with("text_stage01.png"));
    EXPECT_EQ(battle->bombButton->getTextureRect(), cellOf(catalogue::kBombButton, 1));
    EXPECT_EQ(battle->bombFrames[0], cellOf(catalogue::kBombButton, 0));
    EXPECT_EQ(battle->bombDigits[0]->getTextureRect(), cellOf(catalogue::kBombDigits, 0));
    EXPECT_EQ(battle->smallDigitRects[7], cellOf(catalogue::kSmallDigits, 7));
    EXPECT_EQ(battle->bombDigitRects[9], cellOf(catalogue::kBombDigits, 9));
    EXPECT_EQ(battle->powerLights[4]->getTextureRect(), cellOf(catalogue::kGaugeLights, 4));
    EXPECT_EQ(battle->scoreDigits[3]->getTextureRect(), cellOf(catalogue::kSmallDigits, 0));
    EXPECT_EQ(hudChild("item05.png")->getZOrder(), 100);
    EXPECT_EQ(static_cast<engine::Sprite*>(hudChild("item05.png"))->getTextureRect(),
              cellOf(catalogue::kCoins, catalogue::kGoldIconCell));

    // Another level, another background and banner.
    rebuild([] { CurrentLevel = 5; });
    EXPECT_TRUE(pictureOf(battle->bgFirst).ends_with("bg5.jpg"));
    EXPECT_TRUE(pictureOf(battle->stageTitle).ends_with("text_stage05.png"));
}

TEST_F(BattleTreeTest, PipsStandInThreeRowsAndShowTheBoughtLevelsUntilTheFirstRefresh)
{
    rebuild([] {
        current_levels[0] = 1;  // life: three pips until the first refresh
        current_levels[2] = 2;
        current_levels[3] = 4;
    });
    const engine::Vec2 panel(0.55f * 390, 800 - 0.65f * 44);
    for (int j = 0; j < GameScene::kPipsPerRow; ++j) {
        EXPECT_NEAR(battle->lifePips[j]->getPosition().x, panel.x - 0.375f * 390 + 1.3f * 7 * j, 1e-3) << j;
        EXPECT_NEAR(battle->secondaryPips[j]->getPosition().x, panel.x + 0.03f * 390 + 1.5f * 7 * j, 1e-3) << j;
        EXPECT_NEAR(battle->shieldPips[j]->getPosition().x, panel.x + 0.34f * 390 + 1.5f * 7 * j, 1e-3) << j;
        for (const engine::Sprite* pip : {battle->lifePips[j], battle->secondaryPips[j], battle->shieldPips[j]})
            EXPECT_FLOAT_EQ(pip->getPosition().y, panel.y) << j;
    }
    const auto shown = [](engine::Sprite* const (&pips)[GameScene::kPipsPerRow]) {
        int count = 0;
        for (const engine::Sprite* pip : pips)
            count += pip->isVisible();
        return count;
    };
    stepFrames(2);
    EXPECT_EQ(shown(battle->lifePips), 3);
    EXPECT_EQ(shown(battle->shieldPips), 2);
    EXPECT_EQ(shown(battle->secondaryPips), 4);
    // Frame 3 refreshes from the plane: 30 life points, levels shown twice.
    stepFrames(1);
    EXPECT_EQ(shown(battle->lifePips), 3);
    EXPECT_EQ(shown(battle->shieldPips), 4);
    EXPECT_EQ(shown(battle->secondaryPips), 6);
}

TEST_F(BattleTreeTest, TheBuildTakesTheInputAndStartsTheBattleMusic)
{
    EXPECT_EQ(CurrentTag, kTagPlaying);
    EXPECT_TRUE(canPlayMusic);
    EXPECT_TRUE(DirectorTest::director().touchDispatcher().isRegistered(battle));
    EXPECT_TRUE(battle->isKeypadEnabled());
    EXPECT_TRUE(battle->isKeyboardEnabled());
    EXPECT_EQ(GameScene::shareBaseScene(), battle);
    const auto& calls = DirectorTest::director().audio().callLog();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back().call, "playMusic");
    EXPECT_EQ(calls.back().file, "music/bg_stage1.ogg");
    EXPECT_TRUE(calls.back().loop);

    // With the music switched off the track starts and is paused at once,
    // so that a later resume can bring it back.
    std::size_t before = 0;
    rebuild([&] {
        isMusicOn = false;
        before = DirectorTest::director().audio().callLog().size();
    });
    const auto& quiet = DirectorTest::director().audio().callLog();
    ASSERT_EQ(quiet.size(), before + 2);
    EXPECT_EQ(quiet[before].call, "playMusic");
    EXPECT_EQ(quiet[before + 1].call, "pauseMusic");
}

TEST_F(BattleTreeTest, TheStatusDisplayAddsNoNodesAsItRefreshes)
{
    const int hudNodes = countNodes(battle->hudLayer);
    plane()->score = 1234567;
    current_Gold = 890;
    bombCounts = 42;
    stepFrames(3 * 20);
    EXPECT_EQ(countNodes(battle->hudLayer), hudNodes);
}

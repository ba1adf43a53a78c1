// The battle layer as the player first sees it: every picture of the field
// and of the status display at its place on the 480 x 800 screen, drawn in
// an order that keeps each one visible; the pips and the gauge lights where
// they come on; the game-wide state and the battle music the build leaves;
// and that the status display never adds a node once built.

#include "battle_scene_fixture.hpp"

#include "app/Catalogue.hpp"
#include "catalogue/Pictures.hpp"

#include "engine/AudioEngine.hpp"

#include <cmath>
#include <string>
#include <vector>

namespace {

bool isOf(const cbtest::DrawCall& draw, const std::string& picture)
{
    return draw.textureName.ends_with("/" + picture);
}

engine::Vec2 centreOf(const cbtest::DrawCall& draw)
{
    const engine::Rect box = draw.bounds();
    return box.origin + engine::Vec2(box.size.width / 2, box.size.height / 2);
}

bool near(engine::Vec2 a, engine::Vec2 b)
{
    return std::abs(a.x - b.x) < 1e-3f && std::abs(a.y - b.y) < 1e-3f;
}

// Where a picture is drawn, and from which cell of it.
struct Seen {
    const char* picture;
    engine::Vec2 centre;
    engine::Rect cell;
};

} // namespace

class BattleTreeTest : public BattleSceneTest {
protected:
    // The draw of picture centred at centre in the frame just drawn, or null.
    const cbtest::DrawCall* drawAt(const std::string& picture, engine::Vec2 centre) const
    {
        for (const cbtest::DrawCall& draw : renderDevice.draws())
            if (isOf(draw, picture) && near(centreOf(draw), centre))
                return &draw;
        return nullptr;
    }

    // Each picture of seen is drawn at its place from its cell.
    void expectSeen(const std::vector<Seen>& seen) const
    {
        for (const Seen& s : seen) {
            const cbtest::DrawCall* draw = drawAt(s.picture, s.centre);
            ASSERT_NE(draw, nullptr) << s.picture << " at " << s.centre.x << ", " << s.centre.y;
            EXPECT_EQ(draw->source, s.cell) << s.picture << " at " << s.centre.x << ", " << s.centre.y;
        }
    }

    // Where the draws of picture stand in the frame just drawn.
    std::vector<std::size_t> orderOf(const std::string& picture) const
    {
        std::vector<std::size_t> order;
        const std::vector<cbtest::DrawCall>& draws = renderDevice.draws();
        for (std::size_t i = 0; i < draws.size(); ++i)
            if (isOf(draws[i], picture))
                order.push_back(i);
        return order;
    }

    int countOf(const std::string& picture) const { return int(orderOf(picture).size()); }
};

TEST_F(BattleTreeTest, TheFirstFrameShowsTheFieldThePlaneAndTheStatusDisplayInPlace)
{
    drawFrame();
    expectSeen({
        // The level's background fills the screen and reaches the field's
        // largest shift beyond either side; its second copy waits right
        // above it.
        {"bg1.jpg", {240, 400}, {0, 0, 540, 800}},
        {"bg1.jpg", {240, 1200}, {0, 0, 540, 800}},
        // The plane starts its entry at the bottom, in its rest frame.
        {"player01.png", {240, 50}, {103, 0, 103, 128}},
        // Along the top: the status panel with the first two life pips, the
        // pause button, the score.
        {"gaming_ui01.png", {214.5f, 771.4f}, {0, 0, 390, 44}},
        {"gaming_ui02.png", {68.25f, 771.4f}, {0, 0, 7, 16}},
        {"gaming_ui02.png", {77.35f, 771.4f}, {0, 0, 7, 16}},
        {"gaming_ui05.png", {436, 771.4f}, {0, 0, 44, 44}},
        {"gaming_ui09.png", {30, 720}, {0, 0, 18, 19}},
        {"gaming_ui09.png", {138, 720}, {0, 0, 18, 19}},
        // The level's banner in the middle for the first seconds.
        {"text_stage01.png", {240, 520}, {0, 0, 420, 130}},
        // Along the bottom: the transform button, the gold, the bomb
        // button with its count (0 until the first refresh), the upgrade
        // button.
        {"gaming_ui06.png", {72, 72}, {0, 0, 120, 120}},
        {"item05.png", {192, 50.5f}, {0, 0, 38, 42}},
        {"gaming_ui09.png", {225.6f, 50.5f}, {0, 0, 18, 19}},
        {"gaming_ui09.png", {333.6f, 50.5f}, {0, 0, 18, 19}},
        {"bomb.png", {430.5f, 50.5f}, {99, 0, 99, 101}},
        {"bomb_score.png", {450.5f, 35}, {0, 0, 37, 50}},
        {"shop_ic.png", {430.5f, 127.3f}, {0, 0, 64, 64}},
    });
    // Seven digits in each figure; the lights, the glow and the bomb
    // count's tens wait out of sight.
    EXPECT_EQ(countOf("gaming_ui09.png"), 14);
    EXPECT_EQ(countOf("gaming_ui07.png"), 0);
    EXPECT_EQ(countOf("gaming_ui04.png"), 0);
    EXPECT_EQ(countOf("bomb_score.png"), 1);
    for (const cbtest::DrawCall& draw : renderDevice.draws())
        EXPECT_EQ(draw.blend == engine::BlendFunc::additive(), isOf(draw, "bg1.jpg")) << draw.textureName;

    // The status display lies wholly on the screen.
    const std::size_t firstOfDisplay = orderOf("gaming_ui09.png").front();
    const std::vector<cbtest::DrawCall>& draws = renderDevice.draws();
    for (std::size_t i = firstOfDisplay; i < draws.size(); ++i) {
        const engine::Rect box = draws[i].bounds();
        EXPECT_TRUE(box.minX() >= 0 && box.maxX() <= 480 && box.minY() >= 0 && box.maxY() <= 800)
            << draws[i].textureName << " at " << centreOf(draws[i]).x << ", " << centreOf(draws[i]).y;
    }

    // Another level, another background and banner.
    rebuild([] { CurrentLevel = 5; });
    drawFrame();
    EXPECT_EQ(countOf("bg5.jpg"), 2);
    EXPECT_NE(drawAt("text_stage05.png", {240, 520}), nullptr);
}

TEST_F(BattleTreeTest, EveryLevelsBackgroundCoversTheScreenAtTheLargestShiftEitherWay)
{
    for (int level = 1; level <= kLevelCount; ++level) {
        rebuild([level] { CurrentLevel = level; });
        startBattle();
        const std::string picture = "bg" + std::to_string(level) + ".jpg";
        // A drag far to the right shifts the field fully left, and back.
        for (const float across : {400.0f, -800.0f}) {
            drag({240, 300}, {{240 + across, 300}});
            ASSERT_FLOAT_EQ(std::abs(battle->parallaxOffset), battle->parallaxLimit) << level;
            drawFrame();
            ASSERT_EQ(countOf(picture), 2) << level;
            for (const std::size_t i : orderOf(picture)) {
                const engine::Rect box = renderDevice.draws()[i].bounds();
                EXPECT_LE(box.minX(), 0) << picture << " shifted " << battle->parallaxOffset;
                EXPECT_GE(box.maxX(), 480) << picture << " shifted " << battle->parallaxOffset;
            }
        }
    }
}

TEST_F(BattleTreeTest, WhatLiesOverSomethingIsDrawnAfterIt)
{
    plane()->energy = 9;
    battle->updateUI();
    drawFrame();
    struct Case {
        const char* under;
        const char* over;
    };
    const Case cases[] = {
        {"bg1.jpg", "player01.png"},
        {"player01.png", "shield01.png"},
        {"shield01.png", "gaming_ui01.png"},
        {"gaming_ui01.png", "gaming_ui02.png"},
        {"gaming_ui06.png", "gaming_ui04.png"},
        {"gaming_ui04.png", "gaming_ui07.png"},
        {"bomb.png", "bomb_score.png"},
    };
    for (const Case& c : cases) {
        ASSERT_GT(countOf(c.under), 0) << c.under;
        ASSERT_GT(countOf(c.over), 0) << c.over;
        EXPECT_LT(orderOf(c.under).back(), orderOf(c.over).front()) << c.under << " under " << c.over;
    }
}

TEST_F(BattleTreeTest, AFullGaugeLightsAnArcOverTheTransformButtonAndMakesItGlow)
{
    plane()->energy = 9;
    battle->updateUI();
    drawFrame();
    expectSeen({
        {"gaming_ui07.png", {50.4f, 14.7f}, cellOf(catalogue::kGaugeLights, 0)},
        {"gaming_ui07.png", {42, 28.2f}, cellOf(catalogue::kGaugeLights, 1)},
        {"gaming_ui07.png", {33.6f, 47.1f}, cellOf(catalogue::kGaugeLights, 2)},
        {"gaming_ui07.png", {32.4f, 68.7f}, cellOf(catalogue::kGaugeLights, 3)},
        {"gaming_ui07.png", {45.6f, 84.9f}, cellOf(catalogue::kGaugeLights, 4)},
        {"gaming_ui07.png", {62.08f, 93}, cellOf(catalogue::kGaugeLights, 5)},
        {"gaming_ui07.png", {85.6f, 93}, cellOf(catalogue::kGaugeLights, 6)},
        {"gaming_ui07.png", {101, 93}, cellOf(catalogue::kGaugeLights, 7)},
        {"gaming_ui07.png", {122, 93}, cellOf(catalogue::kGaugeLights, 8)},
        {"gaming_ui04.png", {84, 52.2f}, {0, 0, 72, 72}},
    });
    EXPECT_EQ(countOf("gaming_ui07.png"), 9);
}

TEST_F(BattleTreeTest, PipsStandInThreeRowsOnThePanelAndShowTheBoughtLevelsUntilTheFirstRefresh)
{
    rebuild([] {
        current_levels[0] = 1; // life: three pips until the first refresh
        current_levels[2] = 2;
        current_levels[3] = 4;
    });
    drawFrame();
    const engine::Rect pip(0, 0, 7, 16);
    expectSeen({
        {"gaming_ui02.png", {68.25f, 771.4f}, pip},
        {"gaming_ui02.png", {77.35f, 771.4f}, pip},
        {"gaming_ui02.png", {86.45f, 771.4f}, pip},
        // The secondary weapon's row, then the shield's.
        {"gaming_ui03.png", {226.2f, 771.4f}, pip},
        {"gaming_ui03.png", {236.7f, 771.4f}, pip},
        {"gaming_ui03.png", {247.2f, 771.4f}, pip},
        {"gaming_ui03.png", {257.7f, 771.4f}, pip},
        {"gaming_ui03.png", {347.1f, 771.4f}, pip},
        {"gaming_ui03.png", {357.6f, 771.4f}, pip},
    });
    EXPECT_EQ(countOf("gaming_ui02.png"), 3);
    EXPECT_EQ(countOf("gaming_ui03.png"), 6);

    // Frame 3 refreshes from the plane: 30 life points, the bought levels
    // shown twice over.
    stepFrames(2);
    drawFrame();
    EXPECT_EQ(countOf("gaming_ui03.png"), 6);
    stepFrames(1);
    drawFrame();
    EXPECT_EQ(countOf("gaming_ui02.png"), 3);
    EXPECT_EQ(countOf("gaming_ui03.png"), 4 + 6);
    EXPECT_NE(drawAt("gaming_ui03.png", {378.6f, 771.4f}), nullptr) << "the shield's fourth pip";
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
    // The track has to be the last audio call of the build; a sound played after it would fail
    // this check.
    EXPECT_EQ(calls.back().call, "playMusic");
    EXPECT_EQ(calls.back().file, "music/bg_stage1.ogg");
    EXPECT_TRUE(calls.back().loop);

    // With the music switched off the track starts and is paused at once,
    // so that a later resume can bring it back.
    std::size_t before = 0;
    // The log length is taken inside prepare, when the new director exists and the battle does
    // not, so it leaves out just what came before the build.
    rebuild([&] {
        isMusicOn = false;
        before = DirectorTest::director().audio().callLog().size();
    });
    // The log is fetched again because rebuild has replaced the director that calls was taken
    // from.
    const auto& quiet = DirectorTest::director().audio().callLog();
    ASSERT_EQ(quiet.size(), before + 2);
    EXPECT_EQ(quiet[before].call, "playMusic");
    EXPECT_EQ(quiet[before + 1].call, "pauseMusic");
}

TEST_F(BattleTreeTest, TheStatusDisplayAddsNoNodesAsItRefreshes)
{
    const auto countNodes = [](const engine::Node* node, const auto& self) -> int {
        int count = 1;
        for (const engine::Node* child : node->getChildren())
            count += self(child, self);
        return count;
    };
    const int hudNodes = countNodes(battle->hudLayer, countNodes);
    plane()->score = 1234567;
    current_Gold = 890;
    bombCounts = 42;
    stepFrames(3 * 20);
    EXPECT_EQ(countNodes(battle->hudLayer, countNodes), hudNodes);
}

// The catalogue of named animations and the two bullet sheets.
#include "EngineTestSupport.hpp"

#include "app/Catalogue.hpp"

#include "engine/Animation.hpp"
#include "engine/FileUtils.hpp"
#include "engine/SpriteFrame.hpp"
#include "engine/Texture.hpp"

#include <map>

namespace {

// Checks what loadRes and loadPlayerBulletSheet leave in the director's texture, sprite frame and
// animation caches. Each test points the assets root at the catalogue fixtures, runs a loader with
// its log captured, then looks the results up by name. The cell table is the expected outcome for
// animations cut straight from pictures, while the e_bullet animations are compared with named
// frames from the frame cache. Two tests run loadRes over caches that already hold entries, to pin
// how gold differs from the rest.
const std::string kSheets = std::string(CB_FIXTURES_DIR) + "/catalogue/";

// One animation cut from a picture: count cells of w x h over columns
// columns from height top.
struct Cells {
    const char* name;
    const char* picture;
    int count;
    float width;
    float height;
    int columns;
    // Offset of the first row, which lets several animations share one picture: propre starts at
    // 70, two rows of 35 below propgm.
    float top;
    float delay;
};

// The total checked after loadRes is this table's size plus the five e_bullet animations, so an
// animation added to loadRes needs an entry here too.
const Cells kCellAnimations[] = {
    {"planeChange", "player02.png", 6, 102, 135, 3, 0, 0.08f},
    {"bulletBomb", "bomb01.png", 3, 40, 42, 3, 0, 0.1f},
    {"smallBomb", "bomb02.png", 6, 106, 89, 2, 0, 0.1f},
    {"bigBomb", "bomb03.png", 6, 189, 172, 2, 0, 0.1f},
    {"greenGem", "item01.png", 6, 26, 32, 6, 0, 0.2f},
    {"redGem", "item02.png", 6, 26, 32, 6, 0, 0.2f},
    {"blueGem", "item03.png", 6, 26, 32, 6, 0, 0.2f},
    {"yellowGem", "item04.png", 6, 26, 32, 6, 0, 0.2f},
    {"propgm", "item06.png", 3, 46, 35, 3, 0, 0.12f},
    {"propre", "item06.png", 3, 46, 35, 3, 70, 0.12f},
    {"propshield", "item06.png", 3, 46, 35, 3, 105, 0.12f},
    {"propbomb", "item06.png", 3, 46, 35, 3, 140, 0.12f},
    {"gold", "item05.png", 8, 42, 42, 8, 0, 0.1f},
    {"getprops", "player_effect3.png", 5, 174, 153, 3, 0, 0.08f},
    {"planeChangeShoot", "p_buttle06.png", 4, 89, 119, 4, 0, 0.08f},
};

class CatalogueTest : public cbtest::DirectorTest {
protected:
    void SetUp() override
    {
        DirectorTest::SetUp();
        director().fileUtils().setAssetsRoot(kSheets);
    }

    // The pictures do not exist here; their frames are still cut.
    void quietly(void (*step)())
    {
        cbtest::LogCapture log;
        step();
    }

    engine::Animation* animation(const std::string& name)
    {
        return director().animationCache().animationByName(name);
    }
};

TEST_F(CatalogueTest, LoadResRegistersEveryAnimationWithItsCells)
{
    quietly(loadRes);
    for (const Cells& cells : kCellAnimations) {
        engine::Animation* found = animation(cells.name);
        ASSERT_NE(found, nullptr) << cells.name;
        EXPECT_FLOAT_EQ(found->getDelayPerUnit(), cells.delay) << cells.name;
        // Fatal on a mismatch, because the loop below indexes the frames up to cells.count.
        ASSERT_EQ(found->getFrames().size(), std::size_t(cells.count)) << cells.name;
        for (int i = 0; i < cells.count; ++i) {
            const engine::SpriteFrame* frame = found->getFrames()[std::size_t(i)];
            // Cells run left to right, then down. Frame 4 of planeChange has 3 columns, so 4 % 3 =
            // 1 gives x = 102 and 4 / 3 = 1 gives y = 135. The division must stay in integers,
            // before the cast, or the row would come out fractional.
            const engine::Rect expected(float(i % cells.columns) * cells.width,
                                        cells.top + float(i / cells.columns) * cells.height, cells.width,
                                        cells.height);
            EXPECT_EQ(frame->getRect(), expected) << cells.name << " frame " << i;
            EXPECT_EQ(frame->getTexture(), director().textureCache().textureForKey(cells.picture)) << cells.name;
        }
    }
    // Frames are compared by pointer: e_bullet1 must hold the very objects cached as
    // e_bullet1_1.png to e_bullet1_4.png, not equal copies.
    for (int kind = 1; kind <= 5; ++kind) {
        const std::string name = "e_bullet" + std::to_string(kind);
        engine::Animation* found = animation(name);
        ASSERT_NE(found, nullptr) << name;
        EXPECT_FLOAT_EQ(found->getDelayPerUnit(), 0.1f);
        ASSERT_EQ(found->getFrames().size(), 4u);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(found->getFrames()[std::size_t(i)],
                      director().spriteFrameCache().spriteFrameByName(name + "_" + std::to_string(i + 1) + ".png"));
    }
    // 15 table entries plus 5 bullets make 20; the exact count also catches an animation
    // registered under an unexpected name.
    EXPECT_EQ(director().animationCache().animations().size(), std::size(kCellAnimations) + 5);
    // No table entry uses this picture, so its loading needs a check of its own.
    EXPECT_NE(director().textureCache().textureForKey("item08.png"), nullptr);
}

TEST_F(CatalogueTest, ASecondPassReplacesEveryAnimationButGold)
{
    quietly(loadRes);
    std::map<std::string, engine::Animation*> first;
    for (const auto& [name, found] : director().animationCache().animations())
        first[name] = found;
    // Keep the first pass alive so that a replaced animation cannot reuse
    // its address.
    for (const auto& entry : first)
        entry.second->retain();
    quietly(loadRes);
    // A reference to the cache's own map, so it shows the state after the second pass, while first
    // keeps the pointers of the earlier one.
    const auto& second = director().animationCache().animations();
    EXPECT_EQ(second.size(), first.size());
    for (const auto& [name, found] : second) {
        if (name == "gold")
            EXPECT_EQ(found, first[name]) << "gold stays while its picture is cached";
        else
            EXPECT_NE(found, first[name]) << name;
    }
    // Gives back the references taken before the second pass. Replaced animations may be freed
    // here, so the comparisons come first.
    for (const auto& entry : first)
        entry.second->release();
}

// The delay tells the two golds apart: 0.08 for the one built here, 0.1 for the one loadRes
// builds.
TEST_F(CatalogueTest, GoldIsBuiltOnlyWhenItsPictureIsNotCached)
{
    // The upgrade screen ran first: its own gold, at its own pace.
    engine::Texture2D* coins = nullptr;
    {
        cbtest::LogCapture log;
        coins = director().textureCache().addImage("item05.png");
    }
    std::vector<engine::SpriteFrame*> frames;
    for (int i = 0; i < 8; ++i)
        frames.push_back(engine::SpriteFrame::create(coins, engine::Rect(float(42 * i), 0, 42, 42)));
    director().animationCache().addAnimation(engine::Animation::create(frames, 0.08f), "gold");
    quietly(loadRes);
    EXPECT_FLOAT_EQ(animation("gold")->getDelayPerUnit(), 0.08f);

    // Both entries have to go: with the picture still cached, loadRes would not build gold and the
    // lookup below would find nothing.
    director().animationCache().removeAnimationByName("gold");
    director().textureCache().removeTextureForKey("item05.png");
    quietly(loadRes);
    EXPECT_FLOAT_EQ(animation("gold")->getDelayPerUnit(), 0.1f);
}

TEST_F(CatalogueTest, PlayerBulletSheetResolvesEveryFrame)
{
    quietly(loadPlayerBulletSheet);
    // Three names fall outside the gun and level pattern; the loops add p_bullet1_1.png to
    // p_bullet2_4.png, which makes 11 names.
    std::vector<std::string> names = {"p_bullet4_1.png", "p_bullet02.png", "p_bullet02_1.png"};
    for (int gun = 1; gun <= 2; ++gun)
        for (int level = 1; level <= 4; ++level)
            names.push_back("p_bullet" + std::to_string(gun) + "_" + std::to_string(level) + ".png");
    for (const std::string& name : names) {
        const engine::SpriteFrame* frame = director().spriteFrameCache().spriteFrameByName(name);
        ASSERT_NE(frame, nullptr) << name;
        EXPECT_EQ(frame->getTexture(), director().textureCache().textureForKey("p_bullets.png")) << name;
    }
}

} // namespace

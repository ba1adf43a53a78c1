// The loading step's named animations and the two bullet sheets, as they
// land in the engine's caches.
#include "EngineTestSupport.hpp"

#include "app/Catalogue.hpp"

#include "catalogue/Animations.hpp"
#include "catalogue/Sheets.hpp"

#include "engine/Animation.hpp"
#include "engine/FileUtils.hpp"
#include "engine/SpriteFrame.hpp"
#include "engine/Texture.hpp"

#include <map>
#include <vector>

namespace {

using namespace catalogue;

// What the loading step registers from pictures; the enemy bullets' come
// from their sheet.
const CellAnimation* const kLoadingStepAnimations[] = {
    &kPlaneChange,
    &kBulletBomb,
    &kSmallBomb,
    &kBigBomb,
    &kGemAnimations[0],
    &kGemAnimations[1],
    &kGemAnimations[2],
    &kGemAnimations[3],
    &kAbilityAnimations[0],
    &kAbilityAnimations[1],
    &kAbilityAnimations[2],
    &kAbilityAnimations[3],
    &kGold,
    &kGetProps,
    &kPlaneChangeShoot,
};

// Works on the real assets folder, because loadRes and the sheets read actual pictures. The tests
// compare what lands in the director's caches with the tables in the catalogue namespace, so a
// changed table entry moves both sides together.
class CatalogueTest : public cbtest::DirectorTest {
protected:
    void SetUp() override
    {
        DirectorTest::SetUp();
        director().fileUtils().setAssetsRoot(CB_ASSETS_DIR);
    }

    // Hands out the cache's own pointer without retaining it. A test that needs an animation to
    // outlive its replacement has to retain it itself.
    engine::Animation* animation(const std::string& name) { return director().animationCache().animationByName(name); }
};

// Walks both tables and looks up each entry by name, then compares totals, so a missing animation
// and a surplus one both fail.
TEST_F(CatalogueTest, LoadResRegistersEveryAnimationWithItsCells)
{
    loadRes();
    for (const CellAnimation* expected : kLoadingStepAnimations) {
        SCOPED_TRACE(expected->name);
        engine::Animation* found = animation(expected->name);
        ASSERT_NE(found, nullptr);
        EXPECT_FLOAT_EQ(found->getDelayPerUnit(), expected->delay);
        // An assertion rather than an expectation, because the loop below indexes the frames up to
        // the table's count.
        ASSERT_EQ(found->getFrames().size(), expected->frames);
        for (std::size_t i = 0; i < expected->frames; ++i) {
            const engine::SpriteFrame* frame = found->getFrames()[i];
            // Cells run on from the entry's first: with firstCell 4, frame 2 must show cell 6 of
            // the picture.
            EXPECT_EQ(frame->getRect(), cellOf(*expected->picture, expected->firstCell + i)) << "frame " << i;
            EXPECT_EQ(frame->getTexture(), director().textureCache().textureForKey(expected->picture->file));
        }
    }
    // These frames are looked up by name instead of being cut by cell number. Comparing the
    // vectors compares pointers in order, so the animation must hold the cache's own frames in the
    // table's sequence.
    for (const SheetAnimation& expected : kEnemyBulletAnimations) {
        SCOPED_TRACE(expected.name);
        engine::Animation* found = animation(expected.name);
        ASSERT_NE(found, nullptr);
        EXPECT_FLOAT_EQ(found->getDelayPerUnit(), expected.delay);
        std::vector<engine::SpriteFrame*> frames;
        for (const char* name : expected.frames)
            frames.push_back(director().spriteFrameCache().spriteFrameByName(name));
        EXPECT_EQ(found->getFrames(), frames);
    }
    // Each listed name was found above, so an equal total leaves no room for an unlisted
    // animation.
    EXPECT_EQ(director().animationCache().animations().size(),
              std::size(kLoadingStepAnimations) + std::size(kEnemyBulletAnimations));
    EXPECT_NE(director().textureCache().textureForKey(kWeaponBadges.file), nullptr);
}

// Tells a rebuilt animation from a kept one by address alone, which is why the first pass is both
// recorded and retained.
TEST_F(CatalogueTest, ASecondPassReplacesEveryAnimationButGold)
{
    loadRes();
    std::map<std::string, engine::Animation*> first;
    for (const auto& [name, found] : director().animationCache().animations())
        first[name] = found;
    // Keep the first pass alive so that a replaced animation cannot reuse
    // its address.
    for (const auto& entry : first)
        entry.second->retain();
    loadRes();
    const auto& second = director().animationCache().animations();
    EXPECT_EQ(second.size(), first.size());
    for (const auto& [name, found] : second) {
        if (name == kGold.name)
            EXPECT_EQ(found, first[name]) << "gold stays while its picture is cached";
        else
            EXPECT_NE(found, first[name]) << name;
    }
    // Balances the retains above. The checks in between are expectations, which do not leave the
    // test, so this loop runs even after a mismatch.
    for (const auto& entry : first)
        entry.second->release();
}

// Uses the delay to tell which of the two callers built the gold animation, since both store it
// under the same name.
TEST_F(CatalogueTest, GoldIsBuiltOnlyWhenItsPictureIsNotCached)
{
    ASSERT_NE(kUpgradeGold.delay, kGold.delay) << "the two paces must differ for this test to tell them apart";
    // The upgrade screen ran first: its own gold, at its own pace.
    engine::Animation* coins = goldAnimation();
    ASSERT_NE(coins, nullptr);
    EXPECT_FLOAT_EQ(coins->getDelayPerUnit(), kUpgradeGold.delay);
    EXPECT_EQ(coins->getFrames().size(), kUpgradeGold.frames);
    loadRes();
    // Same pointer, not just same pace: goldAnimation left the picture cached, so loadRes kept the
    // existing animation.
    EXPECT_EQ(animation(kGold.name), coins);

    // Both entries go: without the picture loadRes builds gold again, and without the old
    // animation the delay read below can only come from that build.
    director().animationCache().removeAnimationByName(kGold.name);
    director().textureCache().removeTextureForKey(kCoins.file);
    loadRes();
    EXPECT_FLOAT_EQ(animation(kGold.name)->getDelayPerUnit(), kGold.delay);
    // Once the battle's is there the upgrade screen plays that one.
    EXPECT_EQ(goldAnimation(), animation(kGold.name));
}

// Checks each named frame against its sheet's texture by pointer, so a frame registered on another
// texture fails even if its name resolves.
TEST_F(CatalogueTest, BulletSheetsResolveEveryFrameOnTheirTexture)
{
    // The list from allSheets includes the player's bullets as well as the enemies', so both
    // loaders run before any lookup.
    loadPlayerBulletSheet();
    loadRes();
    for (const Sheet& sheet : allSheets()) {
        const engine::Texture2D* texture = director().textureCache().textureForKey(sheet.files.texture);
        ASSERT_NE(texture, nullptr) << sheet.files.texture;
        for (const SheetFrame& expected : sheet.frames) {
            const engine::SpriteFrame* frame = director().spriteFrameCache().spriteFrameByName(expected.name);
            ASSERT_NE(frame, nullptr) << expected.name;
            EXPECT_EQ(frame->getTexture(), texture) << expected.name;
        }
    }
}

} // namespace

#include "app/Catalogue.hpp"

#include "catalogue/Sheets.hpp"

#include "engine/Animation.hpp"
#include "engine/Director.hpp"
#include "engine/SpriteFrame.hpp"
#include "engine/Texture.hpp"

#include <vector>

namespace {

engine::Director& director()
{
    return engine::Director::instance();
}

void store(const char* name, const std::vector<engine::SpriteFrame*>& frames, float delay)
{
    director().animationCache().addAnimation(engine::Animation::create(frames, delay), name);
}

void registerEnemyBullets()
{
    engine::SpriteFrameCache& sheet = director().spriteFrameCache();
    sheet.addSpriteFramesWithFile(catalogue::kEnemyBulletSheet.list, catalogue::kEnemyBulletSheet.texture);
    for (const catalogue::SheetAnimation& animation : catalogue::kEnemyBulletAnimations) {
        std::vector<engine::SpriteFrame*> frames;
        for (const char* name : animation.frames) {
            // A frame missing from the sheet has been logged by the cache;
            // the animation plays the frames that exist.
            if (engine::SpriteFrame* found = sheet.spriteFrameByName(name))
                frames.push_back(found);
        }
        store(animation.name, frames, animation.delay);
    }
}

} // namespace

void registerAnimation(const catalogue::CellAnimation& animation)
{
    engine::Texture2D* texture = director().textureCache().addImage(animation.picture->file);
    std::vector<engine::SpriteFrame*> frames;
    for (std::size_t i = animation.firstCell; i < animation.firstCell + animation.frames; ++i)
        frames.push_back(engine::SpriteFrame::create(texture, cellOf(*animation.picture, i)));
    store(animation.name, frames, animation.delay);
}

void loadRes()
{
    registerAnimation(catalogue::kPlaneChange);
    registerAnimation(catalogue::kBulletBomb);
    registerAnimation(catalogue::kSmallBomb);
    registerAnimation(catalogue::kBigBomb);
    registerEnemyBullets();
    for (const catalogue::CellAnimation& gem : catalogue::kGemAnimations)
        registerAnimation(gem);
    for (const catalogue::CellAnimation& ability : catalogue::kAbilityAnimations)
        registerAnimation(ability);

    // The upgrade screen registers "gold" at its own pace when it runs first;
    // that one stays for as long as its picture is cached.
    if (!director().textureCache().textureForKey(catalogue::kGold.picture->file))
        registerAnimation(catalogue::kGold);

    registerAnimation(catalogue::kGetProps);
    registerAnimation(catalogue::kPlaneChangeShoot);
    // The weapon items are cut from this picture directly.
    director().textureCache().addImage(catalogue::kWeaponBadges.file);
}

void preloadBattlePictures(int level)
{
    engine::TextureCache& textures = director().textureCache();
    for (int type = 0; const auto picture = catalogue::enemyPicture(type, level); ++type)
        textures.addImage(picture->file);
    // The names the battle and its screens show these pictures by.
    // clang-format off
    static constexpr const char* kShown[] = {
        "story1.png", "story2.png", "cang.png",
        // The boss: its body, its life bar and its warning, its beams.
        "boss02_1.png", "boss02_2.png", "boss02_3.png", "boss02_4.png", "gaming_ui10.png", "gaming_ui11.png",
        "warning.png", catalogue::kBossBeams.file, catalogue::kBossEmitters.file,
        // The plane's looks after an upgrade or a transformation.
        catalogue::kShieldLevel0.file, catalogue::kShieldLevel1.file, catalogue::kShieldLevel2.file,
        catalogue::kShieldLevel3.file, catalogue::kTransformedPlane.file, catalogue::kTransformation.file,
        // The results.
        "win_lost_ui01.png", catalogue::kResultTitles.file, "win_lost_ui03.png", "win_lost_ui04.png",
        "win_lost_ui05.png", catalogue::kResultDigits.file, "win_lost_ui07.png", "win_lost_ui08.png",
        catalogue::kStars.file, "win_lost_ui10.png", catalogue::kFigureBacking.file,
        // The keys' frame over a screen's choices, and the card of the keys.
        catalogue::kFocusFrame.file, catalogue::kKeyCard.file,
        // The pause overlay and the upgrade screen over the battle.
        catalogue::kPauseButtons.file, catalogue::kPauseCaptions.file, catalogue::kSoundSwitches.file,
        catalogue::kScreenTitles.file, "update_ui02.png", catalogue::kUpgradeButtons.file,
        catalogue::kAttributeNames.file, catalogue::kAttributeIcons.file, "update_ui06.png", "update_ui07.png",
        catalogue::kGoldDigits.file, catalogue::kLevelDigits.file, "update_ui10.png", "update_ui11.png",
        "update_ui12.png", catalogue::kNoticeButtons.file, catalogue::kNoticeCaptions.file, "update_ui15.png",
    };
    // clang-format on
    for (const char* file : kShown)
        textures.addImage(file);
}

void loadPlayerBulletSheet()
{
    director().spriteFrameCache().addSpriteFramesWithFile(catalogue::kPlayerBulletSheet.list,
                                                          catalogue::kPlayerBulletSheet.texture);
}

engine::Animation* goldAnimation()
{
    engine::AnimationCache& animations = director().animationCache();
    if (!animations.animations().count(catalogue::kUpgradeGold.name))
        registerAnimation(catalogue::kUpgradeGold);
    return animations.animationByName(catalogue::kUpgradeGold.name);
}

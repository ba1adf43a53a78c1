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

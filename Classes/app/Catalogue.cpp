#include "app/Catalogue.hpp"

#include "engine/Animation.hpp"
#include "engine/Director.hpp"
#include "engine/SpriteFrame.hpp"
#include "engine/Texture.hpp"

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace {

// Cells of one picture: count cells of the given size, walked row by row
// over columns columns, the first row at height top.
struct Grid {
    int count;
    float width;
    float height;
    int columns;
    float top = 0;
};

std::vector<engine::SpriteFrame*> cutFrames(engine::Texture2D* texture, const Grid& grid)
{
    std::vector<engine::SpriteFrame*> frames;
    for (int i = 0; i < grid.count; ++i) {
        const float x = float(i % grid.columns) * grid.width;
        const float y = grid.top + float(i / grid.columns) * grid.height;
        frames.push_back(engine::SpriteFrame::create(texture, engine::Rect(x, y, grid.width, grid.height)));
    }
    return frames;
}

void store(const std::string& name, const std::vector<engine::SpriteFrame*>& frames, float delay)
{
    engine::Director::instance().animationCache().addAnimation(engine::Animation::create(frames, delay), name);
}

void registerCells(const std::string& name, const char* picture, const Grid& grid, float delay)
{
    engine::Texture2D* texture = engine::Director::instance().textureCache().addImage(picture);
    store(name, cutFrames(texture, grid), delay);
}

std::string numbered(const char* format, int first, int second = 0)
{
    char text[64] = {};
    std::snprintf(text, sizeof text, format, first, second);
    return text;
}

constexpr const char* kCoinAnimation = "gold";
constexpr const char* kCoinPicture = "item05.png";
const Grid kCoinCells{8, 42, 42, 8};

void registerEnemyBullets()
{
    engine::SpriteFrameCache& sheet = engine::Director::instance().spriteFrameCache();
    sheet.addSpriteFramesWithFile("e_bullets.plist", "e_bullets.png");
    for (int kind = 1; kind <= 5; ++kind) {
        std::vector<engine::SpriteFrame*> frames;
        for (int frame = 1; frame <= 4; ++frame) {
            // A frame missing from the sheet has been logged by the cache;
            // the animation plays the frames that exist.
            if (engine::SpriteFrame* found = sheet.spriteFrameByName(numbered("e_bullet%d_%d.png", kind, frame)))
                frames.push_back(found);
        }
        store(numbered("e_bullet%d", kind), frames, 0.1f);
    }
}

} // namespace

void loadRes()
{
    engine::TextureCache& textures = engine::Director::instance().textureCache();
    registerCells("planeChange", "player02.png", {6, 102, 135, 3}, 0.08f);
    registerCells("bulletBomb", "bomb01.png", {3, 40, 42, 3}, 0.1f);
    registerCells("smallBomb", "bomb02.png", {6, 106, 89, 2}, 0.1f);
    registerCells("bigBomb", "bomb03.png", {6, 189, 172, 2}, 0.1f);
    registerEnemyBullets();

    const char* gems[][2] = {
        {"greenGem", "item01.png"}, {"redGem", "item02.png"}, {"blueGem", "item03.png"}, {"yellowGem", "item04.png"}};
    for (const auto& gem : gems)
        registerCells(gem[0], gem[1], {6, 26, 32, 6}, 0.2f);

    // One row of three cells each; the row at height 35 belongs to no animation.
    const std::pair<const char*, float> abilities[] = {
        {"propgm", 0}, {"propre", 70}, {"propshield", 105}, {"propbomb", 140}};
    for (const auto& [name, top] : abilities)
        registerCells(name, "item06.png", {3, 46, 35, 3, top}, 0.12f);

    // The upgrade screen registers "gold" at its own pace when it runs first;
    // that one stays for as long as its picture is cached.
    if (!textures.textureForKey(kCoinPicture))
        registerCells(kCoinAnimation, kCoinPicture, kCoinCells, 0.1f);

    registerCells("getprops", "player_effect3.png", {5, 174, 153, 3}, 0.08f);
    registerCells("planeChangeShoot", "p_buttle06.png", {4, 89, 119, 4}, 0.08f);
    // The weapon items are cut from this picture directly.
    textures.addImage("item08.png");
}

void loadPlayerBulletSheet()
{
    engine::Director::instance().spriteFrameCache().addSpriteFramesWithFile("p_bullets.plist", "p_bullets.png");
}

engine::Animation* goldAnimation()
{
    engine::AnimationCache& animations = engine::Director::instance().animationCache();
    if (!animations.animations().count(kCoinAnimation))
        registerCells(kCoinAnimation, kCoinPicture, kCoinCells, 0.08f);
    return animations.animationByName(kCoinAnimation);
}

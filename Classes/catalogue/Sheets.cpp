#include "catalogue/Sheets.hpp"

#include "catalogue/Animations.hpp"

#include <algorithm>
#include <stdexcept>

namespace catalogue {
namespace {

struct FrameSize {
    std::string name;
    int w;
    int h;
};

// Shelf packing in list order, with a gap so that filtering never bleeds one
// frame into its neighbour.
Sheet packSheet(SheetFiles files, int width, int height, const std::vector<FrameSize>& frames)
{
    constexpr int kGap = 2;
    Sheet sheet{files, width, height, {}};
    int x = kGap;
    int y = kGap;
    int shelfHeight = 0;
    for (const FrameSize& frame : frames) {
        if (x + frame.w + kGap > width) {
            x = kGap;
            y += shelfHeight + kGap;
            shelfHeight = 0;
        }
        if (y + frame.h + kGap > height)
            throw std::runtime_error(std::string("sprite sheet ") + files.texture + " is too small");
        sheet.frames.push_back({frame.name, {x, y, frame.w, frame.h}});
        x += frame.w + kGap;
        shelfHeight = std::max(shelfHeight, frame.h);
    }
    return sheet;
}

// The two guns' bullets at levels 1 to 4, the heavy gun's, and
// the missile with its tail.
std::vector<FrameSize> playerBulletFrames()
{
    return {
        {"p_bullet1_1.png", 10, 26}, {"p_bullet1_2.png", 12, 30},  {"p_bullet1_3.png", 14, 34},
        {"p_bullet1_4.png", 16, 38}, {"p_bullet2_1.png", 10, 24},  {"p_bullet2_2.png", 12, 28},
        {"p_bullet2_3.png", 14, 32}, {"p_bullet2_4.png", 16, 36},  {"p_bullet4_1.png", 22, 56},
        {"p_bullet02.png", 12, 32},  {"p_bullet02_1.png", 10, 22},
    };
}

// The animated kinds 1 to 5, then the single frames of the others.
std::vector<FrameSize> enemyBulletFrames()
{
    struct Size {
        int w;
        int h;
    };
    constexpr Size kAnimatedSizes[std::size(kEnemyBulletAnimations)] = {
        {18, 18}, {12, 24}, {16, 16}, {14, 22}, {14, 14}};
    std::vector<FrameSize> frames;
    for (std::size_t kind = 0; kind < std::size(kEnemyBulletAnimations); ++kind) {
        for (const char* name : kEnemyBulletAnimations[kind].frames)
            frames.push_back({name, kAnimatedSizes[kind].w, kAnimatedSizes[kind].h});
    }
    frames.push_back({"e_bullet6_1.png", 16, 26});
    frames.push_back({"e_bullet7.png", 20, 20});
    frames.push_back({"e_bullet8.png", 24, 24});
    frames.push_back({"e_bullet9.png", 14, 30});
    frames.push_back({"e_bullet10_1.png", 26, 26});
    return frames;
}

} // namespace

std::vector<Sheet> allSheets()
{
    return {packSheet(kPlayerBulletSheet, 128, 128, playerBulletFrames()),
            packSheet(kEnemyBulletSheet, 128, 128, enemyBulletFrames())};
}

} // namespace catalogue

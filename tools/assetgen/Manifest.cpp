/*
 * Builds the lists that say which files exist, how large they are and where their cells lie. Each
 * call to pictures, sheets, sounds or icons computes its list afresh from constants, so repeated
 * calls agree and no state is shared. Small helpers turn a cell size and a count into rectangles,
 * and the add functions append group by group to one vector. Sheet frames start as bare sizes, and
 * packSheet gives them their positions.
 */
#include "Manifest.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace assetgen {
namespace {

// The cells touch without gaps, so a strip's width has to be cell width times count: row(26, 32,
// 6) ends at 156, the width of the item pictures that use it.
std::vector<Cell> row(int cellW, int cellH, int count, int y = 0)
{
    std::vector<Cell> cells;
    for (int i = 0; i < count; ++i) {
        cells.push_back({i * cellW, y, cellW, cellH});
    }
    return cells;
}

// The vertical counterpart of row: column(146, 39, 6) puts its last cell at y = 195 and ends at
// 234.
std::vector<Cell> column(int cellW, int cellH, int count)
{
    std::vector<Cell> cells;
    for (int i = 0; i < count; ++i) {
        cells.push_back({0, i * cellH, cellW, cellH});
    }
    return cells;
}

// Walked row by row, left to right, as the animations cut their frames.
std::vector<Cell> grid(int cellW, int cellH, int cols, int rows)
{
    // Cell i lies in column i % cols and row i / cols. For grid(102, 135, 3, 2), cell 4 is at x =
    // 102, y = 135. Swapping the loops would keep the rectangles but change the index of most of
    // them.
    std::vector<Cell> cells;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            cells.push_back({c * cellW, r * cellH, cellW, cellH});
        }
    }
    return cells;
}

// A format with one %d simply ignores b. The result is cut at 63 characters, which the names built
// here stay well below.
std::string numbered(const char* format, int a, int b = 0)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, a, b);
    return buffer;
}

// Ordinary enemy pictures: types 2 to 4 are strips of five frames.
struct EnemyShape {
    int type;
    int frameW;
    int frameH;
    int frames;
};

constexpr EnemyShape kEnemyShapes[] = {
    {0, 48, 48, 1}, {1, 64, 64, 1}, {2, 72, 72, 5}, {3, 80, 80, 5},
    {4, 88, 88, 5}, {5, 96, 90, 1}, {6, 72, 84, 1}, {7, 104, 96, 1},
};

// Entries are filled by position: file, width, height, cells. Density is left out and stays 1, and
// empty braces mean that the picture is used whole.
void addBattlePictures(std::vector<PictureInfo>& out)
{
    for (int level = 1; level <= 6; ++level) {
        out.push_back({numbered("bg%d.jpg", level), 480, 800, {}});
        out.push_back({numbered("text_stage0%d.png", level), 420, 130, {}});
    }
    out.push_back({"story1.png", 440, 240, {}});
    out.push_back({"story2.png", 440, 240, {}});
    out.push_back({"cang.png", 480, 180, {}});
    out.push_back({"gaming_ui01.png", 390, 44, {}});
    out.push_back({"gaming_ui02.png", 7, 16, {}});
    out.push_back({"gaming_ui03.png", 7, 16, {}});
    out.push_back({"gaming_ui04.png", 72, 72, {}});
    out.push_back({"gaming_ui05.png", 44, 44, {}});
    out.push_back({"gaming_ui06.png", 120, 120, {}});
    // Width and cells are separate figures that must be kept in step by hand, here 9 * 28 = 252.
    out.push_back({"gaming_ui07.png", 252, 27, row(28, 27, 9)});
    out.push_back({"gaming_ui09.png", 180, 19, row(18, 19, 10)});
    out.push_back({"gaming_ui10.png", 300, 14, {}});
    out.push_back({"gaming_ui11.png", 340, 50, {}});
    out.push_back({"bomb.png", 198, 101, row(99, 101, 2)});
    out.push_back({"bomb_score.png", 370, 50, row(37, 50, 10)});
    out.push_back({"shop_ic.png", 64, 64, {}});
    out.push_back({"warning.png", 400, 110, {}});
}

void addPlayerPictures(std::vector<PictureInfo>& out)
{
    out.push_back({"player01.png", 309, 128, row(103, 128, 3)});
    out.push_back({"player2.png", 309, 128, row(103, 128, 3)});
    out.push_back({"player02.png", 306, 270, grid(102, 135, 3, 2)});
    out.push_back({"p_laser.png", 132, 70, row(66, 70, 2)});
    out.push_back({"p_buttle05.png", 35, 70, {}});
    out.push_back({"p_buttle06.png", 356, 119, row(89, 119, 4)});
    // Five cells of a three by two layout, spelled out because grid would add a sixth at x = 348,
    // y = 153.
    out.push_back({"player_effect3.png", 522, 306,
                   {{0, 0, 174, 153}, {174, 0, 174, 153}, {348, 0, 174, 153},
                    {0, 153, 174, 153}, {174, 153, 174, 153}}});
    out.push_back({"shield01.png", 120, 72, {}});
    out.push_back({"shield02_1.png", 453, 304, grid(151, 152, 3, 2)});
    out.push_back({"shield02_2.png", 447, 149, row(149, 149, 3)});
    out.push_back({"shield03_1.png", 510, 300, grid(170, 150, 3, 2)});
}

void addEnemyPictures(std::vector<PictureInfo>& out)
{
    for (const EnemyShape& shape : kEnemyShapes) {
        for (int variant = 1; variant <= 3; ++variant) {
            std::vector<Cell> cells;
            // A single-frame picture keeps an empty cell list, the sign for being used whole.
            if (shape.frames > 1) {
                cells = row(shape.frameW, shape.frameH, shape.frames);
            }
            // The width covers the entire strip: type 2 is 5 * 72 = 360 wide, with cells starting
            // at 0, 72, 144, 216 and 288.
            out.push_back({numbered("enemy_s_0%d_%d.png", shape.type, variant),
                           shape.frameW * shape.frames, shape.frameH, cells});
        }
    }
    out.push_back({"enemy_s_08_1.png", 232, 160, {}});
    out.push_back({"enemy_s_08_2.png", 232, 160, {}});
    out.push_back({"enemy_s_08_3.png", 180, 150, {}});
    out.push_back({"enemy_s_08_4.png", 196, 150, {}});
    out.push_back({"enemy_s_08_5.png", 196, 150, {}});
    for (int i = 1; i <= 4; ++i) {
        out.push_back({numbered("boss02_%d.png", i), 420, 400, {}});
    }
    out.push_back({"boss_laser01.png", 210, 70, row(35, 70, 6)});
    std::vector<Cell> emitter = row(89, 119, 4);
    // A fifth cell that overlaps the first two, spanning x = 80 to 169. Cells need not be
    // disjoint, and being last it leaves the indices 0 to 3 alone.
    emitter.push_back({80, 0, 89, 119});
    out.push_back({"boss_laser02.png", 356, 119, emitter});
}

void addEffectPictures(std::vector<PictureInfo>& out)
{
    out.push_back({"bomb01.png", 120, 42, row(40, 42, 3)});
    out.push_back({"bomb02.png", 212, 267, grid(106, 89, 2, 3)});
    out.push_back({"bomb03.png", 378, 516, grid(189, 172, 2, 3)});
    for (int i = 1; i <= 4; ++i) {
        out.push_back({numbered("item0%d.png", i), 156, 32, row(26, 32, 6)});
    }
    std::vector<Cell> coin = row(42, 42, 8);
    // A ninth cell over the same area as the first, but 38 wide instead of 42. It is appended so
    // that the eight before it keep their indices.
    coin.push_back({0, 0, 38, 42});
    out.push_back({"item05.png", 336, 42, coin});
    out.push_back({"item06.png", 138, 175, grid(46, 35, 3, 5)});
    out.push_back({"item08.png", 156, 52, row(52, 52, 3)});
}

void addMenuPictures(std::vector<PictureInfo>& out)
{
    out.push_back({"ready_page1.jpg", 480, 800, {}});
    out.push_back({"ready_page2.jpg", 480, 800, {}});
    out.push_back({"main_newbg.jpg", 480, 800, {}});
    out.push_back({"main_button1.jpg", 240, 60, {}});
    out.push_back({"main_button2.jpg", 240, 60, {}});
    out.push_back({"main_button3.jpg", 240, 60, {}});
    out.push_back({"musicControl.png", 86, 100, grid(43, 50, 2, 2)});
    out.push_back({"menu_ui01.jpg", 480, 800, {}});
    out.push_back({"levelchoice_ui01.png", 480, 100, {}});
    out.push_back({"update_ui01.png", 56, 56, {}});
    out.push_back({"update_ui12.png", 56, 56, {}});
    // The cells do not tile this picture: the second ends at y = 136 and the third starts at 194.
    out.push_back({"ui_title.png", 189, 262,
                   {{0, 0, 189, 68}, {0, 68, 189, 68}, {0, 194, 189, 68}}});
    out.push_back({"levelchoice_ui02.png", 220, 56, {}});
    out.push_back({"levelchoice_ui03.png", 146, 234, column(146, 39, 6)});
    // The middle card is shown one and a half times as large.
    out.push_back({"levelchoice_ui04.png", 960, 161, row(160, 161, 6), 1.5});
    out.push_back({"levelchoice_ui06.png", 460, 320, {}});
    out.push_back({"loading_ui01.png", 320, 140, {}});
    out.push_back({"game_pause_ui01.png", 270, 120, column(270, 60, 2)});
    out.push_back({"game_pause_ui02.png", 296, 114, grid(148, 38, 2, 3)});
}

void addUpgradePictures(std::vector<PictureInfo>& out)
{
    out.push_back({"update_ui02.png", 460, 64, {}});
    out.push_back({"update_ui03.png", 119, 106, column(119, 53, 2)});
    out.push_back({"update_ui04.png", 146, 190, column(146, 38, 5)});
    out.push_back({"update_ui05.png", 335, 59, row(67, 59, 5)});
    out.push_back({"update_ui06.png", 110, 120, {}});
    out.push_back({"update_ui07.png", 80, 30, {}});
    out.push_back({"update_ui08.png", 242, 26, row(22, 26, 11)});
    out.push_back({"update_ui09.png", 143, 16, row(13, 16, 11)});
    out.push_back({"update_ui10.png", 460, 64, {}});
    out.push_back({"update_ui11.png", 380, 240, {}});
    out.push_back({"update_ui13.png", 186, 118, column(186, 59, 2)});
    out.push_back({"update_ui14.png", 82, 76, column(82, 38, 2)});
    out.push_back({"update_ui15.png", 116, 126, {}});
}

void addResultAndHelpPictures(std::vector<PictureInfo>& out)
{
    out.push_back({"win_lost_ui01.png", 440, 600, {}});
    out.push_back({"win_lost_ui02.png", 210, 120, column(210, 60, 2)});
    out.push_back({"win_lost_ui03.png", 150, 56, {}});
    out.push_back({"win_lost_ui04.png", 180, 64, {}});
    out.push_back({"win_lost_ui05.png", 180, 64, {}});
    out.push_back({"win_lost_ui06.png", 200, 28, row(20, 28, 10)});
    out.push_back({"win_lost_ui07.png", 110, 32, {}});
    out.push_back({"win_lost_ui08.png", 110, 32, {}});
    out.push_back({"win_lost_ui09.png", 128, 60, row(64, 60, 2)});
    out.push_back({"win_lost_ui10.png", 120, 50, {}});
    out.push_back({"help_ui01.png", 130, 130, {}});
    out.push_back({"help_ui02.png", 204, 110, row(102, 110, 2)});
    out.push_back({"help_ui03.png", 300, 90, {}});
    out.push_back({"help_ui04.png", 122, 114, column(122, 38, 3)});
    out.push_back({"help_ui05.png", 44, 22, row(22, 22, 2)});
    out.push_back({"help_ui06.png", 192, 46, row(48, 46, 4)});
}

// A frame before packing; its order in the list decides where packSheet puts it.
struct FrameSize {
    std::string name;
    int w;
    int h;
};

// Shelf packing in list order, with a gap so that filtering never bleeds one
// frame into its neighbour.
SheetInfo packSheet(std::string listFile, std::string texture, int width, int height,
                    const std::vector<FrameSize>& frames)
{
    // The gap is kept at the sheet's edges as well as between frames, so a frame may be at most
    // 124 wide on a sheet of 128.
    constexpr int kGap = 2;
    // The parameters are moved from here, so later code has to read sheet.texture and not texture.
    SheetInfo sheet{std::move(listFile), std::move(texture), width, height, {}};
    int x = kGap;
    int y = kGap;
    int shelfHeight = 0;
    for (const FrameSize& frame : frames) {
        // Starts a new shelf below the tallest frame of the current one. In the player sheet, x is
        // 122 after eight frames; the ninth, 22 wide, would need 146, so it goes to x = 2 and y =
        // 2 + 38 + 2 = 42.
        if (x + frame.w + kGap > width) {
            x = kGap;
            y += shelfHeight + kGap;
            shelfHeight = 0;
        }
        // Tested for every frame, not just at a new shelf, because a later frame on the same shelf
        // can be taller than the first.
        if (y + frame.h + kGap > height) {
            throw std::runtime_error("sprite sheet " + sheet.texture + " is too small");
        }
        sheet.frames.push_back({frame.name, {x, y, frame.w, frame.h}});
        x += frame.w + kGap;
        shelfHeight = std::max(shelfHeight, frame.h);
    }
    return sheet;
}

std::vector<FrameSize> playerBulletFrames()
{
    std::vector<FrameSize> frames;
    for (int level = 1; level <= 4; ++level) {
        // Frames grow with the level, from 10 by 26 at level 1 to 16 by 38 at level 4. The second
        // series is two pixels shorter at each level.
        frames.push_back({numbered("p_bullet1_%d.png", level), 8 + 2 * level, 22 + 4 * level});
    }
    for (int level = 1; level <= 4; ++level) {
        frames.push_back({numbered("p_bullet2_%d.png", level), 8 + 2 * level, 20 + 4 * level});
    }
    frames.push_back({"p_bullet4_1.png", 22, 56});
    frames.push_back({"p_bullet02.png", 12, 32});
    frames.push_back({"p_bullet02_1.png", 10, 22});
    return frames;
}

std::vector<FrameSize> enemyBulletFrames()
{
    struct Animated {
        int kind;
        int w;
        int h;
    };
    constexpr Animated kAnimated[] = {{1, 18, 18}, {2, 12, 24}, {3, 16, 16}, {4, 14, 22}, {5, 14, 14}};
    std::vector<FrameSize> frames;
    // Gives twenty names, "e_bullet1_1.png" to "e_bullet5_4.png", with one size for all four
    // frames of a kind.
    for (const Animated& a : kAnimated) {
        for (int frame = 1; frame <= 4; ++frame) {
            frames.push_back({numbered("e_bullet%d_%d.png", a.kind, frame), a.w, a.h});
        }
    }
    frames.push_back({"e_bullet6_1.png", 16, 26});
    frames.push_back({"e_bullet7.png", 20, 20});
    frames.push_back({"e_bullet8.png", 24, 24});
    frames.push_back({"e_bullet9.png", 14, 30});
    frames.push_back({"e_bullet10_1.png", 26, 26});
    return frames;
}

} // namespace

int PictureInfo::pixelsFor(int points) const
{
    // Rounds up so that a partial pixel is still covered: 161 points at 1.5 are 241.5 and give
    // 242. The small subtraction stops a product that floating-point error lifts just above a
    // whole number from gaining an extra pixel.
    return static_cast<int>(std::ceil(points * density - 1e-9));
}

std::vector<PictureInfo> pictures()
{
    std::vector<PictureInfo> out;
    addBattlePictures(out);
    addPlayerPictures(out);
    addEnemyPictures(out);
    addEffectPictures(out);
    addMenuPictures(out);
    addUpgradePictures(out);
    addResultAndHelpPictures(out);
    return out;
}

std::vector<SheetInfo> sheets()
{
    // Changing a frame size or the order of a list can shift every frame after it, so texture and
    // frame list must be generated together. A sheet that outgrows its 128 by 128 throws from
    // here, in whatever code asked for the list.
    return {packSheet("p_bullets.plist", "p_bullets.png", 128, 128, playerBulletFrames()),
            packSheet("e_bullets.plist", "e_bullets.png", 128, 128, enemyBulletFrames())};
}

std::vector<SoundInfo> sounds()
{
    // The flag is true for the two background tracks and false for the effects. The folder is part
    // of each name, so callers join it directly to the output folder.
    return {
        {"music/bg_menu.ogg", true},     {"music/bg_stage1.ogg", true},
        {"music/player_shoot.ogg", false}, {"music/laser.ogg", false},
        {"music/get_item.ogg", false},   {"music/enemy_bomb.ogg", false},
        {"music/button.ogg", false},     {"music/gamewin.ogg", false},
    };
}

std::vector<IconInfo> icons()
{
    std::vector<IconInfo> out;
    for (int size : {16, 32, 48, 64, 128, 256}) {
        // The size is passed twice to fill both halves of the folder name, as in "48x48".
        out.push_back({size, numbered("icons/hicolor/%dx%d/apps/cloudbreaker.png", size, size)});
    }
    return out;
}

} // namespace assetgen

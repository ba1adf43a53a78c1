/*
 * Builds hand-written lists of the pictures, sheet frames and sounds that generated assets are
 * compared with. Small helpers produce runs of equal rectangles, and a group of functions appends
 * entries to one vector handed in by reference, which neededPictures() creates and returns. The
 * helpers keep no state between calls, so the order of the calls decides nothing but the order of
 * the list. File names with a running number come from format(), the others are spelled out. An
 * empty cell list marks a picture for which no rectangles are given.
 */
#include "ExpectedAssets.hpp"

#include <cstdio>

namespace assets_test {
namespace {

// Fills a printf pattern with one or two numbers. A pattern with a single %d ignores b, since
// printf functions skip surplus arguments. Results longer than 63 characters would be cut off by
// the buffer, so patterns must stay short.
std::string format(const char* pattern, int a, int b = 0)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, pattern, a, b);
    return buffer;
}

// Lays count cells side by side from x = 0, with no gap between them. All share the same y, so a
// later strip of a picture can be described by passing its top edge. row(28, 27, 9) ends at x =
// 252, and a count of zero gives an empty list, which reads as a picture used whole.
std::vector<Cell> row(int w, int h, int count, int y = 0)
{
    std::vector<Cell> cells;
    for (int i = 0; i < count; ++i) {
        cells.push_back({i * w, y, w, h});
    }
    return cells;
}

// The vertical counterpart of row(): x stays 0 and each cell starts where the one above ends.
// column(146, 39, 6) has its last cell at y = 195.
std::vector<Cell> column(int w, int h, int count)
{
    std::vector<Cell> cells;
    for (int i = 0; i < count; ++i) {
        cells.push_back({0, i * h, w, h});
    }
    return cells;
}

// Cells run left to right, then top to bottom. grid(43, 50, 2, 2) gives the corners (0,0), (43,0),
// (0,50) and (43,50), in that order. The column count comes before the row count, so swapping them
// describes a different picture.
std::vector<Cell> grid(int w, int h, int cols, int rows)
{
    std::vector<Cell> cells;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            cells.push_back({c * w, r * h, w, h});
        }
    }
    return cells;
}

void battlePictures(std::vector<NeededPicture>& out)
{
    // Six levels give twelve entries, from bg1.jpg and text_stage01.png on. The zero in the second
    // pattern is literal, so a level 10 would produce text_stage010.png.
    for (int level = 1; level <= 6; ++level) {
        out.push_back({format("bg%d.jpg", level), {{0, 0, 480, 800}}});
        out.push_back({format("text_stage0%d.png", level), {}});
    }
    for (const char* file : {"gaming_ui01.png", "gaming_ui02.png", "gaming_ui03.png", "gaming_ui04.png",
                             "gaming_ui05.png", "gaming_ui06.png", "gaming_ui10.png", "gaming_ui11.png",
                             "shop_ic.png", "cang.png", "story1.png", "story2.png", "warning.png"}) {
        out.push_back({file, {}});
    }
    out.push_back({"bomb.png", {{0, 0, 99, 101}, {99, 0, 99, 101}}});
    out.push_back({"gaming_ui07.png", row(28, 27, 9)});
    out.push_back({"gaming_ui09.png", row(18, 19, 10)});
    out.push_back({"bomb_score.png", row(37, 50, 10)});
}

void playerPictures(std::vector<NeededPicture>& out)
{
    out.push_back({"player01.png", row(103, 128, 3)});
    out.push_back({"player2.png", row(103, 128, 3)});
    out.push_back({"player02.png", grid(102, 135, 3, 2)});
    out.push_back({"p_laser.png", {{0, 0, 66, 70}, {66, 0, 66, 70}}});
    out.push_back({"p_buttle05.png", {{0, 0, 35, 70}}});
    out.push_back({"p_buttle06.png", row(89, 119, 4)});
    // Three cells on the first row and two on the second. grid(174, 153, 3, 2) would not do here,
    // because it would add a sixth cell at (348, 153).
    out.push_back({"player_effect3.png",
                   {{0, 0, 174, 153}, {174, 0, 174, 153}, {348, 0, 174, 153}, {0, 153, 174, 153}, {174, 153, 174, 153}}});
    out.push_back({"shield01.png", {}});
    // A single cell away from the origin: 302 is two widths of 151 and 152 is one height, so the
    // picture must reach at least 453 by 304 pixels for the cut to fit.
    out.push_back({"shield02_1.png", {{302, 152, 151, 152}}});
    out.push_back({"shield02_2.png", {{298, 0, 149, 149}}});
    out.push_back({"shield03_1.png", {{340, 150, 170, 150}}});
}

void enemyPictures(std::vector<NeededPicture>& out)
{
    // Gives 21 names, enemy_s_01_1.png to enemy_s_07_3.png. Type 8 has five variants instead of
    // three and therefore gets its own loop.
    for (int type = 1; type <= 7; ++type) {
        for (int variant = 1; variant <= 3; ++variant) {
            out.push_back({format("enemy_s_0%d_%d.png", type, variant), {}});
        }
    }
    for (int i = 1; i <= 5; ++i) {
        out.push_back({format("enemy_s_08_%d.png", i), {}});
    }
    for (int i = 1; i <= 4; ++i) {
        out.push_back({format("boss02_%d.png", i), {}});
    }
    out.push_back({"boss_laser01.png", {{175, 0, 35, 70}}});
    // Four cells in a regular strip, then a fifth that starts at x = 80 and overlaps the first
    // two, which meet at x = 89. The extra rectangle does not follow the strip's spacing, so row()
    // cannot produce it.
    std::vector<Cell> emitter = row(89, 119, 4);
    emitter.push_back({80, 0, 89, 119});
    out.push_back({"boss_laser02.png", emitter});
}

void effectAndItemPictures(std::vector<NeededPicture>& out)
{
    out.push_back({"bomb01.png", row(40, 42, 3)});
    out.push_back({"bomb02.png", grid(106, 89, 2, 3)});
    out.push_back({"bomb03.png", grid(189, 172, 2, 3)});
    for (int i = 1; i <= 4; ++i) {
        out.push_back({format("item0%d.png", i), row(26, 32, 6)});
    }
    // Eight cells of 42 pixels, plus a narrower one of 38 that shares its corner with the first.
    // Both sizes are kept because they are separate cuts of the same picture.
    std::vector<Cell> coin = row(42, 42, 8);
    coin.push_back({0, 0, 38, 42});
    out.push_back({"item05.png", coin});
    // Rows at y = 0, 35, 70, 105 and 140: the kinds 5 to 9 and their animations.
    std::vector<Cell> abilities;
    // Each pass appends three cells, so the list holds fifteen, ordered row by row; the last one
    // is at (92, 140).
    for (int r = 0; r < 5; ++r) {
        std::vector<Cell> cells = row(46, 35, 3, 35 * r);
        abilities.insert(abilities.end(), cells.begin(), cells.end());
    }
    out.push_back({"item06.png", abilities});
    out.push_back({"item08.png", row(52, 52, 3)});
}

void menuPictures(std::vector<NeededPicture>& out)
{
    for (const char* file : {"ready_page1.jpg", "ready_page2.jpg", "main_newbg.jpg", "menu_ui01.jpg"}) {
        out.push_back({file, {{0, 0, 480, 800}}});
    }
    for (const char* file : {"main_button1.jpg", "main_button2.jpg", "main_button3.jpg", "levelchoice_ui01.png",
                             "update_ui01.png", "update_ui12.png", "levelchoice_ui02.png", "levelchoice_ui06.png",
                             "loading_ui01.png"}) {
        out.push_back({file, {}});
    }
    out.push_back({"musicControl.png", grid(43, 50, 2, 2)});
    // The third cell starts at y = 194, not at 136 where the second ends, so column() would
    // describe it wrongly.
    out.push_back({"ui_title.png", {{0, 0, 189, 68}, {0, 68, 189, 68}, {0, 194, 189, 68}}});
    out.push_back({"levelchoice_ui03.png", column(146, 39, 6)});
    out.push_back({"levelchoice_ui04.png", row(160, 161, 6)});
    out.push_back({"game_pause_ui01.png", column(270, 60, 2)});
    out.push_back({"game_pause_ui02.png", grid(148, 38, 2, 3)});
}

void upgradePictures(std::vector<NeededPicture>& out)
{
    for (const char* file : {"update_ui02.png", "update_ui06.png", "update_ui07.png", "update_ui10.png",
                             "update_ui11.png", "update_ui15.png"}) {
        out.push_back({file, {}});
    }
    out.push_back({"update_ui03.png", column(119, 53, 2)});
    out.push_back({"update_ui04.png", column(146, 38, 5)});
    out.push_back({"update_ui05.png", row(67, 59, 5)});
    out.push_back({"update_ui08.png", row(22, 26, 11)});
    out.push_back({"update_ui09.png", row(13, 16, 11)});
    // Here and in the next entry, just the second cell of a vertical pair is listed: its y equals
    // its own height.
    out.push_back({"update_ui13.png", {{0, 59, 186, 59}}});
    out.push_back({"update_ui14.png", {{0, 38, 82, 38}}});
}

void resultAndHelpPictures(std::vector<NeededPicture>& out)
{
    for (const char* file : {"win_lost_ui01.png", "win_lost_ui03.png", "win_lost_ui04.png", "win_lost_ui05.png",
                             "win_lost_ui07.png", "win_lost_ui08.png", "win_lost_ui10.png", "help_ui01.png",
                             "help_ui03.png"}) {
        out.push_back({file, {}});
    }
    out.push_back({"win_lost_ui02.png", {{0, 60, 210, 60}}});
    out.push_back({"win_lost_ui06.png", row(20, 28, 10)});
    out.push_back({"win_lost_ui09.png", row(64, 60, 2)});
    out.push_back({"help_ui02.png", row(102, 110, 2)});
    out.push_back({"help_ui04.png", column(122, 38, 3)});
    out.push_back({"help_ui05.png", row(22, 22, 2)});
    out.push_back({"help_ui06.png", row(48, 46, 4)});
}

} // namespace

// Each group function appends and never clears, so a new group needs just one more call here.
// Nothing removes duplicates: a file named in two groups would appear twice.
std::vector<NeededPicture> neededPictures()
{
    std::vector<NeededPicture> out;
    battlePictures(out);
    playerPictures(out);
    enemyPictures(out);
    effectAndItemPictures(out);
    menuPictures(out);
    upgradePictures(out);
    resultAndHelpPictures(out);
    return out;
}

std::vector<NeededSheet> neededSheets()
{
    // The player's sheet ends up with eleven frames: eight from the loops, p_bullet1_1.png to
    // p_bullet2_4.png, and three whose names do not fit that pattern.
    NeededSheet player{"p_bullets.plist", "p_bullets.png", {}};
    for (int a = 1; a <= 2; ++a) {
        for (int b = 1; b <= 4; ++b) {
            player.frames.push_back(format("p_bullet%d_%d.png", a, b));
        }
    }
    for (const char* name : {"p_bullet4_1.png", "p_bullet02.png", "p_bullet02_1.png"}) {
        player.frames.push_back(name);
    }
    NeededSheet enemy{"e_bullets.plist", "e_bullets.png", {}};
    // Twenty names from the loops and five irregular ones make 25 frames. Kinds 6 and 10 are
    // listed with variant 1 alone, and kinds 7 to 9 carry no variant number.
    for (int a = 1; a <= 5; ++a) {
        for (int b = 1; b <= 4; ++b) {
            enemy.frames.push_back(format("e_bullet%d_%d.png", a, b));
        }
    }
    for (const char* name : {"e_bullet6_1.png", "e_bullet7.png", "e_bullet8.png", "e_bullet9.png", "e_bullet10_1.png"}) {
        enemy.frames.push_back(name);
    }
    return {player, enemy};
}

std::vector<NeededSound> neededSounds()
{
    // The flag separates the two background tracks, marked true, from the six short effects.
    return {{"music/bg_menu.ogg", true},       {"music/bg_stage1.ogg", true}, {"music/player_shoot.ogg", false},
            {"music/laser.ogg", false},        {"music/get_item.ogg", false}, {"music/enemy_bomb.ogg", false},
            {"music/button.ogg", false},       {"music/gamewin.ogg", false}};
}

// Nine names, enemy_s_02_1.png to enemy_s_04_3.png. enemyPictures() lists the same files with no
// cells, so the split into five is recorded here and not there; a change to these types has to be
// made in both places.
std::vector<std::string> fiveFrameStrips()
{
    std::vector<std::string> out;
    for (int type = 2; type <= 4; ++type) {
        for (int variant = 1; variant <= 3; ++variant) {
            out.push_back(format("enemy_s_0%d_%d.png", type, variant));
        }
    }
    return out;
}

} // namespace assets_test

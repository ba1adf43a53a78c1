/*
 * Builds the full list of the game's pictures and answers two lookups, one by file name and one by
 * enemy type and level. Each add function appends one group to a vector passed in by reference,
 * and allPictures() runs them in a fixed order; pictureNamed() then searches that list. Ordinary
 * enemies come from the table kEnemyLooks, which feeds both the list and enemyPicture(), so a
 * level can only show an enemy picture that is also listed. No state is kept between calls: each
 * one builds its result afresh from constants.
 */
#include "catalogue/Pictures.hpp"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace catalogue {
namespace {

// What each ordinary enemy type looks like: one frame size, the frames of a
// strip, and the pictures the levels take turns with.
struct EnemyLooks {
    // Size in points of one frame, not of the whole strip: five frames of 72 x 72 make a picture
    // 360 x 72.
    int frameWidth;
    int frameHeight;
    int frames;
    // How many entries of files are set. The rest stay null, so an index must be below this count.
    int fileCount;
    const char* files[3];

    Picture picture(int i) const
    {
        const char* file = files[i];
        // A strip gets one cell per frame and its size from their reach; a single frame becomes a
        // picture used whole, with no cells.
        if (frames > 1)
            return {file, row(frameWidth, frameHeight, frames)};
        return {file, frameWidth, frameHeight};
    }
};

// Types 0 to 7 show three looks in turn; the bomber (8) and the raider (9)
// one in odd levels and another in even ones, the fortress (10) always the
// same.
constexpr EnemyLooks kEnemyLooks[] = {
    {48, 48, 1, 3, {"enemy_s_00_1.png", "enemy_s_00_2.png", "enemy_s_00_3.png"}},
    {64, 64, 1, 3, {"enemy_s_01_1.png", "enemy_s_01_2.png", "enemy_s_01_3.png"}},
    {72, 72, kEnemyStripFrames, 3, {"enemy_s_02_1.png", "enemy_s_02_2.png", "enemy_s_02_3.png"}},
    {80, 80, kEnemyStripFrames, 3, {"enemy_s_03_1.png", "enemy_s_03_2.png", "enemy_s_03_3.png"}},
    {88, 88, kEnemyStripFrames, 3, {"enemy_s_04_1.png", "enemy_s_04_2.png", "enemy_s_04_3.png"}},
    {96, 90, 1, 3, {"enemy_s_05_1.png", "enemy_s_05_2.png", "enemy_s_05_3.png"}},
    {72, 84, 1, 3, {"enemy_s_06_1.png", "enemy_s_06_2.png", "enemy_s_06_3.png"}},
    {104, 96, 1, 3, {"enemy_s_07_1.png", "enemy_s_07_2.png", "enemy_s_07_3.png"}},
    {232, 160, 1, 2, {"enemy_s_08_1.png", "enemy_s_08_2.png"}},
    {196, 150, 1, 2, {"enemy_s_08_5.png", "enemy_s_08_4.png"}},
    {180, 150, 1, 1, {"enemy_s_08_3.png"}},
};

// The entries written out with a width and height are used whole. Pictures cut into cells come
// from the header's constants, so their size always follows from their cells.
void addBattlePictures(std::vector<Picture>& out)
{
    const char* backgrounds[] = {"bg1.jpg", "bg2.jpg", "bg3.jpg", "bg4.jpg", "bg5.jpg", "bg6.jpg"};
    const char* banners[] = {"text_stage01.png", "text_stage02.png", "text_stage03.png",
                             "text_stage04.png", "text_stage05.png", "text_stage06.png"};
    // Both arrays are read with the same index, so another level needs an entry in each as well as
    // a higher bound.
    for (int level = 0; level < 6; ++level) {
        // 480 + 2 * 30 = 540 points wide, which leaves 30 spare on each side when the field
        // shifts.
        out.push_back({backgrounds[level], 480 + 2 * kFieldShiftLimit, 800});
        out.push_back({banners[level], 420, 130});
    }
    out.push_back({"story1.png", 440, 240});
    out.push_back({"story2.png", 440, 240});
    out.push_back({"cang.png", 480, 180});
    out.push_back({"gaming_ui01.png", 390, 44});
    out.push_back({"gaming_ui02.png", 7, 16});
    out.push_back({"gaming_ui03.png", 7, 16});
    out.push_back({"gaming_ui04.png", 72, 72});
    out.push_back({"gaming_ui05.png", 44, 44});
    out.push_back(kTransformButton);
    out.push_back(kGaugeLights);
    out.push_back(kSmallDigits);
    out.push_back({"gaming_ui10.png", 300, 14});
    out.push_back({"gaming_ui11.png", 340, 50});
    out.push_back(kBombButton);
    out.push_back(kBombDigits);
    out.push_back({"shop_ic.png", 64, 64});
    out.push_back({"warning.png", 400, 110});
}

void addPlayerPictures(std::vector<Picture>& out)
{
    for (const Picture& picture : {kPlayerPlane, kTransformedPlane, kTransformation, kBeamPieces, kBeamCore, kBeamHeads,
                                   kPickupFlash, kShieldLevel0, kShieldLevel1, kShieldLevel2, kShieldLevel3})
        out.push_back(picture);
}

void addEnemyPictures(std::vector<Picture>& out)
{
    // By file name, as a contact sheet lists them.
    std::vector<Picture> enemies;
    for (const EnemyLooks& looks : kEnemyLooks)
        for (int i = 0; i < looks.fileCount; ++i)
            enemies.push_back(looks.picture(i));
    // Sorted in a vector of their own, so that the pictures already in out keep their places. The
    // comparison goes through string_view because comparing the bare pointers would order
    // addresses, not names. By name, the fortress's enemy_s_08_3.png lands between the bomber's
    // two and the raider's two.
    std::sort(enemies.begin(), enemies.end(),
              [](const Picture& a, const Picture& b) { return std::string_view(a.file) < std::string_view(b.file); });
    out.insert(out.end(), enemies.begin(), enemies.end());
    for (const Picture& body : kBossBodies)
        out.push_back(body);
    out.push_back(kBossBeams);
    out.push_back(kBossEmitters);
}

void addEffectPictures(std::vector<Picture>& out)
{
    out.push_back(kBulletBlast);
    out.push_back(kSmallBlast);
    out.push_back(kBigBlast);
    for (const Picture& gem : kGems)
        out.push_back(gem);
    // The ninth cell, the icon, lies over the first coin, so the picture stays 8 * 42 = 336 points
    // wide.
    out.push_back(kCoins);
    out.push_back(kAbilities);
    out.push_back(kWeaponBadges);
}

void addMenuPictures(std::vector<Picture>& out)
{
    out.push_back({"ready_page1.jpg", 480, 800});
    out.push_back({"ready_page2.jpg", 480, 800});
    out.push_back({"main_newbg.jpg", 480, 800});
    out.push_back({"main_button1.jpg", 240, 60});
    out.push_back({"main_button2.jpg", 240, 60});
    out.push_back({"main_button3.jpg", 240, 60});
    out.push_back(kSoundSwitches);
    out.push_back({"menu_ui01.jpg", 480, 800});
    out.push_back({"levelchoice_ui01.png", 480, 100});
    out.push_back({"update_ui01.png", 56, 56});
    out.push_back({"update_ui12.png", 56, 56});
    // The size is the furthest reach of the cells, not their sum: the last title starts at 194, so
    // the height is 194 + 68 = 262 although nothing is cut between 136 and 194.
    out.push_back(kScreenTitles);
    out.push_back({"levelchoice_ui02.png", 220, 56});
    out.push_back(kLevelNames);
    // 960 x 161 points at density 1.5, hence 1440 x 242 pixels.
    out.push_back(kLevelCards);
    out.push_back({"levelchoice_ui06.png", 460, 320});
    out.push_back({"loading_ui01.png", 320, 140});
    out.push_back(kPauseButtons);
    out.push_back(kPauseCaptions);
    out.push_back(kFocusFrame);
    out.push_back(kKeyCard);
}

void addUpgradePictures(std::vector<Picture>& out)
{
    out.push_back({"update_ui02.png", 460, 64});
    out.push_back(kUpgradeButtons);
    out.push_back(kAttributeNames);
    out.push_back(kAttributeIcons);
    out.push_back({"update_ui06.png", 110, 120});
    out.push_back({"update_ui07.png", 80, 30});
    // Eleven cells, not ten: 11 * 22 = 242 points wide, including the empty last one.
    out.push_back(kGoldDigits);
    out.push_back(kLevelDigits);
    out.push_back({"update_ui10.png", 460, 64});
    out.push_back({"update_ui11.png", 380, 240});
    out.push_back(kNoticeButtons);
    out.push_back(kNoticeCaptions);
    out.push_back({"update_ui15.png", 116, 126});
}

void addResultAndHelpPictures(std::vector<Picture>& out)
{
    out.push_back({"win_lost_ui01.png", 440, 600});
    out.push_back(kResultTitles);
    out.push_back({"win_lost_ui03.png", 150, 56});
    out.push_back({"win_lost_ui04.png", 180, 64});
    out.push_back({"win_lost_ui05.png", 180, 64});
    out.push_back(kResultDigits);
    out.push_back({"win_lost_ui07.png", 110, 32});
    out.push_back({"win_lost_ui08.png", 110, 32});
    out.push_back(kStars);
    out.push_back({"win_lost_ui10.png", 120, 50});
    out.push_back(kFigureBacking);
    out.push_back({"help_ui01.png", 130, 130});
    out.push_back(kFingers);
    out.push_back({"help_ui03.png", 300, 90});
    out.push_back(kHelpCaptions);
    out.push_back(kPageDots);
    out.push_back(kArrows);
}

} // namespace

std::optional<Picture> enemyPicture(int type, int level)
{
    // The table's index is the enemy type, so its rows must stay in type order.
    if (type < 0 || std::size_t(type) >= std::size(kEnemyLooks))
        return std::nullopt;
    const EnemyLooks& looks = kEnemyLooks[type];
    // Kept in range for a level below 1, which no battle plays.
    const int turn = ((level - 1) % looks.fileCount + looks.fileCount) % looks.fileCount;
    // With three files, level 5 gives 4 % 3 = 1, the second picture. Level 0 gives -1 % 3 = -1 in
    // C++, which adding 3 turns into 2, the last one.
    return looks.picture(turn);
}

int Picture::pixelsFor(int points) const
{
    // Rounds up so that a fraction of a pixel is still covered: 161 * 1.5 = 241.5 becomes 242. The
    // tiny subtraction keeps a product that rounding error left just above a whole number from
    // gaining an extra pixel.
    return static_cast<int>(std::ceil(points * density - 1e-9));
}

std::vector<Picture> allPictures()
{
    std::vector<Picture> out;
    addBattlePictures(out);
    addPlayerPictures(out);
    addEnemyPictures(out);
    addEffectPictures(out);
    addMenuPictures(out);
    addUpgradePictures(out);
    addResultAndHelpPictures(out);
    return out;
}

std::optional<Picture> pictureNamed(std::string_view file)
{
    // Builds the whole list for each call and compares names exactly, case included. The result is
    // a copy, and its file pointer refers to a string literal, so it outlives the temporary list.
    for (const Picture& picture : allPictures())
        if (file == picture.file)
            return picture;
    return std::nullopt;
}

} // namespace catalogue

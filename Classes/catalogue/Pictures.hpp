// Every picture the game loads by file name: its size in points and the
// cells the game cuts from it. The game cuts its cells from here, the asset
// generator draws each picture to this size and these cells, and the asset
// tests check the written files against it. Plain data over the standard
// library.
#pragma once

#include "catalogue/Cells.hpp"

#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

namespace catalogue {

struct Picture {
    const char* file = "";
    // In points.
    int width = 0;
    int height = 0;
    // The rectangles the game cuts from the picture; empty when it is used
    // whole.
    Cells cells;
    // A picture the game shows enlarged is drawn finer, with this many
    // pixels a point, so that it stays sharp at the size it is shown; the
    // file says so in its PNG text entry "pixels per point".
    double density = 1;

    // A picture used whole.
    constexpr Picture(const char* name, int pointsWide, int pointsHigh)
        : file(name), width(pointsWide), height(pointsHigh)
    {}
    // A picture cut into cells, just as large as they reach.
    constexpr Picture(const char* name, Cells cut, double pixelsPerPoint = 1)
        : file(name), cells(cut), density(pixelsPerPoint)
    {
        for (const Cell& cell : cells) {
            width = std::max(width, cell.x + cell.w);
            height = std::max(height, cell.y + cell.h);
        }
    }

    constexpr const Cell& cell(std::size_t i) const { return cells[i]; }

    int pixelWidth() const { return pixelsFor(width); }
    int pixelHeight() const { return pixelsFor(height); }
    // Whole pixels that cover the points.
    int pixelsFor(int points) const;
};

// The battle's field shifts against the finger by at most this much either
// way, so its backgrounds are wider than the screen by as much on each side.
inline constexpr int kFieldShiftLimit = 30;

// The battle's status display.
inline constexpr Picture kTransformButton{"gaming_ui06.png", 120, 120};
inline constexpr Picture kGaugeLights{"gaming_ui07.png", row(28, 27, 9)};
inline constexpr Picture kSmallDigits{"gaming_ui09.png", row(18, 19, 10)};
// With no bombs left, and with bombs.
inline constexpr Picture kBombButton{"bomb.png", row(99, 101, 2)};
inline constexpr Picture kBombDigits{"bomb_score.png", row(37, 50, 10)};

// The player's plane: the plane and its transformed form each bank left,
// fly level and bank right.
inline constexpr Picture kPlayerPlane{"player01.png", row(103, 128, 3)};
inline constexpr Picture kTransformedPlane{"player2.png", row(103, 128, 3)};
inline constexpr Picture kTransformation{"player02.png", grid(102, 135, 3, 6)};
inline constexpr Picture kBeamPieces{"p_laser.png", row(66, 70, 2)};
inline constexpr Picture kBeamCore{"p_buttle05.png", row(35, 70, 1)};
inline constexpr Picture kBeamHeads{"p_buttle06.png", row(89, 119, 4)};
inline constexpr Picture kPickupFlash{"player_effect3.png", grid(174, 153, 3, 5)};
// The shields of upgrade levels 0 to 3; the plane shows the last cell of a
// cut one.
inline constexpr Picture kShieldLevel0{"shield01.png", 120, 72};
inline constexpr Picture kShieldLevel1{"shield02_1.png", grid(151, 152, 3, 6)};
inline constexpr Picture kShieldLevel2{"shield02_2.png", row(149, 149, 3)};
inline constexpr Picture kShieldLevel3{"shield03_1.png", grid(170, 150, 3, 6)};

// Ordinary enemies of types 2 to 4 are strips of this many frames.
inline constexpr int kEnemyStripFrames = 5;

// The picture a plane of an ordinary enemy type (0 to 10) shows in a level
// (1-based): the levels take turns with the type's pictures, level n
// showing the ((n - 1) mod count)-th. A strip's frames are its cells.
// Nothing for a type that has no pictures.
std::optional<Picture> enemyPicture(int type, int level);

// The boss's bodies: entering, then fighting in its phases 1, 3 and 2.
inline constexpr Picture kBossBodies[] = {
    {"boss02_1.png", 420, 400}, {"boss02_2.png", 420, 400}, {"boss02_3.png", 420, 400}, {"boss02_4.png", 420, 400}};
// The boss's beams: six segments, the game uses the last one.
inline constexpr Picture kBossBeams{"boss_laser01.png", row(35, 70, 6)};
// The emitters' four animation cells, then the rectangle straddling the
// first two that they start on.
inline constexpr Picture kBossEmitters{"boss_laser02.png", row(89, 119, 4).with({80, 0, 89, 119})};

// Explosions and items.
inline constexpr Picture kBulletBlast{"bomb01.png", row(40, 42, 3)};
inline constexpr Picture kSmallBlast{"bomb02.png", grid(106, 89, 2, 6)};
inline constexpr Picture kBigBlast{"bomb03.png", grid(189, 172, 2, 6)};
// Green, red, blue and yellow.
inline constexpr Picture kGems[] = {
    {"item01.png", row(26, 32, 6)},
    {"item02.png", row(26, 32, 6)},
    {"item03.png", row(26, 32, 6)},
    {"item04.png", row(26, 32, 6)},
};
// Eight coin frames, then the status display's gold icon.
inline constexpr Picture kCoins{"item05.png", row(42, 42, 8).with({0, 0, 38, 42})};
inline constexpr std::size_t kGoldIconCell = 8;
// One row of frames for each of the item kinds 5 to 9.
inline constexpr int kAbilityRow = 3;
inline constexpr Picture kAbilities{"item06.png", grid(46, 35, kAbilityRow, 5 * kAbilityRow)};
inline constexpr Picture kWeaponBadges{"item08.png", row(52, 52, 3)};

// Menus and screens.
// The sound switch on and off, above the music switch on and off.
inline constexpr Picture kSoundSwitches{"musicControl.png", grid(43, 50, 2, 4)};
// The titles of the level select, the upgrade screen and the help pages.
inline constexpr Picture kScreenTitles{"ui_title.png", {{0, 0, 189, 68}, {0, 68, 189, 68}, {0, 194, 189, 68}}};
inline constexpr Picture kLevelNames{"levelchoice_ui03.png", column(146, 39, 6)};
// The middle card is shown one and a half times as large.
inline constexpr Picture kLevelCards{"levelchoice_ui04.png", row(160, 161, 6), 1.5};
// Pressed above released.
inline constexpr Picture kPauseButtons{"game_pause_ui01.png", column(270, 60, 2)};
// Released and pressed for each of the three buttons.
inline constexpr Picture kPauseCaptions{"game_pause_ui02.png", grid(148, 38, 2, 6)};

// The frame round the choice that the keys or the pad moved to: corners and
// edges three by three, the middle cell empty, so that it fits any size.
inline constexpr Picture kFocusFrame{"focus_frame.png", grid(16, 16, 3, 9)};
inline constexpr std::size_t kFocusFrameMiddle = 4;
// The card of the keys and the pad's buttons.
inline constexpr Picture kKeyCard{"keys_card.png", 440, 640};

// The upgrade screen.
// Buy, above the highest level reached.
inline constexpr Picture kUpgradeButtons{"update_ui03.png", column(119, 53, 2)};
inline constexpr Picture kAttributeNames{"update_ui04.png", column(146, 38, 5)};
inline constexpr Picture kAttributeIcons{"update_ui05.png", row(67, 59, 5)};
// Eleven cells each: ten digits, then a slash in the level digits' strip
// and nothing in the gold digits'.
inline constexpr std::size_t kDigitSlashCell = 10;
inline constexpr Picture kGoldDigits{"update_ui08.png", row(22, 26, kDigitSlashCell + 1)};
inline constexpr Picture kLevelDigits{"update_ui09.png", row(13, 16, kDigitSlashCell + 1)};
inline constexpr Picture kNoticeButtons{"update_ui13.png", column(186, 59, 2)};
inline constexpr Picture kNoticeCaptions{"update_ui14.png", column(82, 38, 2)};

// The results overlay and the help pages.
// Lost above won.
inline constexpr Picture kResultTitles{"win_lost_ui02.png", column(210, 60, 2)};
inline constexpr Picture kResultDigits{"win_lost_ui06.png", row(20, 28, 10)};
// Unearned and earned.
inline constexpr Picture kStars{"win_lost_ui09.png", row(64, 60, 2)};
// The opaque band under the score and under the gold, as wide as the
// panel's bands: the panel is shown half transparent.
inline constexpr Picture kFigureBacking{"win_lost_ui11.png", 360, 48};
// Released and pressed.
inline constexpr Picture kFingers{"help_ui02.png", row(102, 110, 2)};
inline constexpr Picture kHelpCaptions{"help_ui04.png", column(122, 38, 3)};
// The page shown and the others.
inline constexpr Picture kPageDots{"help_ui05.png", row(22, 22, 2)};
inline constexpr Picture kArrows{"help_ui06.png", row(48, 46, 4)};

// Every picture, each once (the sprite sheets' textures are in Sheets.hpp).
std::vector<Picture> allPictures();

// The picture of that file; nothing when the catalogue has none.
std::optional<Picture> pictureNamed(std::string_view file);

} // namespace catalogue

// The facts of every enemy type and of every movement and firing mode of a
// level record, as plain data: a type's pictures, hit boxes and what it
// leaves when shot down, whether it is the boss; a mode's path or free
// flight and its volley. The enemy planes, the wave director and the level
// checker all read them here, so none of them keeps a copy that could drift.
#pragma once

#include "catalogue/Pictures.hpp"

#include "engine/Geometry.hpp"

#include <climits>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

// The record type that makes the boss instead of an ordinary enemy.
constexpr std::int32_t kBossType = 20;
// The type or mode field of the plain row that stands for every type or
// mode the tables do not list.
constexpr std::int32_t kUnlisted = INT32_MIN;

// One extra hit box of a large plane, from the plane's position to the box's
// bottom-left corner: from its middle, or with fromLeftEdge from its
// picture's left edge.
struct PartBox {
    float dx;
    float dy;
    float width;
    float height;
    bool fromLeftEdge = false;
};
// No type has more.
constexpr std::size_t kMostParts = 4;

// What a shot-down plane leaves.
enum class EnemyDrop {
    // No explosion and no item.
    Nothing,
    // An explosion and one item: a gem, or a bonus item from the last plane
    // of its group.
    OneItem,
    // An explosion and gold, a repair item and a shield item.
    ThreeItems,
};

struct EnemyType {
    std::int32_t type = 0;
    // Width of the main hit box, centred on the plane; 0: the frame's width.
    float bodyWidth = 0;
    std::span<const PartBox> parts{};
    EnemyDrop drop = EnemyDrop::Nothing;
    // The boss draws, flies and falls by its own rules; of its row only this
    // counts.
    bool isBoss = false;
};

// Every type the level file may name, in type order.
std::span<const EnemyType> enemyTypes();
// The row of a type. A type the table does not list gets a plain row:
// numbered pictures (which no file has), one box, and nothing left behind,
// or for a type above the listed ones the large planes' three items; its
// type field is kUnlisted.
const EnemyType& enemyType(std::int32_t type);
// Whether the table lists the type.
bool isListedType(std::int32_t type);
bool isBossType(std::int32_t type);

// A strip picture's frames, side by side.
constexpr int kStripFrames = catalogue::kEnemyStripFrames;

// The picture file of a type in a level (1-based), as the catalogue gives
// it, and whether it is a strip of frames of which the plane shows one at a
// time. A type without pictures there is given its numbered names
// "enemy_s_0<type>_<v>.png", v = 1, 2, 3 in turn, which no file has.
struct EnemyPicture {
    std::string file;
    bool isStrip = false;
};
EnemyPicture enemyPicture(std::int32_t type, int level);
// Every picture the type shows in the levels 1 to levels, each once, in
// the order the levels show them.
std::vector<EnemyPicture> enemyPictures(std::int32_t type, int levels);

// One move of a scripted path; a move by (0, 0) is a hold.
struct PathLeg {
    float seconds;
    engine::Vec2 move;
};

// The two turning steps of free flight: mode 2 turns its movement along
// (cos, sin) of the turn angle (changeRotationSpeed), the others along
// (sin, cos) (changeRotateSpeed).
enum class Turning { Rotation, Rotate };

// The bullet pattern of a mode's volley.
enum class Volley {
    // Nothing is fired; the volleys are still counted.
    None,
    // One bullet from the nose, aimed at the player's plane.
    AimedFromNose,
    // One bullet from the nose, straight down.
    DownFromNose,
    // One bullet from the middle, aimed.
    Aimed,
    // The bomber's fourteen and the raider's sixteen bullets.
    Bomber,
    Raider,
    // An aimed pair every second volley, then a fan of six (FanKinds).
    Fan,
};

// The bullet kinds of a fan volley: the aimed pair on even volleys (with
// leftOnOdd its left bullet alone on odd ones), then the fan, of
// everyFourth's kind on every fourth volley.
struct FanKinds {
    int pair = 0;
    bool leftOnOdd = false;
    int fan = 0;
    int everyFourth = 0;
};

struct EnemyMode {
    std::int32_t mode = 0;
    // A scripted path moves the plane by itself; none: free flight by its
    // speed.
    std::span<const PathLeg> path{};
    Turning turning = Turning::Rotate;
    // Drifts in from a side: a tilted picture, the x speed damped every
    // frame.
    bool drifts = false;
    Volley volley = Volley::None;
    FanKinds fan{};

    bool firesVolleys() const { return volley != Volley::None; }
};

// Every mode the table lists, in mode order from 0.
std::span<const EnemyMode> enemyModes();
// The row of a mode. Any mode the table does not list (13 and above, and
// below 0) gets the plain row, mode field kUnlisted: it flies freely and
// fires nothing.
const EnemyMode& enemyMode(std::int32_t mode);

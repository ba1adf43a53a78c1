/*
 * Holds the tables of enemy types and flight modes and answers look-ups in them. Modes are read by
 * index; types are tried at their index first and then searched for. A number without a row gets a
 * plain default row, so callers of enemyType and enemyMode never have to test for null.
 * Compile-time checks guard what these look-ups and EnemyPlane's fixed array rely on. Pictures
 * come from the catalogue, or else from a file name built out of type and level.
 */
#include "battle/EnemyTypes.hpp"

#include <algorithm>

namespace {

// The engines, then the wing tips.
constexpr PartBox kBomberParts[] = {{-65, -20, 35, 80}, {30, -20, 35, 80}, {-110, 10, 45, 40}, {65, 10, 45, 40}};
// Boxes are given as left, bottom, width and height from the plane's position: the first covers x
// from -50 to -30, and the second mirrors it from 30 to 50.
constexpr PartBox kRaiderParts[] = {{-50, -15, 20, 80}, {30, -15, 20, 80}, {-93, 20, 43, 40}, {50, 20, 43, 40}};
// The two side turrets.
constexpr PartBox kFortressParts[] = {{0, -18, 45, 45, true}, {43, -18, 45, 45}};

// A new ordinary type belongs before the boss row, at the index equal to its number; the check on
// the last ordinary type below also indexes the table that way.
constexpr EnemyType kTypes[] = {
    {.type = 0, .drop = EnemyDrop::Nothing},
    {.type = 1, .drop = EnemyDrop::OneItem},
    {.type = 2, .drop = EnemyDrop::OneItem},
    {.type = 3, .drop = EnemyDrop::OneItem},
    {.type = 4, .drop = EnemyDrop::OneItem},
    {.type = 5, .drop = EnemyDrop::OneItem},
    {.type = 6, .drop = EnemyDrop::OneItem},
    {.type = 7, .drop = EnemyDrop::OneItem},
    {.type = 8, .bodyWidth = 60, .parts = kBomberParts, .drop = EnemyDrop::ThreeItems},
    {.type = 9, .bodyWidth = 60, .parts = kRaiderParts, .drop = EnemyDrop::ThreeItems},
    {.type = 10, .bodyWidth = 86, .parts = kFortressParts, .drop = EnemyDrop::ThreeItems},
    {.type = kBossType, .isBoss = true},
};

// updateRect writes one entry of partRects for each part without a bounds check, so a row with too
// many parts has to fail the build.
constexpr bool partsFit()
{
    for (const EnemyType& row : kTypes)
        if (row.parts.size() > kMostParts)
            return false;
    return true;
}
static_assert(partsFit());

constexpr std::int32_t lastOrdinaryType()
{
    // The boss is skipped so that its number does not move the limit above which enemyType treats
    // unknown types as large. With these rows the result is 10.
    std::int32_t last = 0;
    for (const EnemyType& row : kTypes)
        if (!row.isBoss)
            last = std::max(last, row.type);
    return last;
}
constexpr std::int32_t kLastOrdinaryType = lastOrdinaryType();
static_assert(kTypes[kLastOrdinaryType].drop == EnemyDrop::ThreeItems, "the last ordinary type is a large plane");

constexpr int kNumberedVariants = 3;

// A leg is a time and a relative move, and a move of (0, 0) is a pause. Paths run once and nothing
// else moves the plane, so the last leg has to carry it out of its field: here 2000 down in 2
// seconds.
constexpr PathLeg kDropHoldDive[] = {{2, {0, -150}}, {2, {0, 0}}, {2, {0, -2000}}};
constexpr PathLeg kBomberSweep[] = {{4, {300, 150}}, {3, {0, 0}}, {6, {300, 50}}, {3, {0, 0}},
                                    {6, {-300, 50}}, {3, {0, 0}}, {12, {900, 50}}};
constexpr PathLeg kRaiderDescent[] = {{5, {0, -350}}, {6, {0, 0}}, {5, {-200, -150}}, {6, {0, 0}}, {1, {500, -900}}};
constexpr PathLeg kFortressCrossing[] = {{4, {-170, 200}}, {3, {0, 0}}, {5, {-320, 0}}, {3, {0, 0}},
                                         {5, {300, 50}},   {3, {0, 0}}, {8, {-800, 50}}};
// The sideways moves cancel out, -150 + 300 - 300 + 150 = 0, and the vertical ones add up to 120,
// so the plane ends 120 above its start.
constexpr PathLeg kPlungeAndPatrol[] = {{4, {0, -200}}, {3, {0, 0}}, {0.8f, {0, -430}}, {3, {0, 0}},
                                        {5, {0, 350}},  {3, {0, 0}}, {2, {-150, 0}},    {3, {0, 0}},
                                        {4, {300, 0}},  {3, {0, 0}}, {4, {-300, 0}},    {3, {0, 0}},
                                        {2, {150, 0}},  {2, {0, 0}}, {4, {0, 400}}};

constexpr EnemyMode kModes[] = {
    {.mode = 0, .volley = Volley::AimedFromNose},
    {.mode = 1, .path = kDropHoldDive, .volley = Volley::DownFromNose},
    {.mode = 2, .turning = Turning::Rotation, .volley = Volley::Aimed},
    {.mode = 3, .drifts = true},
    {.mode = 4},
    {.mode = 5},
    {.mode = 6, .volley = Volley::Aimed},
    {.mode = 7},
    {.mode = 8, .path = kBomberSweep, .volley = Volley::Bomber},
    {.mode = 9, .path = kRaiderDescent, .volley = Volley::Raider},
    {.mode = 10, .path = kFortressCrossing, .volley = Volley::Fan, .fan = {8, false, 7, 8}},
    {.mode = 11, .path = kPlungeAndPatrol, .volley = Volley::Fan, .fan = {10, false, 9, 8}},
    {.mode = 12, .path = kPlungeAndPatrol, .volley = Volley::Fan, .fan = {6, true, 2, 2}},
};

// A plane looks its mode up every frame: the row is its mode's index.
constexpr bool modesInOrder()
{
    for (std::size_t i = 0; i < std::size(kModes); ++i)
        if (kModes[i].mode != std::int32_t(i))
            return false;
    return true;
}
// A row out of place stops the build here; otherwise enemyMode would silently return another
// mode's flight and volleys.
static_assert(modesInOrder());

// The collision pass looks a plane's type up several times a frame: the
// ordinary types stand at their own index.
const EnemyType* findType(std::int32_t type)
{
    // The last test compares the row's own number, because the boss row stands at index 11
    // whatever kBossType is.
    if (type >= 0 && std::size_t(type) < std::size(kTypes) && kTypes[type].type == type)
        return &kTypes[type];
    const auto* row = std::find_if(std::begin(kTypes), std::end(kTypes),
                                   [type](const EnemyType& listed) { return listed.type == type; });
    return row == std::end(kTypes) ? nullptr : row;
}

} // namespace

std::span<const EnemyType> enemyTypes()
{
    return kTypes;
}

const EnemyType& enemyType(std::int32_t type)
{
    // Static, because the function returns a reference that must stay valid after the call.
    static constexpr EnemyType kPlainType{.type = kUnlisted};
    // Shot down, any plane of a type above the large ones leaves what they
    // leave, as the rule for what planes leave has it ("8 or higher").
    static constexpr EnemyType kPlainLargeType{.type = kUnlisted, .drop = EnemyDrop::ThreeItems};
    if (const EnemyType* row = findType(type))
        return *row;
    // Only unlisted types get here: 15 is above 10 and drops three items when shot down, while -1
    // gets the plain row.
    return type > kLastOrdinaryType ? kPlainLargeType : kPlainType;
}

bool isListedType(std::int32_t type)
{
    // Asks findType directly, since enemyType returns a row for unlisted numbers too.
    return findType(type) != nullptr;
}

bool isBossType(std::int32_t type)
{
    return enemyType(type).isBoss;
}

EnemyPicture enemyPicture(std::int32_t type, int level)
{
    // A catalogue picture that lists cells counts as a strip, which makes firstFrame take a fifth
    // of its width.
    if (const auto picture = catalogue::enemyPicture(type, level))
        return {picture->file, !picture->cells.empty()};
    // Levels 1 and 4 show variant 1, 2 and 5 variant 2, 3 and 6 variant 3.
    const int variant = (level - 1) % kNumberedVariants + 1;
    // Type 3 in level 5 has variant 4 % 3 + 1 = 2 and so the file "enemy_s_03_2.png", which is
    // never a strip.
    return {"enemy_s_0" + std::to_string(type) + "_" + std::to_string(variant) + ".png", false};
}

std::vector<EnemyPicture> enemyPictures(std::int32_t type, int levels)
{
    std::vector<EnemyPicture> pictures;
    for (int level = 1; level <= levels; ++level) {
        EnemyPicture picture = enemyPicture(type, level);
        const auto shown = [&picture](const EnemyPicture& other) { return other.file == picture.file; };
        // Keeps each file once, in the order of the first level that shows it: for a type with
        // numbered files, six levels give three pictures. No levels give an empty list.
        if (std::none_of(pictures.begin(), pictures.end(), shown))
            pictures.push_back(std::move(picture));
    }
    return pictures;
}

std::span<const EnemyMode> enemyModes()
{
    return kModes;
}

const EnemyMode& enemyMode(std::int32_t mode)
{
    static constexpr EnemyMode kPlainMode{.mode = kUnlisted};
    // Mode 12 is the last row; 13 or -1 gets the plain mode instead of a read outside the table.
    if (mode >= 0 && std::size_t(mode) < std::size(kModes))
        return kModes[mode];
    return kPlainMode;
}

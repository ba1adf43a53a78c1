// Reads the two data files, level.xml and string.xml, into the shared data
// store, keeping a copy of each in the writable folder so a player's or a
// designer's edit there is what the game plays.
#pragma once

#include "data/EnemyBatch.hpp"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <queue>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
struct XmlNode;
}
struct EnemyAttr;

class FileParse {
public:
    FileParse() = delete;

    // Reads level.xml, then string.xml. Called once, at launch.
    static void readParse();
    // One "planes" section: its groups into the store's batches.
    static void parsePlane(const engine::XmlNode* element);
    // One "levels" section: replaces the store's level lists.
    static void parseLevel(const engine::XmlNode* element);
    // One "level" block of the story file, appended to the store's dialogs.
    static void parseDialog(const engine::XmlNode* element);
    // Lines up the groups of level (1-based) in the store's batchQueue. A
    // level the file does not list leaves the queue empty (logged).
    static void getLevelData(int level);

    // The most records one level releases. The longest shipped level
    // releases 237; this is eight times that, a level of half an hour and
    // more at the shipped levels' pace. However a file multiplies its
    // groups, a battle then builds at most this many planes; a level that
    // names more is cut after its first this many records (said in the log
    // when the file is read, and by the level checker).
    static constexpr std::size_t kLevelRecordLimit = 2000;

    // Calls visit with each piece of a level's group list in order: a comma
    // at the very start is skipped, every other comma ends a piece (which
    // may be empty), and a comma at the end starts none.
    static void forEachGroupPiece(std::string_view list, const std::function<void(const std::string&)>& visit);

    // What a level's group list plays from the store's groups: a turn for
    // each group it names that has records (ids the file lacks are passed
    // over), up to the record limit; and how many records it names in all.
    struct LevelTurns {
        std::queue<BatchTurn> turns;
        std::size_t named = 0;
    };
    static LevelTurns levelTurns(const std::string& list);

    // The names of the data files, which are also the names of their copies
    // in the writable folder.
    static std::vector<std::string> dataFileNames();
    // Whether name is a readable file in the writable folder.
    static bool isFileExist(const char* name);
    // Copies the asset name into the writable folder unless something is
    // already there under that name (even a file that cannot be read).
    static void copyData(const char* name);

    // Number syntax of the data files. Integers read as atoi does, but text
    // beyond the 32-bit range saturates at its limit instead of being
    // undefined. Numbers read as strtod does, narrowed to float: beyond the
    // float range they saturate at the largest float, "nan" gives 0.
    static std::int32_t readInt(const char* text);
    static float readNumber(const char* text);
    // A number truncated toward zero, saturating like readInt.
    static std::int32_t readTruncated(const char* text);

    // How the level file spells an attribute of an enemy record.
    enum class FieldSyntax { Integer, Number, Truncated, Pair };
    // One attribute of an enemy record: its name, its syntax and how its
    // text is applied to the record.
    struct EnemyField {
        const char* name;
        FieldSyntax syntax;
        void (*set)(EnemyAttr& attr, const char* text);
    };
    // The record's attributes, in the record's order.
    static std::span<const EnemyField> enemyFields();
    // The attribute of that name, or null for one the reader ignores.
    static const EnemyField* enemyField(const char* name);

private:
    // Where the data file name is read from: its writable copy, made here if
    // needed, or the asset itself when the writable folder cannot take it or
    // the copy there cannot be read (logged; the copy is left alone).
    static std::string dataPath(const char* name);
    static void readLevelFile();
    // Reads one level file into the store; whether it gives a level with
    // records to release. Each level beyond the record limit is logged.
    static bool readLevelDocument(const std::string& path);
    // Returns the name of the element holding the text blocks (empty when
    // the file gave none), which the summary line of readParse names.
    static std::string readStringFile();
};

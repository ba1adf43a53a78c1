/*
 * Fills the shared APPData store from XML at launch and later draws one level's queue out of it.
 * For each file, dataPath settles which path to read, the loader gives a checked tree, and the
 * parse functions walk it, turning attribute text into numbers through the three readers. The
 * level file gets a second attempt: when a writable copy yields no playable level, the store is
 * emptied and the shipped file is read. getLevelData needs that reading done first, because its
 * queue points into the store's batches.
 */
#include "data/FileParse.hpp"

#include "data/APPData.hpp"
#include "data/EnemyAttr.hpp"

#include "engine/Director.hpp"
#include "engine/FileUtils.hpp"
#include "engine/Log.hpp"
#include "engine/XmlLoader.hpp"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <type_traits>
#include <vector>

namespace {

constexpr const char* kTag = "FileParse";
constexpr const char* kLevelFile = "level.xml";
constexpr const char* kStringFile = "string.xml";

engine::FileUtils& files()
{
    return engine::Director::instance().fileUtils();
}

// The loader has logged why; this says what it means for the game.
void logNotLoaded(const std::string& path, const char* consequence)
{
    const char* what = files().isFileReadable(path) ? "did not load" : "is missing";
    engine::log(engine::LogLevel::Error, kTag, "%s %s; %s", path.c_str(), what, consequence);
}

// "1 level", "6 levels".
std::string counted(std::size_t count, const char* thing)
{
    return std::to_string(count) + " " + thing + (count == 1 ? "" : "s");
}

// An exact, case-sensitive match, so a section spelled "Planes" is passed over.
bool named(const engine::XmlNode* element, const char* name)
{
    return element->value == name;
}

// A pair is split at its first comma; without one the field keeps its value.
void readPair(const char* text, engine::Point& point)
{
    const char* comma = std::strchr(text, ',');
    if (!comma)
        return;
    // x gets a text of its own that stops before the comma, while y is read in place from the
    // character after it: "120,-40" gives (120, -40). An empty half reads as 0, so ",5" gives (0,
    // 5).
    const std::string x(text, comma);
    point = engine::Point(FileParse::readNumber(x.c_str()), FileParse::readNumber(comma + 1));
}

using Syntax = FileParse::FieldSyntax;

// Applies an attribute's text to its member of the record, read in the
// attribute's syntax.
template <Syntax syntax, auto member>
void setField(EnemyAttr& attr, const char* text)
{
    // The member is a template argument, so each instantiation is a plain function for one field
    // and fits the set pointer of EnemyField with no captured state.
    auto& target = attr.*member;
    using Target = std::remove_reference_t<decltype(target)>;
    if constexpr (syntax == Syntax::Pair) {
        readPair(text, target);
    } else if constexpr (syntax == Syntax::Number) {
        // A table row whose syntax does not suit its member's type stops the build here instead of
        // converting silently.
        static_assert(std::is_same_v<Target, float>);
        target = FileParse::readNumber(text);
    } else {
        static_assert(std::is_same_v<Target, std::int32_t>);
        target = syntax == Syntax::Integer ? FileParse::readInt(text) : FileParse::readTruncated(text);
    }
}

template <Syntax syntax, auto member>
constexpr FileParse::EnemyField field(const char* name)
{
    return {name, syntax, &setField<syntax, member>};
}

// parsePlane finds its setter through this table, so an attribute without a row is ignored. The
// syntax matters for rotate: Truncated reads "2e1" as 20, where Integer would stop at the "e" and
// give 2.
constexpr FileParse::EnemyField kEnemyFields[] = {
    field<Syntax::Pair, &EnemyAttr::position>("position"),
    field<Syntax::Pair, &EnemyAttr::speed>("speed"),
    field<Syntax::Integer, &EnemyAttr::type>("type"),
    field<Syntax::Integer, &EnemyAttr::bloods>("bloods"),
    field<Syntax::Integer, &EnemyAttr::mode>("mode"),
    field<Syntax::Number, &EnemyAttr::degree>("degree"),
    field<Syntax::Truncated, &EnemyAttr::rotate>("rotate"),
    field<Syntax::Number, &EnemyAttr::delaytime>("delaytime"),
    field<Syntax::Number, &EnemyAttr::shoottime>("shoottime"),
    field<Syntax::Integer, &EnemyAttr::animation>("animation"),
};

} // namespace

std::int32_t FileParse::readInt(const char* text)
{
    if (!text)
        return 0;
    // The cast is needed because isspace and isdigit are undefined for negative char values, which
    // bytes above 127 can be.
    while (std::isspace(static_cast<unsigned char>(*text)))
        ++text;
    const bool negative = *text == '-';
    if (*text == '-' || *text == '+')
        ++text;
    // Accumulated as a negative number so that INT32_MIN fits.
    std::int64_t value = 0;
    // Reading ends at the first character that is no digit, so "12abc" gives 12 and "abc" gives 0.
    for (; std::isdigit(static_cast<unsigned char>(*text)); ++text) {
        value = value * 10 - (*text - '0');
        // Holding the value one past the limit keeps a long run of digits from overflowing 64 bits
        // and still marks it as out of range. "9999999999" is held at -2147483649 and comes out as
        // 2147483647, or as -2147483648 behind a minus sign.
        if (value < std::int64_t(INT32_MIN) - 1)
            value = std::int64_t(INT32_MIN) - 1;
    }
    if (negative)
        return value < INT32_MIN ? INT32_MIN : std::int32_t(value);
    return -value > INT32_MAX ? INT32_MAX : std::int32_t(-value);
}

float FileParse::readNumber(const char* text)
{
    if (!text)
        return 0;
    // Text without a number gives 0, and text too large for a double gives an infinity, which the
    // range tests below catch.
    const double value = std::strtod(text, nullptr);
    if (std::isnan(value))
        return 0;
    // Compared while still a double, because converting a value outside the float range is not
    // defined. "1e39" becomes FLT_MAX.
    if (value > FLT_MAX)
        return FLT_MAX;
    if (value < -FLT_MAX)
        return -FLT_MAX;
    return float(value);
}

std::int32_t FileParse::readTruncated(const char* text)
{
    if (!text)
        return 0;
    // The whole number is parsed before the fraction is dropped: "-2.9" gives -2 and "1e3" gives
    // 1000.
    const double value = std::trunc(std::strtod(text, nullptr));
    if (std::isnan(value))
        return 0;
    // A double holds both 32-bit limits exactly, so these two tests catch every value the cast
    // could not take, infinities included. NaN had to go first, since it fails both comparisons.
    if (value >= double(INT32_MAX))
        return INT32_MAX;
    if (value <= double(INT32_MIN))
        return INT32_MIN;
    return std::int32_t(value);
}

void FileParse::forEachGroupPiece(std::string_view list, const std::function<void(const std::string&)>& visit)
{
    // ",3,,5," visits "3", "" and "5".
    if (list.starts_with(','))
        list.remove_prefix(1);
    while (!list.empty()) {
        // find gives npos once no comma is left; the minimum turns that into the rest's length.
        // The same clamp on removal lets a last piece without a comma empty the list and end the
        // loop.
        const std::size_t comma = std::min(list.find(','), list.size());
        visit(std::string(list.substr(0, comma)));
        list.remove_prefix(std::min(comma + 1, list.size()));
    }
}

FileParse::LevelTurns FileParse::levelTurns(const std::string& list)
{
    // A reference, not a copy, because the turns keep pointers to these groups. A std::map leaves
    // its elements in place when others are added, so the pointers hold until the groups are
    // erased.
    const std::map<std::int32_t, EnemyBatch>& groups = APPData::shareAppData()->batches;
    LevelTurns level;
    std::size_t queued = 0;
    forEachGroupPiece(list, [&](const std::string& piece) {
        // An empty piece reads as 0 and so names group 0, if the file has one.
        const auto it = groups.find(readInt(piece.c_str()));
        if (it == groups.end() || it->second.enemies.empty())
            return;
        const std::size_t size = it->second.enemies.size();
        // Counted before the limit is checked, so the total goes on growing after the queue is
        // full and the log can give the whole number.
        level.named += size;
        if (queued == kLevelRecordLimit)
            return;
        // The turn that reaches the limit is shortened: a group of 900 records named three times
        // gives turns of 900, 900 and 200, with 2700 named.
        const std::size_t records = std::min(size, kLevelRecordLimit - queued);
        level.turns.push({&it->second, records});
        queued += records;
    });
    return level;
}

std::span<const FileParse::EnemyField> FileParse::enemyFields()
{
    return kEnemyFields;
}

const FileParse::EnemyField* FileParse::enemyField(const char* name)
{
    for (const EnemyField& field : kEnemyFields)
        if (std::strcmp(field.name, name) == 0)
            return &field;
    return nullptr;
}

std::vector<std::string> FileParse::dataFileNames()
{
    return {kLevelFile, kStringFile};
}

bool FileParse::isFileExist(const char* name)
{
    return name && files().isFileReadable(files().getWritablePath() + name);
}

void FileParse::copyData(const char* name)
{
    // Whatever is there, readable or not, is the player's or the level
    // designer's and is never replaced; and a folder that another copy of
    // the game saves in is that copy's to fill.
    if (!name || !files().isSavingAllowed() || engine::detail::pathExists(files().getWritablePath() + name))
        return;
    engine::FileUtils& fileUtils = files();
    const auto bytes = fileUtils.getFileData(fileUtils.fullPathForFilename(name));
    if (!bytes) {
        engine::log(engine::LogLevel::Debug, kTag, "no asset %s to copy", name);
        return;
    }
    // Written in one piece, so that an interrupted copy never leaves a short
    // file that would be kept for good.
    const std::string target = fileUtils.getWritablePath() + name;
    if (!fileUtils.writeFileData(target, *bytes))
        engine::log(engine::LogLevel::Warning, kTag, "cannot write %s (%s); the asset is read instead", target.c_str(),
                    std::strerror(errno));
}

std::string FileParse::dataPath(const char* name)
{
    engine::FileUtils& fileUtils = files();
    // Tested before any path is joined, since an empty folder would leave just the bare file name.
    if (fileUtils.getWritablePath().empty()) {
        engine::log(engine::LogLevel::Warning, kTag, "no writable folder; %s is read from the assets", name);
        return fileUtils.fullPathForFilename(name);
    }
    // This can run on every read because it does nothing when the name is already taken. Whether
    // the copy is usable is decided afterwards by isFileExist.
    copyData(name);
    std::string copy = fileUtils.getWritablePath() + name;
    if (isFileExist(name))
        return copy;
    if (engine::detail::pathExists(copy))
        engine::log(engine::LogLevel::Warning, kTag, "%s %s; it is left as it is and the shipped %s is read instead",
                    copy.c_str(), engine::readFile(copy).describe().c_str(), name);
    return fileUtils.fullPathForFilename(name);
}

void FileParse::readParse()
{
    readLevelFile();
    const std::string blocksName = readStringFile();
    const APPData* store = APPData::shareAppData();
    // The counts come from the store after both reads, so at launch a file that did not load shows
    // up as "0 levels" or "0 text blocks".
    engine::log(engine::LogLevel::Info, kTag, "read %s and %s from %s, %s (\"%s\") from %s",
                counted(store->batches.size(), "wave group").c_str(),
                counted(store->levelBatches.size(), "level").c_str(), kLevelFile,
                counted(store->dialogs.size(), "text block").c_str(), blocksName.c_str(), kStringFile);
}

void FileParse::readLevelFile()
{
    const std::string path = dataPath(kLevelFile);
    // dataPath may have returned the shipped file itself. Then there is nothing to set aside, and
    // a second read would bring the same result.
    const bool isCopy = !files().getWritablePath().empty() && path == files().getWritablePath() + kLevelFile;
    if (readLevelDocument(path) || !isCopy)
        return;
    // A copy that gives no battle to play (empty, cut short, damaged) would
    // be a battle that never ends; it is kept for whoever made it, under a
    // name the game does not read, and a fresh copy of the shipped file
    // takes its place. A copy of the game that may not save leaves the file
    // to the copy that may.
    APPData* store = APPData::shareAppData();
    // The failed read may have stored groups or lists. Left in place, they would mix with those of
    // the shipped file.
    store->batches.clear();
    store->levelBatches.clear();
    const std::string aside = files().isSavingAllowed() ? engine::detail::keepAside(path) : std::string();
    engine::log(engine::LogLevel::Warning, kTag,
                "%s gives no level with enemy records; kept it as %s and read the shipped %s instead", path.c_str(),
                aside.empty() ? "it was" : aside.c_str(), kLevelFile);
    // Once the old file has been moved its name is free, and dataPath makes a new copy there. If
    // it stayed where it was, dataPath could hand back the same file, so the asset is looked up
    // directly.
    readLevelDocument(aside.empty() ? files().fullPathForFilename(kLevelFile) : dataPath(kLevelFile));
}

bool FileParse::readLevelDocument(const std::string& path)
{
    engine::log(engine::LogLevel::Debug, kTag, "reading %s", path.c_str());
    const auto document = engine::loadCheckedXml(path);
    const engine::XmlNode* root = document ? document->rootElement() : nullptr;
    if (!root) {
        logNotLoaded(path, "no wave groups or levels");
        return false;
    }
    // The sections may come in either order, because level lists are stored as text and matched
    // with the groups only in the loop below.
    for (const engine::XmlNode* child : root->childElements()) {
        if (named(child, "planes"))
            parsePlane(child);
        else if (named(child, "levels"))
            parseLevel(child);
    }
    bool playable = false;
    const std::vector<std::string>& levels = APPData::shareAppData()->levelBatches;
    // There is no early exit at the first playable level: each one still has to be measured
    // against the record limit. The turns built here are dropped; getLevelData builds them again.
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const LevelTurns level = levelTurns(levels[i]);
        playable = playable || !level.turns.empty();
        if (level.named > kLevelRecordLimit)
            engine::log(engine::LogLevel::Warning, kTag,
                        "level %zu of %s names %zu records, more than the %zu a level may release: it ends after "
                        "the first %zu",
                        i + 1, path.c_str(), level.named, kLevelRecordLimit, kLevelRecordLimit);
    }
    return playable;
}

void FileParse::parsePlane(const engine::XmlNode* element)
{
    if (!element || !element->hasChildren())
        return;
    APPData* store = APPData::shareAppData();
    for (const engine::XmlNode* group : element->childElements()) {
        // A new batch for each group, so a missing id or counts stays 0.
        EnemyBatch batch;
        for (const engine::XmlAttribute& a : group->attributes) {
            if (a.name == "id")
                batch.id = readInt(a.value.c_str());
            else if (a.name == "counts")
                batch.counts = readInt(a.value.c_str());
        }
        for (const engine::XmlNode* enemy : group->childElements()) {
            EnemyAttr attr;
            // Members the element does not mention keep the defaults of EnemyAttr, such as 1 for
            // bloods.
            for (const engine::XmlAttribute& a : enemy->attributes)
                if (const EnemyField* known = enemyField(a.name.c_str()))
                    known->set(attr, a.value.c_str());
            batch.enemies.push_back(attr);
        }
        // A repeated id replaces the earlier group, so the last one in the file counts. Groups of
        // several "planes" sections add up.
        store->batches[batch.id] = batch;
    }
}

void FileParse::parseLevel(const engine::XmlNode* element)
{
    if (!element || !element->hasChildren())
        return;
    APPData* store = APPData::shareAppData();
    // Reached only by a section with children, so an empty one leaves earlier lists alone.
    store->levelBatches.clear();
    for (const engine::XmlNode* level : element->childElements()) {
        // A child without this attribute takes no level number, while one with an empty text does
        // and plays nothing.
        if (const std::string* groups = level->attribute("planebatch"))
            store->levelBatches.push_back(*groups);
    }
}

void FileParse::getLevelData(int level)
{
    APPData* store = APPData::shareAppData();
    // Emptied before the range check, so that a bad number cannot leave the previous level's turns
    // behind.
    store->batchQueue = {};
    // Level 0 has to be caught by the first test: it would pass the second, and 0 - 1 would wrap
    // to a huge index.
    if (level < 1 || std::size_t(level) > store->levelBatches.size()) {
        engine::log(engine::LogLevel::Error, kTag, "level %d is not in %s (%zu levels); no wave groups", level,
                    kLevelFile, store->levelBatches.size());
        return;
    }
    store->batchQueue = levelTurns(store->levelBatches[std::size_t(level) - 1]).turns;
}

std::string FileParse::readStringFile()
{
    const std::string path = dataPath(kStringFile);
    engine::log(engine::LogLevel::Debug, kTag, "reading %s", path.c_str());
    const auto document = engine::loadCheckedXml(path);
    const engine::XmlNode* root = document ? document->rootElement() : nullptr;
    if (!root) {
        logNotLoaded(path, "no texts");
        return {};
    }
    APPData* store = APPData::shareAppData();
    // Cleared only once a root is there, so a failed load leaves the stored texts as they were.
    store->dialogs.clear();
    const engine::XmlNode* blocks = root->firstChildElement();
    if (!blocks) {
        engine::log(engine::LogLevel::Warning, kTag, "%s holds no text blocks", path.c_str());
        return {};
    }
    for (const engine::XmlNode* child : blocks->childElements("level"))
        parseDialog(child);
    return blocks->value;
}

void FileParse::parseDialog(const engine::XmlNode* element)
{
    // A block without lines is not stored, and the blocks after it move up one index. This matters
    // for index 0, which interfaceLine reads.
    if (!element || !element->firstChildElement())
        return;
    PersonDialog dialog;
    const std::vector<engine::XmlAttribute>& numbers = element->attributes;
    if (numbers.size() < 2)
        engine::log(engine::LogLevel::Warning, kTag, "%s line %d: a text block needs two numbers; 0 is used",
                    kStringFile, element->row);
    // The two numbers are taken by position, not by name, so the order of the attributes in the
    // file counts.
    dialog.firstNumber = !numbers.empty() ? readInt(numbers[0].value.c_str()) : 0;
    dialog.secondNumber = numbers.size() > 1 ? readInt(numbers[1].value.c_str()) : 0;
    for (const engine::XmlNode* line : element->childElements()) {
        DialogMessage message;
        for (const engine::XmlAttribute& a : line->attributes) {
            if (a.name == "id")
                message.id = readInt(a.value.c_str());
            else if (a.name == "string")
                message.text = a.value;
            else if (a.name == "position")
                message.position = readInt(a.value.c_str());
        }
        // Lines keep the file's order, and interfaceLine finds them by that order, not by their
        // id.
        dialog.messages.push_back(message);
    }
    APPData::shareAppData()->dialogs.push_back(dialog);
}

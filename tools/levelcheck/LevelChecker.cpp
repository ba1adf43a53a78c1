/*
 * Collects findings about what the game would drop or misread in a level file, then prints them in
 * line order together with the most points each level can give. checkLevelFile loads the document
 * and hands its root to a Checker, which reads the groups first and keeps their records in
 * m_groups. The levels are then resolved against that map, so they must come second. Values are
 * converted by the FileParse readers, while stricter tests on the same text decide whether it
 * earns a finding.
 */
#include "levelcheck/LevelChecker.hpp"

#include "app/Globals.hpp"
#include "battle/EnemyPlane.hpp"
#include "battle/EnemyTypes.hpp"
#include "battle/Scoring.hpp"
#include "data/EnemyAttr.hpp"
#include "data/FileParse.hpp"
#include "levelcheck/LevelFlight.hpp"
#include "screens/GameOverScene.hpp"

#include "engine/TextFormat.hpp"
#include "engine/TextNumbers.hpp"
#include "engine/XmlLoader.hpp"

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstring>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string_view>
#include <vector>

namespace {

using Syntax = FileParse::FieldSyntax;

bool isEnemyType(std::int32_t type)
{
    return isListedType(type) && !isBossType(type);
}

// "0 to 10, or 20 for the boss".
std::string enemyTypeRange()
{
    // Starting from the opposite extremes lets the first ordinary row set both ends. The table
    // must hold at least one such row, or the extremes themselves would be printed.
    std::int32_t first = INT32_MAX;
    std::int32_t last = INT32_MIN;
    for (const EnemyType& row : enemyTypes()) {
        if (row.isBoss)
            continue;
        first = std::min(first, row.type);
        last = std::max(last, row.type);
    }
    return std::to_string(first) + " to " + std::to_string(last) + ", or " + std::to_string(kBossType) +
           " for the boss";
}

bool isBlank(char c)
{
    // isspace is undefined for negative values other than EOF, which bytes above 127 become where
    // char is signed; hence the cast.
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

// A number as the game's atoi and strtod readers see it: the blanks they
// skip before it and stop at after it trimmed, and a plus sign, which they
// take, dropped, so that the shared reader can judge what is left. A plus
// before a minus stays, since they read no number there.
std::string_view numberText(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    if (!text.empty() && text.front() == '+' && !text.substr(1).starts_with('-'))
        text.remove_prefix(1);
    return text;
}

// The game reads the text as the 32-bit integer it shows.
bool isCleanInteger(const char* text)
{
    return engine::readInteger<std::int32_t>(numberText(text)).has_value();
}

// The number the game reads as it shows, when it fits a float.
std::optional<double> cleanNumber(std::string_view text)
{
    const std::optional<double> value = engine::readNumber(numberText(text));
    // A double can hold numbers that a float cannot: 1e39 is refused here because FLT_MAX is about
    // 3.4e38.
    if (!value || std::fabs(*value) > FLT_MAX)
        return std::nullopt;
    return value;
}

std::string formatFloat(float value)
{
    // A stream's default format keeps six significant digits, so 1234567 is shown as 1.23457e+06.
    std::ostringstream text;
    text << value;
    return text.str();
}

struct Finding {
    int line;
    std::string message;
};

std::string quotedValue(const engine::XmlAttribute& attribute)
{
    return std::string("\"") + attribute.name + "\" value \"" + attribute.value + "\"";
}

// The enemy fields of one record that were written in clean syntax, by name.
using CleanFields = std::map<std::string, const engine::XmlAttribute*>;

// What checkLevel needs to know of a group once its XML has been read. `records` equals the size
// of `lives`, and `bosses` holds ascending positions in `lives`; checkEnemy extends them together.
struct GroupInfo {
    int line = 0;
    std::size_t records = 0;
    // Each record's type and life, in order, for the points a level can give.
    std::vector<std::pair<std::int32_t, std::int32_t>> lives;
    // The places of its boss records among them.
    std::vector<std::size_t> bosses;
};

// What a level gives a run that shoots every plane down and the boss with
// it: each plane's life (as the level scales it) at the points per life
// point, a kill bonus for each, the boss's life and its fall.
struct LevelScore {
    // Counted from 1 over the levels that have a "planebatch", so it can be lower than the level's
    // place in the file.
    std::size_t number = 0;
    std::int64_t available = 0;
};

// Gathers the results of one document. Nothing resets the counters or m_groups, so each document
// needs a new Checker. The findings stand in the order they were met, which is not line order.
class Checker {
public:
    void checkRoot(const engine::XmlNode* root);
    std::vector<Finding> findings;
    std::vector<LevelScore> scores;
    std::size_t levelCount = 0;
    std::size_t groupCount = 0;

private:
    void add(int line, std::string message) { findings.push_back({line, std::move(message)}); }
    void checkPlanes(const engine::XmlNode* planes);
    void checkGroup(const engine::XmlNode* group);
    void checkEnemy(const engine::XmlNode* enemy, std::int32_t groupId);
    void checkRecordValues(const engine::XmlNode* enemy, const EnemyAttr& attr, const CleanFields& clean);
    // False (with a finding) when the game would misread the text.
    bool checkField(const engine::XmlAttribute& attribute, Syntax syntax);
    bool checkPair(const engine::XmlAttribute& attribute);
    void checkLevels(const engine::XmlNode* levels);
    void checkLevel(const engine::XmlNode* level, std::size_t number, const char* groups);

    // Keyed by the id as FileParse::readInt returns it, so two texts that read as the same number
    // share one entry.
    std::map<std::int32_t, GroupInfo> m_groups;
};

void Checker::checkRoot(const engine::XmlNode* root)
{
    // Only remembered during the loop and checked after it, so that groups standing below the
    // levels in the file are known by then.
    const engine::XmlNode* levels = nullptr;
    for (const engine::XmlNode* child : root->childElements()) {
        const std::string& name = child->value;
        if (name == "planes") {
            checkPlanes(child);
        } else if (name == "levels") {
            // Skipping an empty section leaves an earlier filled one in force, instead of
            // replacing it with nothing.
            if (!child->hasChildren()) {
                add(child->row, "empty \"levels\" section: ignored by the game");
                continue;
            }
            if (levels)
                add(levels->row, "\"levels\" section replaced by the one at line " + std::to_string(child->row) +
                                     ": only the last one counts");
            levels = child;
        } else {
            add(child->row, "element <" + name + "> is ignored by the game");
        }
    }
    // Counts distinct ids; a group that replaces another adds nothing.
    groupCount = m_groups.size();
    if (!levels) {
        add(root->row, "no \"levels\" section: the game has no levels to play");
        return;
    }
    checkLevels(levels);
}

void Checker::checkPlanes(const engine::XmlNode* planes)
{
    // Several "planes" sections fill the same map, so an id repeated in another section is
    // reported as a duplicate too.
    for (const engine::XmlNode* group : planes->childElements())
        checkGroup(group);
}

void Checker::checkGroup(const engine::XmlNode* group)
{
    const std::string* idText = group->attribute("id");
    for (const engine::XmlAttribute& a : group->attributes) {
        const std::string name = a.name;
        if (name == "id" || name == "counts")
            checkField(a, Syntax::Integer);
        else
            add(a.row, "unknown attribute \"" + name + "\" on a group: ignored by the game");
    }
    if (!idText)
        add(group->row, "group without an \"id\": the game stores it as group 0");
    // The number is used even if its text drew a finding, because levels must be matched against
    // the id the game ends up with.
    const std::int32_t id = FileParse::readInt(idText ? idText->c_str() : nullptr);
    // emplace leaves an existing entry untouched, so the first group's line is still there for the
    // message. The assignment below then clears the old records, which would otherwise be added to
    // the new ones.
    auto [it, inserted] = m_groups.emplace(id, GroupInfo{});
    if (!inserted)
        add(group->row, "duplicate group id " + std::to_string(id) + " (first at line " +
                            std::to_string(it->second.line) + "): this group replaces it");
    it->second = GroupInfo{group->row, 0, {}, {}};
    if (!group->firstChildElement())
        add(group->row, "group " + std::to_string(id) + " has no enemy records");
    for (const engine::XmlNode* enemy : group->childElements())
        checkEnemy(enemy, id);
}

void Checker::checkEnemy(const engine::XmlNode* enemy, std::int32_t groupId)
{
    // Fields the record does not mention keep the defaults of EnemyAttr, and the checks below
    // judge those as well.
    EnemyAttr attr;
    CleanFields clean;
    for (const engine::XmlAttribute& a : enemy->attributes) {
        const FileParse::EnemyField* field = FileParse::enemyField(a.name.c_str());
        if (!field) {
            if (a.name != "id")
                add(a.row, std::string("unknown attribute \"") + a.name + "\": ignored by the game");
            continue;
        }
        // `clean` points into the loaded document and is used only within this call. The value is
        // stored in `attr` below even when the text is not clean, so that type and life are those
        // the game reads.
        if (checkField(a, field->syntax))
            clean[a.name] = &a;
        field->set(attr, a.value.c_str());
    }
    GroupInfo& group = m_groups[groupId];
    // This must run before the count goes up, since the count is still this record's own position:
    // a boss in third place is stored as 2.
    if (isBossType(attr.type))
        group.bosses.push_back(group.records);
    ++group.records;
    group.lives.emplace_back(attr.type, attr.bloods);
    checkRecordValues(enemy, attr, clean);
    // A type without pictures cannot be flown; its type is the finding.
    if (isEnemyType(attr.type))
        if (const std::string problem = recordFlightProblem(attr); !problem.empty())
            add(enemy->row, problem);
}

// Values the reader takes as they stand but the game cannot play as meant.
// Only fields written cleanly are judged, so one slip gives one finding.
void Checker::checkRecordValues(const engine::XmlNode* enemy, const EnemyAttr& attr, const CleanFields& clean)
{
    // Gives null both for a field that is absent and for one whose text already drew a finding, so
    // the checks below pass over either.
    const auto given = [&clean](const char* name) {
        const auto it = clean.find(name);
        return it == clean.end() ? nullptr : it->second;
    };
    const bool boss = isBossType(attr.type);
    if (const auto* type = given("type"); type && !boss && !isEnemyType(attr.type))
        add(type->row,
            quotedValue(*type) + " is not an enemy type (" + enemyTypeRange() + "): the plane has no picture");
    // Life and delay are judged for the boss as well; only the timer checks further down leave it
    // out.
    if (const auto* bloods = given("bloods"); bloods && attr.bloods <= 0)
        add(bloods->row, quotedValue(*bloods) + " is not a positive life: the first hit destroys it");
    if (const auto* delay = given("delaytime"); delay && attr.delaytime < 0)
        add(delay->row, quotedValue(*delay) + " is negative: the record comes right after the one before it");
    // The boss fires by its own script; only ordinary planes use the timer.
    if (boss)
        return;
    const auto* shoot = given("shoottime");
    // A negative time written cleanly is reported in any mode, a zero only where the mode fires
    // volleys. A zero may also come from a missing field, and the finding then points to the
    // record's line.
    if (shoot && attr.shoottime < 0) {
        add(shoot->row, quotedValue(*shoot) + " is negative: the plane fires a volley every frame");
    } else if (attr.shoottime == 0 && enemyMode(attr.mode).firesVolleys()) {
        const std::string what = shoot ? quotedValue(*shoot) : std::string("no \"shoottime\"");
        add(shoot ? shoot->row : enemy->row,
            what + " on a plane that fires (mode " + std::to_string(attr.mode) + "): it fires a volley every frame");
    }
}

// Returns true when the text is clean. On false the finding quotes what the game's reader makes of
// the same text, so the author sees the value actually in play.
bool Checker::checkField(const engine::XmlAttribute& attribute, Syntax syntax)
{
    const char* text = attribute.value.c_str();
    const std::string quoted = quotedValue(attribute);
    switch (syntax) {
    case Syntax::Integer:
        if (isCleanInteger(text))
            return true;
        add(attribute.row,
            quoted + " is not a whole number: the game reads " + std::to_string(FileParse::readInt(text)));
        return false;
    case Syntax::Number:
    case Syntax::Truncated: {
        const std::optional<double> value = cleanNumber(text);
        // A truncated field may carry a fraction but must fit a 32-bit integer: 3000000000 passes
        // as a Number and fails as Truncated.
        if (value && (syntax == Syntax::Number || std::fabs(*value) <= INT32_MAX))
            return true;
        add(attribute.row, quoted + " is not a number: the game reads " +
                               (syntax == Syntax::Number ? formatFloat(FileParse::readNumber(text))
                                                         : std::to_string(FileParse::readTruncated(text))));
        return false;
    }
    case Syntax::Pair: return checkPair(attribute);
    }
    // Each case above returns, so only a syntax without a case gets here, and it passes without a
    // finding.
    return true;
}

bool Checker::checkPair(const engine::XmlAttribute& attribute)
{
    const char* text = attribute.value.c_str();
    // Only the first comma splits the text: "3,4,5" becomes "3" and "4,5".
    const char* comma = std::strchr(text, ',');
    if (!comma) {
        add(attribute.row, quotedValue(attribute) + " is not a pair \"x,y\" (no comma): the game leaves it at 0,0");
        return false;
    }
    // The first half needs a copy of its own because the reader takes a terminated string; the
    // second half already ends where the text does.
    const std::string x(text, comma);
    if (cleanNumber(x) && cleanNumber(comma + 1))
        return true;
    add(attribute.row, quotedValue(attribute) + " is not a pair of numbers: the game reads " +
                           formatFloat(FileParse::readNumber(x.c_str())) + "," +
                           formatFloat(FileParse::readNumber(comma + 1)));
    return false;
}

void Checker::checkLevels(const engine::XmlNode* levels)
{
    for (const engine::XmlNode* level : levels->childElements()) {
        for (const engine::XmlAttribute& a : level->attributes) {
            const std::string name = a.name;
            if (name != "planebatch" && name != "id")
                add(a.row, "unknown attribute \"" + name + "\" on a level: ignored by the game");
        }
        const std::string* groups = level->attribute("planebatch");
        if (!groups) {
            add(level->row, "level without \"planebatch\": skipped, so every later level moves up by one");
            continue;
        }
        // The number goes up only for levels that are not skipped. If the second of three lacks
        // "planebatch", the third is checked and reported as level 2.
        checkLevel(level, ++levelCount, groups->c_str());
    }
    // Only a shortage is reported; a file with more levels than the game plays draws no finding
    // here.
    if (levelCount < std::size_t(kLevelCount))
        add(levels->row, "the game plays " + std::to_string(kLevelCount) + " levels but this file lists " +
                             std::to_string(levelCount));
}

// The level as the game plays it: its groups in turn up to the record
// limit, the boss the first boss record of those, and any later one passed
// over.
void Checker::checkLevel(const engine::XmlNode* level, std::size_t number, const char* groups)
{
    const std::string name = "level " + std::to_string(number);
    const std::size_t limit = FileParse::kLevelRecordLimit;
    bool namesAny = false;
    std::set<std::int32_t> missing;
    // `named` counts every record of the groups found, `released` only those within the limit. A
    // group named twice counts twice in both.
    std::size_t named = 0;
    std::size_t released = 0;
    int bosses = 0;
    bool bossBeyondLimit = false;
    LevelScore score{number, 0};
    FileParse::forEachGroupPiece(groups, [&](const std::string& piece) {
        namesAny = true;
        const std::int32_t id = FileParse::readInt(piece.c_str());
        if (!isCleanInteger(piece.c_str()))
            add(level->row, name + ": \"" + piece + "\" in \"planebatch\" is not a group id: the game plays group " +
                                std::to_string(id));
        auto it = m_groups.find(id);
        if (it == m_groups.end()) {
            // The set keeps this to one finding per missing group and level, however often the
            // level names it.
            if (missing.insert(id).second)
                add(level->row, name + " names group " + std::to_string(id) + ", which does not exist");
            return;
        }
        const GroupInfo& group = it->second;
        named += group.records;
        // `released` never exceeds the limit, so the unsigned subtraction cannot wrap. With ten
        // places left, a group of twelve plays its first ten, and later groups play none.
        const std::size_t plays = std::min(group.records, limit - released);
        released += plays;
        for (std::size_t i = 0; i < plays; ++i) {
            const auto [type, bloods] = group.lives[i];
            // A life below zero counts as zero, but the kill bonus still applies. `bosses` is
            // raised only after this loop, so it tells whether an earlier group brought the boss;
            // within one group only the first boss record scores.
            if (!isBossType(type))
                score.available +=
                    std::int64_t(kHitPoints) * std::max(0, EnemyPlane::levelLife(bloods, int(number))) + kKillBonus;
            else if (bosses == 0 && i == group.bosses.front())
                score.available += std::int64_t(kBossHitPoints) * std::max(0, bloods) + kBossFallPoints;
        }
        // Positions from `plays` on fall past the limit and do not count as bosses. Comparing with
        // exactly 2 reports the second boss once and stays silent about a third.
        for (const std::size_t place : group.bosses) {
            if (place >= plays)
                bossBeyondLimit = true;
            else if (++bosses == 2)
                add(level->row, name + ": group " + std::to_string(id) +
                                    " brings a second boss record: the game passes it over, a battle has one boss");
        }
    });
    // Names of unknown groups count as names too, so a level made only of those goes on, scores 0
    // and is also reported as having no boss.
    if (!namesAny) {
        add(level->row, name + " names no groups");
        return;
    }
    scores.push_back(score);
    if (named > limit)
        add(level->row, name + " names " + std::to_string(named) + " records, more than the " + std::to_string(limit) +
                            " a level may release: the game ends it after the first " + std::to_string(limit));
    // The wording separates a boss that is present but comes too late from one that is absent
    // altogether.
    if (bosses == 0)
        add(level->row, bossBeyondLimit ? name + ": its boss record comes after the first " + std::to_string(limit) +
                                              " records: it can never be won"
                                        : name + " has no boss record (type " + std::to_string(kBossType) +
                                              "): it can never be won");
}

} // namespace

// A document that does not load ends the check with its own exit code. Otherwise the findings
// alone decide the result; the score lines are printed either way and do not affect it.
int checkLevelFile(const std::string& path, std::ostream& out)
{
    const engine::XmlLoad load = engine::readCheckedXml(path);
    if (!load.document) {
        out << path << ": does not load: " << load.problem << "\n";
        return kLevelFileDoesNotLoad;
    }
    const engine::XmlNode* root = load.document->rootElement();
    Checker checker;
    checker.checkRoot(root);
    // Groups are checked before levels, wherever they stand, so the findings need sorting. A
    // stable sort keeps those on the same line in the order they were found.
    std::stable_sort(checker.findings.begin(), checker.findings.end(),
                     [](const Finding& a, const Finding& b) { return a.line < b.line; });
    for (const Finding& finding : checker.findings)
        out << path << ":" << finding.line << ": " << finding.message << "\n";
    // What each level can give beside the score its three stars need, so
    // that a designer sees whether its stars can be earned at all.
    for (const LevelScore& score : checker.scores) {
        // The scores are stored by rising level number, so the first one past the star table ends
        // the loop. Numbers start at 1, hence the minus one in the index below.
        if (score.number > std::size(GameOverScene::fullStarScores))
            break;
        // The ratio printed is the level's points over this line: 12000 points against 10000 give
        // 1.20. Since three stars take more than the line, exactly 1 is not enough.
        const std::int32_t line = GameOverScene::fullStarScores[score.number - 1];
        out << path << ": level " << score.number << " gives at most " << score.available
            << " points; three stars take more than " << line << " ("
            << engine::formatText("%.2f", double(score.available) / line) << " of it)\n";
    }
    if (checker.findings.empty()) {
        out << path << ": clean: " << checker.levelCount << " levels, " << checker.groupCount << " groups\n";
        return kLevelFileClean;
    }
    out << path << ": " << checker.findings.size() << (checker.findings.size() == 1 ? " problem" : " problems") << "\n";
    return kLevelFileHasProblems;
}

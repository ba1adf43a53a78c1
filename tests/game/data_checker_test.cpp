// The level checker against files with each kind of problem, and the
// shipped level.xml and string.xml against what the game needs of them.
#include "EngineTestSupport.hpp"

#include "battle/EnemyTypes.hpp"
#include "data/APPData.hpp"
#include "data/FileParse.hpp"
#include "levelcheck/LevelChecker.hpp"

#include "engine/FileUtils.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <span>
#include <sstream>
#include <sys/stat.h>

namespace {

const std::string kCheckerFixtures = std::string(CB_FIXTURES_DIR) + "/checker/";
const std::string kShippedAssets = std::string(CB_SOURCE_ASSETS_DIR) + "/";

struct CheckResult {
    int code;
    std::string report;
};

CheckResult check(const std::string& path)
{
    std::ostringstream out;
    cbtest::LogCapture log;
    const int code = checkLevelFile(path, out);
    return {code, out.str()};
}

// The flight test sizes the planes by their pictures.
class LevelCheckerTest : public cbtest::DirectorTest {
protected:
    void SetUp() override
    {
        DirectorTest::SetUp();
        director().fileUtils().setAssetsRoot(CB_ASSETS_DIR);
    }
};

using Expected = std::vector<std::pair<int, const char*>>;

// Every expected finding is reported on its line, and nothing else is.
void expectFindings(const std::string& path, const Expected& expected)
{
    const CheckResult result = check(path);
    EXPECT_EQ(result.code, kLevelFileHasProblems);
    const std::vector<std::string> reported = cbtest::lines(result.report);
    for (const auto& [line, message] : expected) {
        const std::string prefix = path + ":" + std::to_string(line) + ": ";
        bool found = false;
        for (const std::string& text : reported)
            found = found || (text.rfind(prefix, 0) == 0 && text.find(message) != std::string::npos);
        EXPECT_TRUE(found) << prefix << message << "\n--- report ---\n" << result.report;
    }
    // The lines of what each level can give come besides the findings.
    const auto scoreLines = std::count_if(reported.begin(), reported.end(), [](const std::string& text) {
        return text.find(" gives at most ") != std::string::npos;
    });
    EXPECT_EQ(reported.size() - std::size_t(scoreLines), expected.size() + 1) << result.report;
    EXPECT_NE(result.report.find(std::to_string(expected.size()) + " problems"), std::string::npos);
}

TEST_F(LevelCheckerTest, ReportsEveryKindOfProblemWithItsLine)
{
    expectFindings(kCheckerFixtures + "problems.xml",
                   {
                       {4, "unknown attribute \"colour\" on a group"},
                       {5, "\"bloods\" value \"12abc\" is not a whole number: the game reads 12"},
                       {5, "\"delaytime\" value \"1.5s\" is not a number: the game reads 1.5"},
                       {5, "\"position\" value \"120\" is not a pair \"x,y\" (no comma)"},
                       {6, "unknown attribute \"size\""},
                       {6, "\"speed\" value \"a,b\" is not a pair of numbers"},
                       {6, "\"rotate\" value \"x\" is not a number"},
                       // The shared reader takes no hexadecimal; atoi takes a
                       // plus sign but not one before a minus.
                       {6, "\"delaytime\" value \"0x10\" is not a number: the game reads 16"},
                       {6, "\"animation\" value \"+-2\" is not a whole number: the game reads 0"},
                       {6, "enemy never leaves its field within 120 s"},
                       {8, "group 2 has no enemy records"},
                       {10, "duplicate group id 1 (first at line 4)"},
                       {13, "group without an \"id\""},
                       {14, "enemy never leaves its field within 120 s"},
                       {17, "element <waves> is ignored"},
                       {18, "the game plays 6 levels but this file lists 3"},
                       {19, "level 1 names group 5, which does not exist"},
                       {20, "level 2 has no boss record"},
                       {21, "level without \"planebatch\""},
                       {22, "level 3: \"x\" in \"planebatch\" is not a group id: the game plays group 0"},
                       {22, "unknown attribute \"note\" on a level"},
                   });
}

// Values that read cleanly but that the game cannot play as meant: a type
// without pictures, no life, a negative delay or firing interval, and a
// firing plane without an interval (it would fire every frame). A value
// already reported as misspelt is not reported again, and the boss, which
// fires by its own script, needs no interval.
TEST_F(LevelCheckerTest, ReportsRecordValuesTheGameCannotPlayAsMeant)
{
    expectFindings(kCheckerFixtures + "values.xml",
                   {
                       {5, "\"type\" value \"11\" is not an enemy type (0 to 10, or 20 for the boss)"},
                       {6, "\"type\" value \"-1\" is not an enemy type"},
                       {7, "\"bloods\" value \"0\" is not a positive life"},
                       {8, "\"bloods\" value \"-4\" is not a positive life"},
                       {8, "\"delaytime\" value \"-0.5\" is negative"},
                       {9, "\"shoottime\" value \"-1\" is negative: the plane fires a volley every frame"},
                       {10, "no \"shoottime\" on a plane that fires (mode 12): it fires a volley every frame"},
                       {11, "\"shoottime\" value \"0\" on a plane that fires (mode 2)"},
                       {12, "\"bloods\" value \"x\" is not a whole number"},
                       {20, "\"bloods\" value \"0\" is not a positive life"},
                   });
}

// What the game makes of a level as a whole: it ends a level at the record
// limit (so a boss beyond it never comes) and passes over a second boss.
TEST_F(LevelCheckerTest, ReportsTheRecordLimitAndASecondBoss)
{
    const std::size_t limit = FileParse::kLevelRecordLimit;
    std::string many = "1";
    for (std::size_t i = 1; i * 3 <= limit; ++i)
        many += ",1";
    // A plane that flies through the screen and away without firing.
    const std::string flier = "<e position=\"240,900\" speed=\"0,-300\" type=\"1\" mode=\"3\"/>";
    const std::string path = ::testing::TempDir() + "levels-held.xml";
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        << "<r>\n<planes>\n<g id=\"1\">" << flier << flier << flier
        << "</g>\n<g id=\"2\"><e type=\"20\"/></g>\n</planes>\n<levels>\n"
        << "<l planebatch=\"" << many << ",2\"/>\n<l planebatch=\"1,2,1,2\"/>\n<l planebatch=\"1,2\"/>\n"
        << "<l planebatch=\"2\"/>\n<l planebatch=\"2\"/>\n<l planebatch=\"2\"/>\n</levels>\n</r>\n";
    const std::string records = std::to_string((limit / 3 + 1) * 3 + 1);
    expectFindings(path, {
                             {7, ("level 1 names " + records + " records, more than the " + std::to_string(limit) +
                                  " a level may release: the game ends it after the first " + std::to_string(limit))
                                     .c_str()},
                             {7, "level 1: its boss record comes after the first"},
                             {8, "level 2: group 2 brings a second boss record: the game passes it over"},
                         });
    std::remove(path.c_str());
}

TEST_F(LevelCheckerTest, CleanFilesPass)
{
    for (const std::string& path : {kCheckerFixtures + "clean.xml", kShippedAssets + "level.xml"}) {
        const CheckResult result = check(path);
        EXPECT_EQ(result.code, kLevelFileClean) << result.report;
        EXPECT_NE(result.report.find("clean: 6 levels"), std::string::npos) << result.report;
    }
}

// Every plane's life as its level scales it at 28 points a life point and
// 150 for the kill, the boss's life at 12 and 2000 for its fall: the most a
// level can give, beside the score its three stars take.
TEST_F(LevelCheckerTest, SaysWhatEachLevelCanGiveBesideItsStarLine)
{
    const CheckResult result = check(kCheckerFixtures + "clean.xml");
    for (const char* line : {
             // 10 x 28 + 150, 3 x 28 + 150, 3000 x 12 + 2000
             "level 1 gives at most 38664 points; three stars take more than 320000 (0.12 of it)",
             // lives 11 and 3 (3.3 whole) twice over, and the boss
             "level 2 gives at most 39384 points; three stars take more than 350000 (0.11 of it)",
             "level 5 gives at most 38000 points; three stars take more than 360000 (0.11 of it)",
         })
        EXPECT_NE(result.report.find(line), std::string::npos) << line << "\n" << result.report;
}

TEST_F(LevelCheckerTest, FilesThatDoNotLoadExitWithTwo)
{
    for (const char* name : {"broken.xml", "missing.xml"}) {
        const CheckResult result = check(kCheckerFixtures + name);
        EXPECT_EQ(result.code, kLevelFileDoesNotLoad) << name;
        EXPECT_NE(result.report.find("does not load"), std::string::npos) << result.report;
    }
}

// /dev/zero was read without end and a pipe blocked the checker: only a
// regular file is read, and the report says what was given instead.
TEST_F(LevelCheckerTest, OnlyARegularFileIsRead)
{
    char pattern[] = "/tmp/cb-check-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string folder = pattern;
    ASSERT_EQ(::mkfifo((folder + "/pipe.xml").c_str(), 0600), 0);
    const std::pair<std::string, const char*> cases[] = {
        {"/dev/zero", "/dev/zero: does not load: the file is not a regular file"},
        {folder + "/pipe.xml", "pipe.xml: does not load: the file is not a regular file"},
        {folder, ": does not load: the file is a folder"},
    };
    for (const auto& [path, line] : cases) {
        const CheckResult result = check(path);
        EXPECT_EQ(result.code, kLevelFileDoesNotLoad) << path;
        EXPECT_NE(result.report.find(line), std::string::npos) << result.report;
    }
    std::filesystem::remove_all(folder);
}

// A file cut off anywhere (inside the opening comment, inside an element or
// between elements) names the line it ends on.
TEST_F(LevelCheckerTest, AFileCutShortNamesTheLineWhereItEnds)
{
    std::ifstream shipped(kShippedAssets + "level.xml", std::ios::binary);
    const std::string whole((std::istreambuf_iterator<char>(shipped)), std::istreambuf_iterator<char>());
    ASSERT_GT(whole.size(), 9000u);
    const std::string path = ::testing::TempDir() + "cut-level.xml";
    for (const std::size_t length : {std::size_t(60), std::size_t(1500), std::size_t(3000), std::size_t(5000),
                                     std::size_t(9000), whole.size() - 12}) {
        const std::string cut = whole.substr(0, length);
        std::ofstream(path, std::ios::binary | std::ios::trunc) << cut;
        int endLine = 1;
        for (const char c : cut.substr(0, cut.size() - 1))
            endLine += c == '\n';
        const CheckResult result = check(path);
        EXPECT_EQ(result.code, kLevelFileDoesNotLoad) << length;
        EXPECT_NE(result.report.find("line " + std::to_string(endLine)), std::string::npos)
            << length << ": " << result.report;
    }
    std::remove(path.c_str());
}

// What the game's wave director makes of the shipped levels: every level is
// a stage of 2.5 to 4 minutes before its boss, long enough for both story
// cards, and the stages grow harder.
class ShippedDataTest : public cbtest::DirectorTest {
protected:
    void SetUp() override
    {
        DirectorTest::SetUp();
        APPData::purge();
        char pattern[] = "/tmp/cb-shipped-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_writable = pattern;
        director().fileUtils().setAssetsRoot(kShippedAssets);
        director().fileUtils().setWritablePath(m_writable + "/");
        FileParse::readParse();
    }
    void TearDown() override
    {
        APPData::purge();
        std::remove((m_writable + "/level.xml").c_str());
        std::remove((m_writable + "/string.xml").c_str());
        std::remove(m_writable.c_str());
        DirectorTest::TearDown();
    }
    std::string m_writable;
};

struct Stage {
    std::size_t groups = 0;
    double secondsToBoss = 0;
    int bosses = 0;
    bool bossIsLast = false;
    int bossLife = 0;
    double enemyLife = 0;
};

// The release timeline of the wave director: the first record 4 s in, each
// later one its delay (scaled by the level) after the one before, and 8 s
// more at the two group changes that bring a story card.
Stage stageOf(int level)
{
    FileParse::getLevelData(level);
    std::queue<BatchTurn> queue = APPData::shareAppData()->batchQueue;
    Stage stage;
    stage.groups = queue.size();
    const float factor = 1.1f - float(level) * 0.1f;
    double ms = 4000;
    bool first = true;
    for (int change = 0; !queue.empty(); queue.pop(), ++change) {
        if (change == 1 || change == 25)
            ms += 8000;
        const BatchTurn& turn = queue.front();
        for (const EnemyAttr& attr : std::span(turn.batch->enemies).first(turn.records)) {
            if (!first)
                ms += double(int(attr.delaytime * 1000.0f * factor));
            first = false;
            stage.bossIsLast = isBossType(attr.type);
            if (stage.bossIsLast) {
                ++stage.bosses;
                stage.bossLife = attr.bloods;
                stage.secondsToBoss = ms / 1000;
            } else {
                stage.enemyLife += attr.bloods * (0.9 + 0.1 * level);
            }
        }
    }
    return stage;
}

TEST_F(ShippedDataTest, EveryLevelIsAFullStageEndingWithItsBoss)
{
    ASSERT_EQ(APPData::shareAppData()->levelBatches.size(), 6u);
    Stage previous;
    for (int level = 1; level <= 6; ++level) {
        const Stage stage = stageOf(level);
        EXPECT_GE(stage.groups, 26u) << "level " << level << " needs 26 groups for its second story card";
        EXPECT_EQ(stage.bosses, 1) << "level " << level;
        EXPECT_TRUE(stage.bossIsLast) << "level " << level;
        EXPECT_GE(stage.secondsToBoss, 150) << "level " << level;
        EXPECT_LE(stage.secondsToBoss, 240) << "level " << level;
        if (level > 1) {
            EXPECT_GT(stage.bossLife, previous.bossLife) << "level " << level;
            EXPECT_GT(stage.enemyLife, previous.enemyLife) << "level " << level;
        }
        previous = stage;
    }
}

TEST_F(ShippedDataTest, EveryEnemyTypeAndMovementModeIsUsed)
{
    std::set<int> types;
    std::set<int> modes;
    for (int level = 1; level <= 6; ++level) {
        FileParse::getLevelData(level);
        for (std::queue<BatchTurn> queue = APPData::shareAppData()->batchQueue; !queue.empty(); queue.pop())
            for (const EnemyAttr& attr : std::span(queue.front().batch->enemies).first(queue.front().records)) {
                types.insert(attr.type);
                if (!isBossType(attr.type))
                    modes.insert(attr.mode);
            }
    }
    // Type 0, the type of a record that names none, is left out.
    for (const EnemyType& row : enemyTypes())
        EXPECT_EQ(types.count(row.type), row.type == 0 ? 0u : 1u) << "type " << row.type;
    // The first mode beyond the table stands for all of them.
    for (int mode = 0; mode <= int(enemyModes().size()); ++mode)
        EXPECT_TRUE(modes.count(mode)) << "mode " << mode;
}

// Lines of a text wrapped at word boundaries into lines of at most width
// characters.
int wrappedLines(const std::string& text, std::size_t width)
{
    std::istringstream words(text);
    int count = 0;
    std::size_t used = 0;
    for (std::string word; words >> word;) {
        if (count == 0 || used + 1 + word.size() > width) {
            ++count;
            used = word.size();
        } else {
            used += 1 + word.size();
        }
    }
    return count;
}

TEST_F(ShippedDataTest, InterfaceTextsFitTheirBoxes)
{
    const std::vector<PersonDialog>& dialogs = APPData::shareAppData()->dialogs;
    ASSERT_FALSE(dialogs.empty());
    const std::vector<DialogMessage>& messages = dialogs[0].messages;
    ASSERT_GE(messages.size(), 10u);
    // Box sizes of the help pages and the upgrade notice on the 480-point
    // screen; at font size 20 the game's font takes about 10 points a
    // character and 29 points a line (a line more than the box holds is cut
    // off on screen).
    struct Box {
        int message;
        float width;
        float height;
    };
    const Box boxes[] = {{1, 336, 70}, {2, 192, 180}, {3, 192, 150}, {4, 288, 100}, {5, 288, 40},
                         {6, 288, 40}, {7, 288, 40},  {8, 288, 40},  {9, 336, 50}};
    for (const Box& box : boxes) {
        const std::string& text = messages[std::size_t(box.message)].text;
        EXPECT_FALSE(text.empty()) << "message " << box.message;
        const int lineCount = wrappedLines(text, std::size_t(box.width / 10));
        EXPECT_LE(lineCount * 29, int(box.height)) << "message " << box.message << ": \"" << text << "\"";
    }
}

} // namespace

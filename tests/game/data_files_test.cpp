// The readers of level.xml and string.xml, the copy into the writable folder
// and the behaviour on damaged copies.
#include "EngineTestSupport.hpp"

#include "app/Globals.hpp"
#include "data/APPData.hpp"
#include "data/FileParse.hpp"

#include "engine/FileUtils.hpp"

#include <cfloat>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

// Ends in a slash because file names are appended to it directly.
const std::string kFixtures = std::string(CB_FIXTURES_DIR) + "/data/";

// Reads in binary so that comparisons are byte for byte. A file that cannot be opened gives an
// empty string, so two missing files would compare equal.
std::string readFile(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// Replaces any earlier content. The temporary stream closes at the end of the statement, so the
// bytes are written out before a reader opens the file.
void writeFile(const fs::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

std::vector<int> typesOf(const std::vector<EnemyAttr>& enemies)
{
    std::vector<int> types;
    for (const EnemyAttr& attr : enemies)
        types.push_back(attr.type);
    return types;
}

// The group id and the records of each turn the store's queue holds.
std::vector<std::pair<int, std::size_t>> queuedTurns()
{
    std::vector<std::pair<int, std::size_t>> turns;
    // A std::queue can only be walked by popping, so the loop empties a copy and leaves the
    // store's queue for further checks.
    for (std::queue<BatchTurn> queue = APPData::shareAppData()->batchQueue; !queue.empty(); queue.pop())
        turns.emplace_back(queue.front().batch->id, queue.front().records);
    return turns;
}

// A director, a fresh data store and an empty writable folder per test; the
// assets folder is the readers' fixtures unless a test says otherwise.
class DataFilesTest : public cbtest::DirectorTest {
protected:
    // The purge drops whatever store an earlier test left. Only the writable folder is created
    // here; a test that wants its own assets calls makeAssets.
    void SetUp() override
    {
        DirectorTest::SetUp();
        APPData::purge();
        // mkdtemp writes the chosen name over the X characters, so this must be a modifiable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/cb-data-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_root = pattern;
        fs::create_directory(m_root / "writable");
        useFolders(kFixtures, (m_root / "writable").string() + "/");
    }

    // Undoes the set-up in reverse: the store goes first, then the folder tree with all that the
    // test wrote, and the base fixture last.
    void TearDown() override
    {
        APPData::purge();
        fs::remove_all(m_root);
        DirectorTest::TearDown();
    }

    void useFolders(const std::string& assets, const std::string& writable)
    {
        director().fileUtils().setAssetsRoot(assets);
        director().fileUtils().setWritablePath(writable);
    }

    // An assets folder of the test's own, holding the two given files.
    std::string makeAssets(const std::string& level, const std::string& strings)
    {
        // An existing folder is accepted, so a second call overwrites both files in place. The
        // first-launch test uses this to change the assets under an existing copy.
        const fs::path assets = m_root / "assets";
        fs::create_directories(assets);
        writeFile(assets / "level.xml", level);
        writeFile(assets / "string.xml", strings);
        return assets.string() + "/";
    }

    // Launch as the game does it: a new store, then the readers.
    APPData& launch()
    {
        // Purging first makes the readers fill a new store, so a reference kept from an earlier
        // launch must not be used after this call.
        APPData::purge();
        FileParse::readParse();
        return *APPData::shareAppData();
    }

    fs::path writable() const { return m_root / "writable"; }

    fs::path m_root;
};

// The two global bullet arrays live exactly as long as the store: creating it sets them and
// purging it resets them to null.
TEST_F(DataFilesTest, StoreCreatesTheBulletArraysAndPurgeReleasesThem)
{
    APPData::shareAppData();
    ASSERT_NE(player_Bullet, nullptr);
    ASSERT_NE(enemy_Bullet, nullptr);
    EXPECT_EQ(player_Bullet->count(), 0u);
    EXPECT_EQ(APPData::shareAppData(), APPData::shareAppData());
    APPData::purge();
    EXPECT_EQ(player_Bullet, nullptr);
    EXPECT_EQ(enemy_Bullet, nullptr);
}

// The first record covers well-formed values and a pair without a comma; the second covers blanks,
// trailing junk, an empty value and fractions in a whole-number field.
TEST_F(DataFilesTest, EnemyRecordsFollowTheNumberAndPairSyntax)
{
    APPData& data = launch();
    ASSERT_EQ(data.batches.count(1), 1u);
    EnemyBatch group = data.batches.at(1);
    EXPECT_EQ(group.counts, 2);
    ASSERT_EQ(group.enemies.size(), 2u) << "enemy elements are read whatever their names";
    const EnemyAttr first = group.enemies[0];
    const EnemyAttr second = group.enemies[1];

    EXPECT_EQ(first.position, engine::Point(0, 0)) << "a pair without a comma keeps its default";
    EXPECT_EQ(first.speed, engine::Point(-2.5f, -4));
    EXPECT_EQ(first.type, 3);
    EXPECT_EQ(first.bloods, 12);
    EXPECT_EQ(first.mode, 2);
    EXPECT_FLOAT_EQ(first.degree, 45.5f);
    EXPECT_EQ(first.rotate, 30);
    EXPECT_FLOAT_EQ(first.delaytime, 1.5f);
    EXPECT_FLOAT_EQ(first.shoottime, 0.75f);
    EXPECT_EQ(first.animation, 2);

    EXPECT_EQ(second.type, 7) << "leading blanks and trailing junk read as atoi reads them";
    EXPECT_EQ(second.bloods, 0) << "an empty integer reads as 0";
    EXPECT_EQ(second.rotate, -30) << "truncated toward zero";
    EXPECT_EQ(second.position, engine::Point(10, 20));
    EXPECT_EQ(second.speed, engine::Point(3, 0));
    EXPECT_EQ(second.mode, 0);
    EXPECT_FLOAT_EQ(second.delaytime, 0);
}

// Each bound is checked exactly, for whole numbers and floats alike. The rotation is a number cut
// to an integer, so it too must be clamped to the integer range.
TEST_F(DataFilesTest, OutOfRangeNumbersSaturateInsteadOfOverflowing)
{
    APPData& data = launch();
    const EnemyAttr attr = data.batches.at(2).enemies.front();
    EXPECT_EQ(attr.type, INT32_MAX);
    EXPECT_EQ(attr.bloods, INT32_MIN);
    EXPECT_EQ(attr.degree, FLT_MAX);
    EXPECT_EQ(attr.delaytime, 0) << "nan reads as 0";
    EXPECT_EQ(attr.shoottime, -FLT_MAX);
    EXPECT_EQ(attr.rotate, INT32_MAX);
}

// Takes its expected values from the C library where that is well defined, and spells them out
// where it is not, as atoi has no defined result beyond the int range.
TEST_F(DataFilesTest, NumberReadersMatchAtoiAndStrtodInRange)
{
    const char* integers[] = {"0", "42", "-17", "  +8", "\t12abc", "3.9", "-0", "x1", "", "2147483647", "-2147483648"};
    for (const char* text : integers)
        EXPECT_EQ(FileParse::readInt(text), std::atoi(text)) << "\"" << text << "\"";
    // One past each end of the int range, the nearest values that must saturate; the ends
    // themselves are in the list above.
    EXPECT_EQ(FileParse::readInt("2147483648"), INT32_MAX);
    EXPECT_EQ(FileParse::readInt("-2147483649"), INT32_MIN);
    EXPECT_EQ(FileParse::readInt("99999999999999999999999"), INT32_MAX);
    EXPECT_EQ(FileParse::readInt(nullptr), 0);

    const char* numbers[] = {"1.5", "-2.25e2", " 7", "0x10", "4abc", "", "1e-50"};
    // The double is narrowed to float before comparing, so 1e-50, too small for a float, must read
    // as 0.
    for (const char* text : numbers)
        EXPECT_EQ(FileParse::readNumber(text), float(std::strtod(text, nullptr))) << "\"" << text << "\"";
    EXPECT_EQ(FileParse::readNumber("inf"), FLT_MAX);
    // Fits a double but not a float, whose largest value is about 3.4e38, so the clamp has to come
    // before the narrowing.
    EXPECT_EQ(FileParse::readNumber("-1e39"), -FLT_MAX);
    EXPECT_EQ(FileParse::readTruncated("-1e300"), INT32_MIN);
    EXPECT_EQ(FileParse::readTruncated("nan"), 0);
}

// Exactly two records of type 6 remain under id 3, which shows that a later group with the same id
// takes the place of the earlier one instead of adding to it.
TEST_F(DataFilesTest, GroupsReplaceByIdAndOnlyPlanesSectionsCount)
{
    APPData& data = launch();
    EXPECT_EQ(data.batches.count(9), 0u) << "groups outside a planes section are ignored";
    const EnemyBatch& replaced = data.batches.at(3);
    EXPECT_EQ(replaced.counts, 4);
    EXPECT_EQ(typesOf(replaced.enemies), (std::vector<int>{6, 6}));
    EXPECT_EQ(replaced.enemies.front().bloods, 1) << "a missing attribute takes its default";
}

TEST_F(DataFilesTest, OnlyTheLastLevelsSectionWithChildrenCounts)
{
    APPData& data = launch();
    // The level without "planebatch" adds nothing, the empty section at the
    // end changes nothing.
    EXPECT_EQ(data.levelBatches, (std::vector<std::string>{"1,2,3", ",1,2", "1,2,", "3,,3", "7"}));
}

// Each case pairs a level with its expected turns, a turn being a group id and its record count.
// Level 2 reads \",1,2\": the leading empty piece drops out and groups 1 and 2 remain, with 2
// records and 1.
TEST_F(DataFilesTest, GetLevelDataSplitsTheGroupListAtCommas)
{
    launch();
    using Turns = std::vector<std::pair<int, std::size_t>>;
    const std::pair<int, Turns> cases[] = {
        {1, {{1, 2}, {2, 1}, {3, 2}}},
        {2, {{1, 2}, {2, 1}}},
        {3, {{1, 2}, {2, 1}}},
        // The empty piece names group 0, which the file lacks: passed over,
        // as an id the file lacks is.
        {4, {{3, 2}, {3, 2}}},
        {5, {}},
    };
    for (const auto& [level, turns] : cases) {
        FileParse::getLevelData(level);
        EXPECT_EQ(queuedTurns(), turns) << "level " << level;
    }
    // Looking up an id must not insert it, as indexing a map with operator[] would.
    EXPECT_EQ(APPData::shareAppData()->batches.count(7), 0u) << "an unknown id adds no group to the catalogue";
}

// A group named twice is two turns of the one group, not two copies of it.
TEST_F(DataFilesTest, TurnsShareTheirGroupWithTheCatalogue)
{
    launch();
    FileParse::getLevelData(4);
    APPData& data = *APPData::shareAppData();
    // Asserted first because front and back are undefined on an empty queue.
    ASSERT_EQ(data.batchQueue.size(), 2u);
    // Compares addresses, not contents: a turn points into the store's catalogue, so the
    // catalogue's groups must stay in place while turns are queued.
    EXPECT_EQ(data.batchQueue.front().batch, &data.batches.at(3));
    EXPECT_EQ(data.batchQueue.back().batch, &data.batches.at(3));
}

// However a file multiplies its groups, a level releases at most the limit:
// the turn that reaches it is cut short and later turns are dropped, and
// the reading says so, naming the level.
TEST_F(DataFilesTest, ALevelEndsAtTheRecordLimit)
{
    // Derived from the constant so that the file grows with the limit. Group 1 has 3 records,
    // group 2 alone exceeds the limit by 500, and group 3 is a single boss.
    const std::size_t limit = FileParse::kLevelRecordLimit;
    std::string three;
    for (int i = 0; i < 3; ++i)
        three += "<e type=\"1\"/>";
    std::string file = "<r><planes><g id=\"1\">" + three + "</g><g id=\"2\">";
    for (std::size_t i = 0; i < limit + 500; ++i)
        file += "<e/>";
    file += "</g><g id=\"3\"><e type=\"20\"/></g></planes><levels>";
    // One boss record followed by as many turns of group 1 as the limit, which makes 3 * limit + 1
    // records named in all, the total the log line must give.
    std::string manyTurns = "3";
    for (std::size_t i = 0; i < limit; ++i)
        manyTurns += ",1";
    file += "<l planebatch=\"1,3\"/><l planebatch=\"" + manyTurns + "\"/><l planebatch=\"2,3\"/></levels></r>";
    useFolders(makeAssets(file, "<r/>"), writable().string() + "/");
    // Capturing starts before the launch because the limit is reported while the file is read, not
    // when a level is chosen.
    cbtest::LogCapture log;
    launch();
    const std::string text = log.text();
    EXPECT_EQ(text.find("level 1 of"), std::string::npos) << text;
    EXPECT_NE(text.find("level 2 of " + (writable() / "level.xml").string() + " names " +
                        std::to_string(3 * limit + 1) + " records, more than the " + std::to_string(limit) +
                        " a level may release"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("level 3 of"), std::string::npos) << text;

    FileParse::getLevelData(1);
    EXPECT_EQ(queuedTurns(), (std::vector<std::pair<int, std::size_t>>{{1, 3}, {3, 1}}));
    FileParse::getLevelData(2);
    const auto turns = queuedTurns();
    // After the boss, limit - 1 records remain at three a turn, rounded up. With a limit of 12
    // that is 11 records in 4 turns, the last holding 2, so 5 turns with the boss.
    ASSERT_EQ(turns.size(), 1 + (limit - 1 + 2) / 3);
    std::size_t records = 0;
    for (const auto& turn : turns)
        records += turn.second;
    EXPECT_EQ(records, limit);
    // Needs a limit for which limit - 1 is not a multiple of three. With 10 the last turn would be
    // whole, 3 records, while the remainder gives 0.
    EXPECT_EQ(turns.back(), std::make_pair(1, (limit - 1) % 3)) << "the last turn is cut short";
    // Group 2 fills the level by itself: it is cut to the limit and the boss turn behind it is
    // dropped.
    FileParse::getLevelData(3);
    EXPECT_EQ(queuedTurns(), (std::vector<std::pair<int, std::size_t>>{{2, limit}}));
}

TEST_F(DataFilesTest, LevelOutsideTheFileGivesAnEmptyQueueAndALogLine)
{
    launch();
    // The fixture has levels 1 to 5, so 0 and 6 sit just outside. The int extremes guard the index
    // arithmetic, as INT_MIN - 1 would overflow.
    for (int level : {0, -1, 6, INT_MAX, INT_MIN}) {
        // Fills the queue first, so that finding it empty afterwards proves the failed call
        // cleared it.
        FileParse::getLevelData(1);
        // A new capture for each level, so the message found belongs to this call.
        cbtest::LogCapture log;
        FileParse::getLevelData(level);
        EXPECT_TRUE(APPData::shareAppData()->batchQueue.empty()) << level;
        EXPECT_NE(log.text().find("level " + std::to_string(level) + " is not in level.xml"), std::string::npos);
    }
}

// Reads the log and the store from one launch: the dialogs show what is kept, the log which child
// was read and which block lacked a number.
TEST_F(DataFilesTest, DialogBlocksFollowTheLevelBlockRules)
{
    std::string logText;
    {
        // The inner scope ends the capture before the checks; the text is copied out because the
        // capture is gone by then.
        cbtest::LogCapture log;
        launch();
        logText = log.text();
    }
    const std::vector<PersonDialog>& dialogs = APPData::shareAppData()->dialogs;
    ASSERT_EQ(dialogs.size(), 2u) << "a block without lines is dropped; only the first child is read";
    EXPECT_EQ(dialogs[0].firstNumber, 5);
    EXPECT_EQ(dialogs[0].secondNumber, 7);
    ASSERT_EQ(dialogs[0].messages.size(), 3u);
    EXPECT_EQ(dialogs[0].messages[0].text, "Drag & fly");
    EXPECT_EQ(dialogs[0].messages[0].id, 3);
    EXPECT_EQ(dialogs[0].messages[0].position, 2);
    EXPECT_EQ(dialogs[0].messages[1].text, "");
    EXPECT_EQ(dialogs[0].messages[1].id, 1);
    EXPECT_EQ(dialogs[0].messages[2].text, "third");
    EXPECT_EQ(dialogs[1].firstNumber, 4);
    EXPECT_EQ(dialogs[1].secondNumber, 0) << "a missing second number reads as 0";
    EXPECT_NE(logText.find("dialogs"), std::string::npos) << "the first child's name is logged";
    EXPECT_NE(logText.find("needs two numbers"), std::string::npos);
}

TEST_F(DataFilesTest, FirstLaunchCopiesAndLaterLaunchesKeepTheCopy)
{
    // Starts from copies of the fixtures in a folder of the test's own, since the assets are
    // rewritten between the two launches.
    const std::string assets = makeAssets(readFile(kFixtures + "level.xml"), readFile(kFixtures + "string.xml"));
    useFolders(assets, writable().string() + "/");
    EXPECT_FALSE(FileParse::isFileExist("level.xml"));
    EXPECT_FALSE(FileParse::isFileExist(nullptr));
    launch();
    EXPECT_TRUE(FileParse::isFileExist("level.xml"));
    EXPECT_EQ(readFile(writable() / "level.xml"), readFile(kFixtures + "level.xml"));
    EXPECT_EQ(readFile(writable() / "string.xml"), readFile(kFixtures + "string.xml"));
    // No temporary file may stay beside the finished copy.
    EXPECT_FALSE(fs::exists(writable() / "level.xml.tmp"));

    // The new asset has one level and no dialogs, so the counts of 5 and 2 below can only come
    // from the copy made by the first launch.
    makeAssets("<r><levels><level planebatch=\"42\"/></levels></r>", "<r/>");
    APPData& data = launch();
    EXPECT_EQ(data.levelBatches.size(), 5u) << "the writable copy is read, not the changed asset";
    EXPECT_EQ(data.dialogs.size(), 2u);
}

TEST_F(DataFilesTest, UnwritableFolderFallsBackToTheAssets)
{
    // A plain file where the folder should be makes every write beneath it fail, even for root,
    // whom permissions would not stop.
    writeFile(m_root / "not-a-folder", "");
    useFolders(kFixtures, (m_root / "not-a-folder").string() + "/");
    cbtest::LogCapture log;
    APPData& data = launch();
    EXPECT_NE(log.text().find("cannot write"), std::string::npos);
    EXPECT_EQ(data.levelBatches.size(), 5u);
    EXPECT_EQ(data.dialogs.size(), 2u);
}

// A copy that exists but cannot be read (here a folder and a pipe; its
// permissions would do the same for anyone but root) is the designer's: it
// is left alone, said in the log, and the shipped file is played.
TEST_F(DataFilesTest, UnreadableCopyIsKeptAndTheShippedFileRead)
{
    fs::create_directory(writable() / "level.xml");
    // Opening a pipe for reading blocks until something writes to it, so a reader that opened it
    // without checking its kind would hang this test.
    ASSERT_EQ(::mkfifo((writable() / "string.xml").c_str(), 0600), 0);
    cbtest::LogCapture log;
    APPData& data = launch();
    const std::string text = log.text();
    EXPECT_EQ(data.levelBatches.size(), 5u);
    EXPECT_EQ(data.dialogs.size(), 2u);
    // Both odd entries must survive the launch: falling back to the shipped files does not entitle
    // the readers to delete or replace them.
    EXPECT_TRUE(fs::is_directory(writable() / "level.xml"));
    EXPECT_TRUE(fs::is_fifo(writable() / "string.xml"));
    EXPECT_NE(text.find("level.xml is a folder; it is left as it is"), std::string::npos) << text;
    EXPECT_NE(text.find("string.xml is not a regular file; it is left as it is"), std::string::npos) << text;
}

// With neither an asset nor a copy, launching still returns a usable store, and asking it for a
// level gives an empty queue instead of failing.
TEST_F(DataFilesTest, MissingFilesLeaveTheDataEmpty)
{
    useFolders((m_root / "no-assets").string() + "/", writable().string() + "/");
    cbtest::LogCapture log;
    APPData& data = launch();
    EXPECT_TRUE(data.batches.empty());
    EXPECT_TRUE(data.levelBatches.empty());
    EXPECT_TRUE(data.dialogs.empty());
    EXPECT_NE(log.text().find("level.xml is missing"), std::string::npos);
    EXPECT_NE(log.text().find("string.xml is missing"), std::string::npos);
    FileParse::getLevelData(1);
    EXPECT_TRUE(data.batchQueue.empty());
}

// One way to spoil a file: a label for failure messages and a function from the sound bytes to the
// damaged ones. A plain function pointer is enough as long as the lambdas capture nothing.
struct Damage {
    const char* name;
    std::string (*apply)(const std::string&);
};
// Applied to both fixtures, which must hold at least 60 bytes: the NUL case splits there, and
// substr throws when its start lies past the end. The byte E2 opens a three-byte UTF-8 sequence,
// so ending on it leaves the character unfinished.
const Damage kDamages[] = {
    {"truncated", [](const std::string& s) { return s.substr(0, s.size() / 2); }},
    {"NUL inside", [](const std::string& s) { return s.substr(0, 60) + std::string(1, '\0') + s.substr(60); }},
    {"garbage", [](const std::string& s) { return std::string(s.size(), '\x9c'); }},
    {"UTF-8 lead byte at the end", [](const std::string& s) { return s.substr(0, s.size() / 3) + "\xE2"; }},
    {"empty", [](const std::string&) { return std::string(); }},
};

// A damaged string copy costs only the texts: no shipped file is read in its place, and the levels
// still load.
TEST_F(DataFilesTest, DamagedStringCopyLeavesTheTextsEmpty)
{
    for (const Damage& damage : kDamages) {
        // Removing the level copy lets each round take a fresh one from the fixtures, so the 5
        // levels do not depend on the round before.
        fs::remove(writable() / "level.xml");
        writeFile(writable() / "string.xml", damage.apply(readFile(kFixtures + "string.xml")));
        cbtest::LogCapture log;
        APPData& data = launch();
        EXPECT_TRUE(data.dialogs.empty()) << damage.name;
        EXPECT_EQ(data.levelBatches.size(), 5u) << damage.name;
        EXPECT_NE(log.text().find("string.xml did not load"), std::string::npos) << damage.name;
    }
}

// A copy that gives no battle to play, damaged or with no level that has a
// record, would be a battle that never ends: it is kept aside under a name
// of its own and a fresh copy of the shipped file is played. A copy with
// one level to play is the designer's and stays.
TEST_F(DataFilesTest, ALevelCopyWithNoBattleToPlayIsSetAsideForTheShippedFile)
{
    const std::string shipped = readFile(kFixtures + "level.xml");
    std::vector<std::pair<std::string, std::string>> copies;
    for (const Damage& damage : kDamages)
        copies.emplace_back(damage.name, damage.apply(shipped));
    // The two extra cases are well-formed XML. Here group 1 is empty and group 2 does not exist,
    // so the level has no record; the next one has a record but no level to release it.
    copies.emplace_back("no records", "<r><planes><g id=\"1\"/></planes><levels><l planebatch=\"1,2\"/></levels></r>");
    copies.emplace_back("no levels", "<r><planes><g id=\"1\"><e/></g></planes></r>");
    for (const auto& [name, bytes] : copies) {
        // Emptying the folder frees the name ending in .broken-1, which the log line and the file
        // check below expect in each round.
        fs::remove_all(writable());
        fs::create_directory(writable());
        writeFile(writable() / "level.xml", bytes);
        cbtest::LogCapture log;
        APPData& data = launch();
        const std::string copy = (writable() / "level.xml").string();
        EXPECT_NE(log.text().find(copy + " gives no level with enemy records; kept it as " + copy +
                                  ".broken-1 and read the shipped level.xml instead"),
                  std::string::npos)
            << name << "\n"
            << log.text();
        // The set-aside file must match the bad copy byte for byte, so nothing the designer wrote
        // is lost.
        EXPECT_EQ(readFile(copy + ".broken-1"), bytes) << name;
        EXPECT_EQ(data.levelBatches.size(), 5u) << name;
        EXPECT_EQ(data.batches.size(), 3u) << name << ": nothing of the copy stays";
        // The shipped file is also copied back under the usual name, not merely read from the
        // assets.
        EXPECT_EQ(readFile(copy), shipped) << name;
    }

    fs::remove_all(writable());
    fs::create_directory(writable());
    // Level 1 releases one record while level 2 names a group that does not exist. One playable
    // level is enough to keep the copy, and 2 levels instead of 5 show that it was the one read.
    const std::string onePlayable = "<r><planes><g id=\"1\"><e/></g></planes><levels><l planebatch=\"1\"/>"
                                    "<l planebatch=\"2\"/></levels></r>";
    writeFile(writable() / "level.xml", onePlayable);
    EXPECT_EQ(launch().levelBatches.size(), 2u);
    EXPECT_FALSE(fs::exists(writable() / "level.xml.broken-1"));
}

} // namespace

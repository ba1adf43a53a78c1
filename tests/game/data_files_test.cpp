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

namespace {

namespace fs = std::filesystem;

// Checks how FileParse turns level.xml and string.xml into the APPData store, from single numbers
// up to whole launches. Each test gets a temporary folder with a writable part; launch purges the
// store and runs readParse, and the test then inspects batches, levelBatches and dialogs.
// getLevelData goes one step further and fills batchQueue from the parsed groups. Other tests
// change the folders or damage the writable copies before launching. The store is shared by the
// whole process, so it is purged on both sides of each test.
const std::string kFixtures = std::string(CB_FIXTURES_DIR) + "/data/";

// Reads the raw bytes, so copies can be compared exactly. A file that cannot be opened reads as an
// empty string.
std::string readFile(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// Replaces whatever the file held. The temporary stream closes at the end of the statement, so the
// bytes are written out before a reader runs. The folder must already exist.
void writeFile(const fs::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// Takes the queue by value: a std::queue can only be walked by popping it, and this way the
// caller's group keeps its enemies.
std::vector<int> typesOf(std::queue<EnemyAttr> enemies)
{
    std::vector<int> types;
    for (; !enemies.empty(); enemies.pop())
        types.push_back(enemies.front().type);
    return types;
}

// A director, a fresh data store and an empty writable folder per test; the
// assets folder is the readers' fixtures unless a test says otherwise.
class DataFilesTest : public cbtest::DirectorTest {
protected:
    void SetUp() override
    {
        DirectorTest::SetUp();
        APPData::purge();
        // mkdtemp writes the unique name over the X characters, so this has to be a modifiable
        // array and not a pointer to a literal.
        char pattern[] = "/tmp/cb-data-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_root = pattern;
        fs::create_directory(m_root / "writable");
        useFolders(kFixtures, (m_root / "writable").string() + "/");
    }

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
        // May be called again within a test: an existing folder is accepted and both files are
        // overwritten, which is how a test changes its assets between launches.
        const fs::path assets = m_root / "assets";
        fs::create_directories(assets);
        writeFile(assets / "level.xml", level);
        writeFile(assets / "string.xml", strings);
        return assets.string() + "/";
    }

    // Launch as the game does it: a new store, then the readers.
    APPData& launch()
    {
        // Purging first makes each launch start from an empty store. Use the reference returned by
        // the latest launch, not one from before the purge.
        APPData::purge();
        FileParse::readParse();
        return *APPData::shareAppData();
    }

    // Has no trailing slash, so callers add one before passing it to useFolders.
    fs::path writable() const { return m_root / "writable"; }

    // Parent of everything a test writes, so TearDown can remove it all in one call.
    fs::path m_root;
};

TEST_F(DataFilesTest, StoreCreatesTheBulletArraysAndPurgeReleasesThem)
{
    // Called for its side effect: creating the store also creates the two global bullet arrays.
    APPData::shareAppData();
    ASSERT_NE(player_Bullet, nullptr);
    ASSERT_NE(enemy_Bullet, nullptr);
    EXPECT_EQ(player_Bullet->count(), 0u);
    EXPECT_EQ(APPData::shareAppData(), APPData::shareAppData());
    APPData::purge();
    EXPECT_EQ(player_Bullet, nullptr);
    EXPECT_EQ(enemy_Bullet, nullptr);
}

TEST_F(DataFilesTest, EnemyRecordsFollowTheNumberAndPairSyntax)
{
    APPData& data = launch();
    ASSERT_EQ(data.batches.count(1), 1u);
    // A copy, so that popping the first enemy to reach the second leaves the stored group intact.
    EnemyBatch group = data.batches.at(1);
    EXPECT_EQ(group.counts, 2);
    ASSERT_EQ(group.enemies.size(), 2u) << "enemy elements are read whatever their names";
    const EnemyAttr first = group.enemies.front();
    group.enemies.pop();
    const EnemyAttr second = group.enemies.front();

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

// Integers stop at the int32 limits and floats at plus or minus FLT_MAX. The limits are exact
// values, so plain equality is enough.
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

TEST_F(DataFilesTest, NumberReadersMatchAtoiAndStrtodInRange)
{
    // Each of these fits an int, because atoi has no defined result beyond that range. Blanks are
    // skipped and reading stops at the first odd character: "\t12abc" gives 12, "3.9" gives 3,
    // "x1" gives 0. Values out of range are compared with fixed limits below.
    const char* integers[] = {"0", "42", "-17", "  +8", "\t12abc", "3.9", "-0", "x1", "", "2147483647", "-2147483648"};
    for (const char* text : integers)
        EXPECT_EQ(FileParse::readInt(text), std::atoi(text)) << "\"" << text << "\"";
    EXPECT_EQ(FileParse::readInt("2147483648"), INT32_MAX);
    EXPECT_EQ(FileParse::readInt("-2147483649"), INT32_MIN);
    EXPECT_EQ(FileParse::readInt("99999999999999999999999"), INT32_MAX);
    EXPECT_EQ(FileParse::readInt(nullptr), 0);

    // strtod works in double and the result is narrowed to float, so "0x10" gives 16 and "1e-50"
    // becomes 0.
    const char* numbers[] = {"1.5", "-2.25e2", " 7", "0x10", "4abc", "", "1e-50"};
    for (const char* text : numbers)
        EXPECT_EQ(FileParse::readNumber(text), float(std::strtod(text, nullptr))) << "\"" << text << "\"";
    EXPECT_EQ(FileParse::readNumber("inf"), FLT_MAX);
    // Fits a double but not a float, whose largest value is about 3.4e38, so the clamp has to come
    // before the narrowing.
    EXPECT_EQ(FileParse::readNumber("-1e39"), -FLT_MAX);
    EXPECT_EQ(FileParse::readTruncated("-1e300"), INT32_MIN);
    EXPECT_EQ(FileParse::readTruncated("nan"), 0);
}

TEST_F(DataFilesTest, GroupsReplaceByIdAndOnlyPlanesSectionsCount)
{
    APPData& data = launch();
    EXPECT_EQ(data.batches.count(9), 0u) << "groups outside a planes section are ignored";
    const EnemyBatch& replaced = data.batches.at(3);
    // counts is 4 while two enemies are queued, so it must not be taken for the length of the
    // queue.
    EXPECT_EQ(replaced.counts, 4);
    EXPECT_EQ(typesOf(replaced.enemies), (std::vector<int>{6, 6}));
    EXPECT_EQ(replaced.enemies.front().bloods, 1) << "a missing attribute takes its default";
}

TEST_F(DataFilesTest, OnlyTheLastLevelsSectionWithChildrenCounts)
{
    // The lists are stored as written, stray commas included; getLevelData splits them later.
    // Level n is entry n - 1.
    APPData& data = launch();
    // The level without "planebatch" adds nothing, the empty section at the
    // end changes nothing.
    EXPECT_EQ(data.levelBatches, (std::vector<std::string>{"1,2,3", ",1,2", "1,2,", "3,,3", "7"}));
}

TEST_F(DataFilesTest, GetLevelDataSplitsTheGroupListAtCommas)
{
    launch();
    // ids are those the queued groups carry, which can differ from the ids in the list, and sizes
    // are their enemy counts.
    struct Case {
        int level;
        std::vector<int> ids;
        std::vector<std::size_t> sizes;
    };
    // A comma at either end adds no group: ",1,2" and "1,2," both play 1 and 2. A gap between
    // commas does: "3,,3" reads as 3, 0, 3, with an empty group in the middle. Level 5 lists
    // \"7\", which is unknown and so shows up with id 0 and no enemies.
    const Case cases[] = {
        {1, {1, 2, 3}, {2, 1, 2}}, {2, {1, 2}, {2, 1}},       {3, {1, 2}, {2, 1}},
        // An unknown id plays a new, empty group, whose own id stays 0.
        {4, {3, 0, 3}, {2, 0, 2}}, {5, {0}, {0}},
    };
    for (const Case& c : cases) {
        FileParse::getLevelData(c.level);
        // Copied before it is emptied, so the store's own queue is left alone.
        std::queue<EnemyBatch> queue = APPData::shareAppData()->batchQueue;
        std::vector<int> ids;
        std::vector<std::size_t> sizes;
        for (; !queue.empty(); queue.pop()) {
            ids.push_back(queue.front().id);
            sizes.push_back(queue.front().enemies.size());
        }
        EXPECT_EQ(ids, c.ids) << "level " << c.level;
        EXPECT_EQ(sizes, c.sizes) << "level " << c.level;
    }
    EXPECT_EQ(APPData::shareAppData()->batches.count(7), 1u) << "an unknown id enters an empty group";
}

TEST_F(DataFilesTest, GetLevelDataGivesFreshCopiesEachTime)
{
    launch();
    // Level 4 starts with group 3, which has two enemies. Popping one from the queue must change
    // neither the stored group nor the next queue built from it.
    FileParse::getLevelData(4);
    APPData& data = *APPData::shareAppData();
    data.batchQueue.front().enemies.pop();
    FileParse::getLevelData(4);
    EXPECT_EQ(data.batchQueue.front().enemies.size(), 2u);
    EXPECT_EQ(data.batches.at(3).enemies.size(), 2u);
}

TEST_F(DataFilesTest, LevelOutsideTheFileGivesAnEmptyQueueAndALogLine)
{
    launch();
    // The fixture has levels 1 to 5, so 0 and 6 are the nearest misses. INT_MIN also covers index
    // arithmetic, as a plain level - 1 would overflow there.
    for (int level : {0, -1, 6, INT_MAX, INT_MIN}) {
        // Fills the queue first, so that finding it empty afterwards proves the bad level cleared
        // it.
        FileParse::getLevelData(1);
        cbtest::LogCapture log;
        FileParse::getLevelData(level);
        EXPECT_TRUE(APPData::shareAppData()->batchQueue.empty()) << level;
        EXPECT_NE(log.text().find("level " + std::to_string(level) + " is not in level.xml"), std::string::npos);
    }
}

TEST_F(DataFilesTest, DialogBlocksFollowTheLevelBlockRules)
{
    std::string logText;
    {
        // Captures the launch alone; the text is copied out because the checks come after the
        // capture's scope.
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
    // A line with empty text keeps its place, so the messages after it do not move up an index.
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
    const std::string assets = makeAssets(readFile(kFixtures + "level.xml"), readFile(kFixtures + "string.xml"));
    useFolders(assets, writable().string() + "/");
    // The assets folder already holds level.xml at this point, so the answer concerns the writable
    // folder only.
    EXPECT_FALSE(FileParse::isFileExist("level.xml"));
    EXPECT_FALSE(FileParse::isFileExist(nullptr));
    launch();
    EXPECT_TRUE(FileParse::isFileExist("level.xml"));
    EXPECT_EQ(readFile(writable() / "level.xml"), readFile(kFixtures + "level.xml"));
    EXPECT_EQ(readFile(writable() / "string.xml"), readFile(kFixtures + "string.xml"));
    // No temporary file may stay behind once the copy is complete.
    EXPECT_FALSE(fs::exists(writable() / "level.xml.tmp"));

    // The new assets have one level and no dialogs, so the 5 levels and 2 dialogs found below can
    // only come from the writable copy.
    makeAssets("<r><levels><level planebatch=\"42\"/></levels></r>", "<r/>");
    APPData& data = launch();
    EXPECT_EQ(data.levelBatches.size(), 5u) << "the writable copy is read, not the changed asset";
    EXPECT_EQ(data.dialogs.size(), 2u);
}

TEST_F(DataFilesTest, UnwritableFolderFallsBackToTheAssets)
{
    // A regular file stands where the folder should be, so creating files under it fails whatever
    // rights the user running the test has.
    writeFile(m_root / "not-a-folder", "");
    useFolders(kFixtures, (m_root / "not-a-folder").string() + "/");
    cbtest::LogCapture log;
    APPData& data = launch();
    EXPECT_NE(log.text().find("cannot write"), std::string::npos);
    EXPECT_EQ(data.levelBatches.size(), 5u);
    EXPECT_EQ(data.dialogs.size(), 2u);
}

TEST_F(DataFilesTest, MissingFilesLeaveTheDataEmpty)
{
    // This folder is never created, and the writable one is empty, so neither place can supply a
    // file.
    useFolders((m_root / "no-assets").string() + "/", writable().string() + "/");
    cbtest::LogCapture log;
    APPData& data = launch();
    EXPECT_TRUE(data.batches.empty());
    EXPECT_TRUE(data.levelBatches.empty());
    EXPECT_TRUE(data.dialogs.empty());
    EXPECT_NE(log.text().find("level.xml is missing"), std::string::npos);
    EXPECT_NE(log.text().find("string.xml is missing"), std::string::npos);
    // Asking for a level with nothing loaded must still leave an empty queue.
    FileParse::getLevelData(1);
    EXPECT_TRUE(data.batchQueue.empty());
}

TEST_F(DataFilesTest, DamagedWritableCopiesLeaveTheDataEmpty)
{
    const std::string level = readFile(kFixtures + "level.xml");
    const std::string strings = readFile(kFixtures + "string.xml");
    struct Damage {
        const char* name;
        // A plain function pointer is enough, since the lambdas below capture nothing.
        std::string (*apply)(const std::string&);
    };
    // The NUL case cuts at byte 60, and substr throws beyond the end, so both fixtures must be at
    // least that long. The NUL is built by count because a literal would end at it. \xE2 opens a
    // three-byte UTF-8 sequence that never gets its other two bytes.
    const Damage damages[] = {
        {"truncated", [](const std::string& s) { return s.substr(0, s.size() / 2); }},
        {"NUL inside", [](const std::string& s) { return s.substr(0, 60) + std::string(1, '\0') + s.substr(60); }},
        {"garbage", [](const std::string& s) { return std::string(s.size(), '\x9c'); }},
        {"UTF-8 lead byte at the end", [](const std::string& s) { return s.substr(0, s.size() / 3) + "\xE2"; }},
        {"empty", [](const std::string&) { return std::string(); }},
    };
    for (const char* file : {"level.xml", "string.xml"}) {
        for (const Damage& damage : damages) {
            // With both copies gone, the launch copies the other file afresh from the fixtures, so
            // just one file is damaged in each round. The damaged one already exists and is
            // therefore read as it is.
            fs::remove(writable() / "level.xml");
            fs::remove(writable() / "string.xml");
            const bool isLevel = std::string(file) == "level.xml";
            writeFile(writable() / file, damage.apply(isLevel ? level : strings));
            cbtest::LogCapture log;
            APPData& data = launch();
            if (isLevel) {
                // A damaged file must leave nothing half read, not even groups that come before
                // the damage, and must not stop the other file from loading in full.
                EXPECT_TRUE(data.batches.empty()) << damage.name;
                EXPECT_TRUE(data.levelBatches.empty()) << damage.name;
                EXPECT_EQ(data.dialogs.size(), 2u) << damage.name;
            } else {
                EXPECT_TRUE(data.dialogs.empty()) << damage.name;
                EXPECT_EQ(data.levelBatches.size(), 5u) << damage.name;
            }
            EXPECT_NE(log.text().find(std::string(file) + " did not load"), std::string::npos) << damage.name;
        }
    }
}

} // namespace

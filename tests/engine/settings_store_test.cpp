/*
 * Checks how the settings store keeps values in a file, reads them back, and behaves when the file
 * or the disk fails it. Tests work in a fresh temporary folder, let one store write, wait for it,
 * then judge the result through a second store, the raw bytes, the file names or the captured log.
 * The waiting matters: a set returns before the disk has it, so a test calls flush or
 * lastWriteSucceeded before it looks at the file. Damage is planted as raw bytes, and one table of
 * damaged files serves several tests. Failing writes share one helper that takes the expected
 * system reason.
 */
#include "engine/Settings.hpp"

#include "engine/FileUtils.hpp"

#include "EngineTestSupport.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <sys/mount.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Gives a test its own folder and a settings path in it that does not exist yet, so a plain open
// is a first start. A test that mounts a disk must put its path in m_mount, or TearDown leaves it
// mounted.
class SettingsFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "cb-settings-XXXXXX").string();
        // mkdtemp overwrites the six X characters in the buffer it is given, so pattern has to be
        // a writable string and not a literal.
        m_folder = ::mkdtemp(pattern.data());
        m_file = m_folder + "/settings.xml";
    }
    void TearDown() override
    {
        // The disk has to go before the folder is deleted, since a mount point cannot be removed.
        // MNT_DETACH takes it out of the tree even if something still has a file open on it.
        if (!m_mount.empty())
            ::umount2(m_mount.c_str(), MNT_DETACH);
        // One test takes the write permission from the folder. Without getting it back, remove_all
        // could not delete the files inside and would throw.
        fs::permissions(m_folder, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(m_folder);
    }

    static void writeBytes(const std::string& path, const std::string& bytes)
    {
        // The stream is a temporary, so it is closed at the end of this statement and the bytes
        // are in the file before a store opens it.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    }
    static std::string readBytes(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // A good file holding current_Gold = gold, written by the store itself.
    void writeGoodFile(const std::string& path, int gold)
    {
        engine::Settings writer;
        writer.open(m_folder + "/writer.xml");
        writer.setIntegerForKey("current_Gold", gold);
        // The set alone may return before writer.xml exists, and the rename below would then throw
        // for a missing source.
        writer.flush();
        // Writing under another name and renaming puts only the finished file at path. A store
        // opened on path directly would first read what lies there, and could set a planted file
        // aside.
        fs::rename(m_folder + "/writer.xml", path);
        fs::remove(m_folder + "/writer.xml.bak");
    }
    std::vector<std::string> filesNamed(const std::string& part) const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(m_folder)) {
            // An empty part is found in any name, so filesNamed("") lists the whole folder.
            // Folders below it are not searched.
            if (entry.path().filename().string().find(part) != std::string::npos)
                names.push_back(entry.path().filename().string());
        }
        return names;
    }

    std::string m_folder;
    std::string m_file;
    std::string m_mount;
};

TEST_F(SettingsFileTest, ValuesSurviveReopening)
{
    engine::Settings store;
    store.open(m_file);
    store.setBoolForKey("isAudioOn", false);
    store.setIntegerForKey("current_Gold", 1200);
    // Both ends of the 32-bit range, then a key with the XML special characters and letters
    // outside ASCII, which comes back only if escaping and encoding match in both directions.
    store.setIntegerForKey("low", INT32_MIN);
    store.setIntegerForKey("high", INT32_MAX);
    store.setIntegerForKey("odd <&\"'> key ä中", -7);
    EXPECT_TRUE(store.lastWriteSucceeded());

    engine::Settings reread;
    reread.open(m_file);
    EXPECT_EQ(reread.entries(), store.entries());
    EXPECT_FALSE(reread.getBoolForKey("isAudioOn", true));
    EXPECT_EQ(reread.getIntegerForKey("odd <&\"'> key ä中", 0), -7);
    // Missing keys and keys of the other type give the default.
    EXPECT_TRUE(reread.getBoolForKey("isMusicOn", true));
    // The key exists but holds a bool. The result must be the given 5, not false turned into 0.
    EXPECT_EQ(reread.getIntegerForKey("isAudioOn", 5), 5);
}

// Sets return before the disk has the file; each way a run waits for it
// leaves the newest values there.
TEST_F(SettingsFileTest, EveryWayToWaitLeavesTheNewestValuesOnDisk)
{
    // The store is passed as a reference to its unique_ptr so that a case can also destroy it. The
    // lambdas capture nothing, which lets them convert to a plain function pointer.
    struct Case {
        const char* name;
        void (*wait)(std::unique_ptr<engine::Settings>& store, const std::string& otherFile);
    };
    const Case cases[] = {
        {"flush", [](auto& store, const std::string&) { store->flush(); }},
        {"lastWriteSucceeded", [](auto& store, const std::string&) { EXPECT_TRUE(store->lastWriteSucceeded()); }},
        {"the store's end", [](auto& store, const std::string&) { store.reset(); }},
        {"opening another file", [](auto& store, const std::string& other) { store->open(other); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto store = std::make_unique<engine::Settings>();
        store->open(m_file);
        // Nothing waits inside the loop, so sets can pile up behind a write. The second key is the
        // negative of the first: after the last set the file must hold 200 and -200, and a lost
        // last batch would show an older pair.
        for (int gold = 1; gold <= 200; ++gold)
            store->setValues({{"current_Gold", gold}, {"bombCounts", -gold}});
        // What the game reads is the newest at once, whatever the disk holds.
        EXPECT_EQ(store->getIntegerForKey("current_Gold", 0), 200);
        c.wait(store, m_folder + "/other.xml");
        engine::Settings reread;
        reread.open(m_file);
        EXPECT_EQ(reread.getIntegerForKey("current_Gold", 0), 200);
        EXPECT_EQ(reread.getIntegerForKey("bombCounts", 0), -200);
    }
}

// While the game keeps setting, a reader of the folder finds a whole file
// every time, never an older one after a newer, and never half of a batch.
TEST_F(SettingsFileTest, TheFileOnDiskIsAlwaysWholeAndNeverGoesBack)
{
    engine::Settings store;
    store.open(m_file);
    // The file must exist before the reader thread starts, because its first read already expects
    // both keys.
    store.setValues({{"current_Gold", 0}, {"bombCounts", 0}});
    store.flush();
    std::atomic<bool> done{false};
    // problem and reads are plain variables that only the reader thread touches while it runs. The
    // test looks at them after join, which makes that free of a data race; done is atomic because
    // both threads use it at once.
    std::string problem;
    int reads = 0;
    std::thread reader([&] {
        std::int32_t newest = 0;
        while (!done && problem.empty()) {
            const engine::FileRead file = engine::readFile(m_file, 1 << 16);
            const auto read = engine::detail::readSettingsText(file.data.value_or(""), nullptr);
            if (!read.values) {
                problem = "a file that cannot be read: " + read.problem;
                break;
            }
            const std::int32_t gold = std::get<std::int32_t>(read.values->at("current_Gold"));
            // An equal value is fine, since the reader may see the same file twice. Reading 7
            // after 9 means the file went back, and gold 9 with bombCounts 8 means half of a
            // batch.
            if (gold < newest || std::get<std::int32_t>(read.values->at("bombCounts")) != gold)
                problem = "gold " + std::to_string(gold) + " after " + std::to_string(newest);
            newest = gold;
            ++reads;
        }
    });
    for (int gold = 1; gold <= 3000; ++gold)
        store.setValues({{"current_Gold", gold}, {"bombCounts", gold}});
    store.flush();
    // Set only after the flush, so the reader keeps checking until the last write is on disk.
    // Without it the loop would end only on a problem, and join would wait for good.
    done = true;
    reader.join();
    EXPECT_EQ(problem, "");
    EXPECT_GT(reads, 0);
    EXPECT_EQ(store.getIntegerForKey("current_Gold", 0), 3000);
    engine::Settings reread;
    reread.open(m_file);
    EXPECT_EQ(reread.getIntegerForKey("current_Gold", 0), 3000);
}

TEST_F(SettingsFileTest, KeysAreAttributeValues)
{
    engine::Settings store;
    store.open(m_file);
    store.setBoolForKey("isAudioOn", true);
    store.setIntegerForKey("a<b", 3);
    store.flush();
    const std::string text = readBytes(m_file);
    // These lines fix the format on disk: a key stands in an attribute, so "a<b" needs no valid
    // element name and is only escaped to a&lt;b. A change here makes files saved earlier
    // unreadable.
    EXPECT_NE(text.find("<settings version=\"1\">"), std::string::npos) << text;
    EXPECT_NE(text.find("<entry key=\"isAudioOn\" type=\"bool\" value=\"true\"/>"), std::string::npos) << text;
    EXPECT_NE(text.find("<entry key=\"a&lt;b\" type=\"int\" value=\"3\"/>"), std::string::npos) << text;
}

TEST_F(SettingsFileTest, FirstStartIsEmptyAndQuiet)
{
    cbtest::LogCapture capture;
    engine::Settings store;
    store.open(m_file);
    EXPECT_TRUE(store.entries().empty());
    EXPECT_EQ(capture.text().find("WARNING"), std::string::npos) << capture.text();
}

TEST_F(SettingsFileTest, EveryWriteKeepsTheLastGoodCopy)
{
    engine::Settings store;
    store.open(m_file);
    // Each flush makes the writes separate: sets made while one is written
    // go into the next.
    store.setIntegerForKey("current_Gold", 1);
    store.flush();
    // The first write has no earlier file to keep, so there is no copy yet.
    EXPECT_FALSE(fs::exists(m_file + ".bak"));
    store.setIntegerForKey("current_Gold", 2);
    store.flush();
    // Setting the same value again still writes. After the second save the file holds 2 and the
    // copy 1; this third one moves the 2 into the copy, which the check below looks for.
    store.setIntegerForKey("current_Gold", 2);
    store.flush();
    EXPECT_NE(readBytes(m_file + ".bak").find("value=\"2\""), std::string::npos);
    EXPECT_TRUE(filesNamed(".tmp").empty());
}

// A key the store does not keep cannot be read back: the file holding it is
// damaged, kept aside whole, and the last good copy is used.
TEST_F(SettingsFileTest, UnknownKeysAreNotStoredAndMakeAFileDamaged)
{
    // This store has no known keys set, so it accepts "stray". The first save holds the gold
    // alone; the second adds the stray key and turns the first into the .bak file.
    engine::Settings writer;
    writer.open(m_file);
    writer.setIntegerForKey("current_Gold", 10);
    writer.flush(); // the last good copy holds the gold alone
    writer.setIntegerForKey("stray", 1);
    writer.flush();
    const std::string withStray = readBytes(m_file);

    cbtest::LogCapture capture;
    engine::Settings store;
    // The keys must be given before open, as the check also applies to what is read. Here it
    // rejects the main file for "stray", so the gold of 10 can only come from the copy.
    store.setKnownKeys({"current_Gold", "bombCounts"});
    store.open(m_file);
    store.setIntegerForKey("other", 5);
    store.setIntegerForKey("other", 6);
    store.setIntegerForKey("bombCounts", 2);
    store.flush();
    const std::string log = capture.text();

    EXPECT_EQ(store.getIntegerForKey("current_Gold", -1), 10);
    EXPECT_EQ(store.getIntegerForKey("other", -1), -1);
    EXPECT_EQ(store.entries().size(), 2u);
    EXPECT_EQ(readBytes(m_file).find("other"), std::string::npos);
    EXPECT_EQ(readBytes(m_file + ".broken-1"), withStray);
    EXPECT_NE(log.find("key \"stray\" is not one the store keeps"), std::string::npos) << log;
    // Logged once per key.
    EXPECT_EQ(log.find("\"other\""), log.rfind("\"other\"")) << log;
}

// The main file changed behind the store's back into one it cannot read
// back whole: the next save keeps it aside instead of making it the last
// good copy.
TEST_F(SettingsFileTest, ASaveNeverMakesAFileThatWouldLoseAValueTheLastGoodCopy)
{
    engine::Settings store;
    store.setKnownKeys({"current_Gold", "bombCounts"});
    store.open(m_file);
    store.setIntegerForKey("current_Gold", 1);
    store.flush();
    store.setIntegerForKey("bombCounts", 2);
    store.flush();
    const std::string lastGood = readBytes(m_file + ".bak");
    // An edit by hand with a blank after '<' in the second entry. A reader that skipped that entry
    // would still find the gold of 500 and lose bombCounts without a word; at this point the copy
    // holds only the gold of 1.
    const std::string edited = "<?xml version=\"1.0\"?>\n<settings version=\"1\">\n"
                               "  <entry key=\"current_Gold\" type=\"int\" value=\"500\"/>\n"
                               "  < entry key=\"bombCounts\" type=\"int\" value=\"9\"/>\n</settings>\n";
    writeBytes(m_file, edited);

    cbtest::LogCapture capture;
    store.setIntegerForKey("bombCounts", 3);
    EXPECT_TRUE(store.lastWriteSucceeded());
    const std::string log = capture.text();
    EXPECT_EQ(readBytes(m_file + ".bak"), lastGood);
    EXPECT_EQ(readBytes(m_file + ".broken-1"), edited);
    EXPECT_NE(log.find("kept it as " + m_file + ".broken-1"), std::string::npos) << log;
}

// A pipe in place of the file would block the read; it is kept aside like
// any damaged file and never replaced.
TEST_F(SettingsFileTest, APipeInPlaceOfTheFileIsKeptAside)
{
    ASSERT_EQ(::mkfifo(m_file.c_str(), 0600), 0);
    writeGoodFile(m_file + ".bak", 31);
    cbtest::LogCapture capture;
    engine::Settings store;
    store.open(m_file);
    EXPECT_NE(capture.text().find("is not a regular file"), std::string::npos) << capture.text();
    EXPECT_EQ(store.getIntegerForKey("current_Gold", 0), 31);
    // It was moved and not copied: what lies under the new name is still the pipe itself.
    EXPECT_TRUE(fs::is_fifo(m_file + ".broken-1"));
}

TEST_F(SettingsFileTest, ABatchIsOneWriteOfItsKnownKeys)
{
    engine::Settings store;
    store.setKnownKeys({"current_Gold", "isAudioOn", "bombCounts"});
    store.open(m_file);
    store.setIntegerForKey("bombCounts", 1);
    store.setIntegerForKey("bombCounts", 2);
    store.flush();
    const std::string before = readBytes(m_file);

    cbtest::LogCapture capture;
    store.setValues({{"current_Gold", 5}, {"stray", 1}, {"isAudioOn", false}});
    EXPECT_NE(capture.text().find("\"stray\""), std::string::npos) << capture.text();
    EXPECT_TRUE(store.lastWriteSucceeded());
    // The last good copy is the file from before the batch: one write, not one per key.
    EXPECT_EQ(readBytes(m_file + ".bak"), before);
    // No known keys are set here, so a "stray" that had slipped into the file would be read and
    // show up in the comparison.
    engine::Settings reread;
    reread.open(m_file);
    EXPECT_EQ(reread.entries(), (std::map<std::string, engine::Settings::Value>{
                                    {"bombCounts", 2}, {"current_Gold", 5}, {"isAudioOn", false}}));

    // A batch with nothing to keep writes nothing.
    const std::string after = readBytes(m_file);
    store.setValues({{"stray", 2}});
    EXPECT_EQ(readBytes(m_file + ".bak"), before);
    EXPECT_EQ(readBytes(m_file), after);
}

TEST_F(SettingsFileTest, MemoryOnlyWithoutPath)
{
    engine::Settings store;
    store.open("");
    store.setIntegerForKey("current_Gold", 3);
    // With an empty path there is no file to write, which does not count as a failed write.
    EXPECT_TRUE(store.lastWriteSucceeded());
    EXPECT_EQ(store.getIntegerForKey("current_Gold", 0), 3);
}

struct DamageCase {
    const char* name;
    std::string bytes;
};

// Files the store must refuse whole, mostly with one rule broken each. A new kind of damage added
// here is covered both with and without a good copy. The truncated case has to stay first, as the
// read-only test takes front().
std::vector<DamageCase> damagedFiles()
{
    const std::string head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<settings version=\"1\">\n";
    const std::string good = head + "  <entry key=\"current_Gold\" type=\"int\" value=\"5\"/>\n</settings>\n";
    // Of the 125 bytes of good, "truncated" keeps 62, which is exactly head: an open settings
    // element with no entry and no end. "NUL bytes" overwrites offsets 40 to 42, the "set" of
    // "<settings". The huge number is well formed but above the 32-bit limit of 2147483647.
    return {
        {"truncated", good.substr(0, good.size() / 2)},
        {"empty", ""},
        {"garbage", "\x89PNG\r\n\x1A\n not a settings file at all"},
        {"NUL bytes", std::string(good).replace(40, 3, std::string(3, '\0'))},
        {"wrong type", head + "<entry key=\"isAudioOn\" type=\"bool\" value=\"1\"/></settings>"},
        {"text where a number belongs", head + "<entry key=\"current_Gold\" type=\"int\" value=\"lots\"/></settings>"},
        {"huge number", head + "<entry key=\"current_Gold\" type=\"int\" value=\"99999999999\"/></settings>"},
        {"unknown type", head + "<entry key=\"current_Gold\" type=\"float\" value=\"1.5\"/></settings>"},
        {"entry without value", head + "<entry key=\"current_Gold\" type=\"int\"/></settings>"},
        {"key twice",
         head + "<entry key=\"a\" type=\"int\" value=\"1\"/><entry key=\"a\" type=\"int\" value=\"2\"/></settings>"},
        {"keys as element names", "<settings version=\"1\"><current_Gold>5</current_Gold></settings>"},
        {"other version", "<settings version=\"2\"></settings>"},
        {"blank after '<'", head + "< entry key=\"current_Gold\" type=\"int\" value=\"5\"/></settings>"},
        {"extra attribute", head + "<entry key=\"a\" type=\"int\" value=\"1\" note=\"x\"/></settings>"},
        {"text among the entries", head + "5<entry key=\"a\" type=\"int\" value=\"1\"/></settings>"},
        {"comment among the entries", head + "<!-- a --><entry key=\"a\" type=\"int\" value=\"1\"/></settings>"},
        {"control character in a key", head + "<entry key=\"a&#10;b\" type=\"int\" value=\"1\"/></settings>"},
        {"second root", good + "<settings version=\"1\"/>"},
    };
}

TEST_F(SettingsFileTest, DamagedFileIsKeptAsideAndTheLastGoodCopyUsed)
{
    for (const DamageCase& damage : damagedFiles()) {
        SCOPED_TRACE(damage.name);
        // An empty folder for each case makes the numbering start again, so the file set aside is
        // .broken-1 every time.
        fs::remove_all(m_folder);
        fs::create_directory(m_folder);
        writeBytes(m_file, damage.bytes);
        writeGoodFile(m_file + ".bak", 77);

        cbtest::LogCapture capture;
        engine::Settings store;
        store.open(m_file);
        const std::string log = capture.text();

        EXPECT_EQ(store.getIntegerForKey("current_Gold", 0), 77);
        EXPECT_EQ(readBytes(m_file + ".broken-1"), damage.bytes);
        // Opening moves the damaged file away and does not write the recovered values back.
        EXPECT_FALSE(fs::exists(m_file));
        EXPECT_NE(log.find("WARNING"), std::string::npos) << log;
        // The blank after the name matters: without it the longer names ending in .broken-1 or
        // .bak would satisfy this check too.
        EXPECT_NE(log.find(m_file + " "), std::string::npos) << log;
        EXPECT_NE(log.find(m_file + ".broken-1"), std::string::npos) << log;
        EXPECT_NE(log.find(m_file + ".bak"), std::string::npos) << log;
    }
}

// A store that only reads (another copy of the game saves in the folder)
// reads the file and its last good copy as a store that writes, but
// changes nothing on the disk: no save, no file set aside.
TEST_F(SettingsFileTest, AReadOnlyStoreReadsButNeverTouchesTheFolder)
{
    writeGoodFile(m_file, 40);
    engine::Settings store;
    store.openReadOnly(m_file);
    EXPECT_EQ(store.getIntegerForKey("current_Gold", 0), 40);
    store.setIntegerForKey("current_Gold", 41);
    store.setValues({{"current_Gold", 42}, {"bombCounts", 3}});
    // Sets on a read-only store change memory only. No write was tried, so none has failed.
    EXPECT_TRUE(store.lastWriteSucceeded());
    EXPECT_EQ(store.getIntegerForKey("current_Gold", 0), 42);
    engine::Settings reader;
    reader.open(m_file);
    EXPECT_EQ(reader.getIntegerForKey("current_Gold", 0), 40);

    const std::string damaged = damagedFiles().front().bytes;
    writeBytes(m_file, damaged);
    writeGoodFile(m_file + ".bak", 77);
    const std::vector<std::string> before = filesNamed("");
    // Opening again replaces what the store held: the 42 from before is gone and 77 comes from the
    // copy, while the damaged file stays where it is.
    store.openReadOnly(m_file);
    EXPECT_EQ(store.getIntegerForKey("current_Gold", 0), 77);
    store.setIntegerForKey("current_Gold", 78);
    // The same names as before mean no .broken- file and no staging file; the next check covers
    // the bytes of the main file.
    EXPECT_EQ(filesNamed(""), before);
    EXPECT_EQ(readBytes(m_file), damaged);
}

TEST_F(SettingsFileTest, DamagedFileWithoutCopyGivesDefaultsLoudly)
{
    for (const DamageCase& damage : damagedFiles()) {
        SCOPED_TRACE(damage.name);
        fs::remove_all(m_folder);
        fs::create_directory(m_folder);
        writeBytes(m_file, damage.bytes);

        cbtest::LogCapture capture;
        engine::Settings store;
        store.open(m_file);
        const std::string log = capture.text();

        EXPECT_TRUE(store.entries().empty());
        EXPECT_TRUE(fs::exists(m_file + ".broken-1"));
        EXPECT_NE(log.find("using defaults"), std::string::npos) << log;
    }
}

TEST_F(SettingsFileTest, KeptAsideFilesAreNeverOverwritten)
{
    cbtest::LogCapture capture;
    writeBytes(m_file, "first damage");
    // The temporary store lives for this statement only. Its open moves the damaged file to
    // .broken-1, which frees the name for the second damage.
    engine::Settings().open(m_file);
    writeBytes(m_file, "second damage");
    engine::Settings().open(m_file);
    capture.text();
    EXPECT_EQ(readBytes(m_file + ".broken-1"), "first damage");
    EXPECT_EQ(readBytes(m_file + ".broken-2"), "second damage");
}

TEST_F(SettingsFileTest, DamagedCopyIsKeptAsideToo)
{
    writeBytes(m_file, "damaged");
    writeBytes(m_file + ".bak", "<settings");
    cbtest::LogCapture capture;
    engine::Settings store;
    store.open(m_file);
    const std::string log = capture.text();
    EXPECT_TRUE(store.entries().empty());
    // The suffix goes on the full name of the copy, so a damaged copy and a damaged main file
    // never compete for one number.
    EXPECT_EQ(readBytes(m_file + ".bak.broken-1"), "<settings");
    EXPECT_NE(log.find("using defaults"), std::string::npos) << log;
}

TEST_F(SettingsFileTest, MissingMainFileFallsBackToTheCopy)
{
    writeGoodFile(m_file + ".bak", 12);
    cbtest::LogCapture capture;
    engine::Settings store;
    store.open(m_file);
    EXPECT_EQ(store.getIntegerForKey("current_Gold", 0), 12);
    // A missing file is quiet only when there is no copy either. With a copy it is a loss, and the
    // log has to say where the values came from.
    EXPECT_NE(capture.text().find("last good copy"), std::string::npos);
}

// A write that cannot reach the disk: logged with the system's reason, the
// file keeps what it had, the value stays in memory, and no exception.
void expectFailedWrite(engine::Settings& store, const std::string& reason)
{
    cbtest::LogCapture capture;
    store.setIntegerForKey("current_Gold", 999);
    // The set itself reports nothing. This call waits for the write and gives its result, so the
    // warning is in the log before the text is taken.
    EXPECT_FALSE(store.lastWriteSucceeded());
    const std::string log = capture.text();
    EXPECT_EQ(store.getIntegerForKey("current_Gold", 0), 999);
    EXPECT_NE(log.find("WARNING"), std::string::npos) << log;
    EXPECT_NE(log.find(reason), std::string::npos) << log;
}

TEST_F(SettingsFileTest, WriteBelowARegularFileFails)
{
    writeBytes(m_folder + "/plain", "x");
    engine::Settings store;
    store.open(m_folder + "/plain/settings.xml");
    // The expected text comes from strerror, like the system's reason in the log, so the test does
    // not depend on how the C library words it.
    expectFailedWrite(store, std::strerror(ENOTDIR));
}

TEST_F(SettingsFileTest, WriteIntoAMissingFolderFails)
{
    engine::Settings store;
    // The store does not create missing folders: opening such a path is accepted, and the failure
    // comes with the first write.
    store.open(m_folder + "/gone/settings.xml");
    expectFailedWrite(store, std::strerror(ENOENT));
}

TEST_F(SettingsFileTest, WriteIntoAReadOnlyFolderFails)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "permissions do not stop root";
    engine::Settings store;
    store.open(m_file);
    store.setIntegerForKey("current_Gold", 1);
    store.flush();
    // This replaces the permissions instead of adding to them. Files can still be opened and read,
    // but no new file can be made in the folder, which stops the save before it touches the old
    // one.
    fs::permissions(m_folder, fs::perms::owner_read | fs::perms::owner_exec);
    expectFailedWrite(store, std::strerror(EACCES));
    engine::Settings reread;
    reread.open(m_file);
    EXPECT_EQ(reread.getIntegerForKey("current_Gold", 0), 1);
}

TEST_F(SettingsFileTest, WriteOnAFullDiskFailsAndLaterSucceeds)
{
    m_mount = m_folder + "/disk";
    fs::create_directory(m_mount);
    if (::mount("tmpfs", m_mount.c_str(), "tmpfs", 0, "size=16k") != 0) {
        // TearDown unmounts whatever m_mount names, so it must be empty when nothing was mounted.
        // Mounting needs rights that an ordinary user lacks, hence the skip.
        m_mount.clear();
        GTEST_SKIP() << "cannot mount a small disk here: " << std::strerror(errno);
    }
    const std::string file = m_mount + "/settings.xml";
    engine::Settings store;
    store.open(file);
    store.setIntegerForKey("current_Gold", 1);
    ASSERT_TRUE(store.lastWriteSucceeded());

    const std::string filler = m_mount + "/filler";
    {
        std::ofstream fill(filler, std::ios::binary);
        const std::string block(1024, 'x');
        // Up to 64 blocks of 1 KiB against a disk of 16 KiB, so the space runs out well before the
        // end. Flushing after each block makes the stream fail at the block that no longer fits,
        // which ends the loop.
        for (int i = 0; i < 64 && fill; ++i)
            fill << block << std::flush;
    }
    expectFailedWrite(store, std::strerror(ENOSPC));
    EXPECT_TRUE(filesNamed(".tmp").empty());
    engine::Settings reread;
    reread.open(file);
    EXPECT_EQ(reread.getIntegerForKey("current_Gold", 0), 1);

    {
        // Said once while the disk stays full; every change still tries.
        cbtest::LogCapture quiet;
        store.setIntegerForKey("current_Gold", 3);
        EXPECT_FALSE(store.lastWriteSucceeded());
        // The failure above was already logged, so this one adds nothing, though
        // lastWriteSucceeded still reports it.
        EXPECT_EQ(quiet.text(), "");
    }

    // Deleting the filler gives the space back, and the next set must succeed on the same store
    // without opening it again. The log then says once more that saving works, which ends the
    // silence after the first warning.
    fs::remove(filler);
    cbtest::LogCapture again;
    store.setIntegerForKey("current_Gold", 2);
    EXPECT_TRUE(store.lastWriteSucceeded());
    EXPECT_NE(again.text().find("saved to " + file + " again"), std::string::npos);
    reread.open(file);
    EXPECT_EQ(reread.getIntegerForKey("current_Gold", 0), 2);
}

} // namespace

/*
 * Reads and writes real files in a temporary folder that each test touching the disk makes for
 * itself and removes at its end. Reads are checked for exact bytes and for the reason given when a
 * path is refused. Writes go to a staging file beside the target, which then takes the target's
 * place, and the tests look at the folder before, during and after that. The last tests cover the
 * cleanup of staging files left by a dead writer and the question whether a path is taken.
 */
#include "engine/FileUtils.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <set>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// The call fills in the X characters within the buffer it is given, so the pattern must be a
// writable string and not a literal. Each call makes a new folder, so leftovers of an earlier run
// cannot disturb the entry counts.
std::string freshFolder()
{
    std::string pattern = (fs::temp_directory_path() / "cb-files-XXXXXX").string();
    return ::mkdtemp(pattern.data());
}

TEST(FileUtils, FoldersEndWithASlash)
{
    engine::FileUtils files;
    files.setAssetsRoot("/opt/game/assets");
    files.setWritablePath("/home/player/.local/share/cloudbreaker/");
    EXPECT_EQ(files.getAssetsRoot(), "/opt/game/assets/");
    EXPECT_EQ(files.getWritablePath(), "/home/player/.local/share/cloudbreaker/");
    // A relative name is appended to the assets root, which has gained its slash by now. An
    // absolute path comes back unchanged.
    EXPECT_EQ(files.fullPathForFilename("music/button.ogg"), "/opt/game/assets/music/button.ogg");
    EXPECT_EQ(files.fullPathForFilename("/tmp/level.xml"), "/tmp/level.xml");
}

TEST(FileUtils, ReadsWholeFilesInBinary)
{
    const std::string folder = freshFolder();
    // These bytes catch a reader that treats the data as text: the zero would end a C string, the
    // CR LF pair could be converted, and 0xFF in a signed char equals EOF.
    std::string bytes(200000, 'x');
    bytes[5] = '\0';
    bytes[6] = '\r';
    bytes[7] = '\n';
    bytes.back() = '\xFF';
    std::ofstream(folder + "/blob.bin", std::ios::binary) << bytes;
    {
        // Opening the stream creates the file, and the scope closes it with nothing written. An
        // empty file must read as an empty string, which differs from the nullopt of an absent
        // one.
        const std::ofstream empty(folder + "/empty.bin", std::ios::binary);
    }

    engine::FileUtils files;
    EXPECT_EQ(files.getFileData(folder + "/blob.bin"), bytes);
    EXPECT_EQ(files.getFileData(folder + "/empty.bin"), std::string());
    EXPECT_EQ(files.getFileData(folder + "/absent.bin"), std::nullopt);
    EXPECT_EQ(files.getFileData(folder), std::nullopt);
    EXPECT_TRUE(files.isFileReadable(folder + "/blob.bin"));
    EXPECT_FALSE(files.isFileReadable(folder + "/absent.bin"));
    EXPECT_FALSE(files.isFileReadable(folder));

    fs::remove_all(folder);
}

// A pipe would block the open, /dev/zero would never end and a file past
// the cap would take all memory: each is refused before or while reading.
TEST(FileUtils, ReadsOnlyRegularFilesWithinTheCap)
{
    const std::string folder = freshFolder();
    std::ofstream(folder + "/ten.bin", std::ios::binary) << "0123456789";
    ASSERT_EQ(::mkfifo((folder + "/pipe").c_str(), 0600), 0);

    using Problem = engine::FileRead::Problem;
    struct Case {
        std::string path;
        std::size_t cap;
        Problem problem;
        const char* description;
    };
    // The cap is inclusive: ten bytes pass with a cap of 10 and are refused with 9. The last path
    // goes through a regular file as if it were a folder, which the system reports with another
    // error than an absent name, but it counts as missing too.
    const Case cases[] = {
        {folder + "/ten.bin", 10, Problem::None, "was read"},
        {folder + "/ten.bin", 9, Problem::TooLarge, "is larger than 9 bytes"},
        {folder + "/pipe", 100, Problem::NotAFile, "is not a regular file"},
        {"/dev/zero", 100, Problem::NotAFile, "is not a regular file"},
        {folder, 100, Problem::Folder, "is a folder"},
        {folder + "/absent", 100, Problem::Missing, "is missing"},
        {folder + "/ten.bin/below", 100, Problem::Missing, "is missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const engine::FileRead read = engine::readFile(c.path, c.cap);
        EXPECT_EQ(read.problem, c.problem);
        EXPECT_EQ(read.data.has_value(), c.problem == Problem::None);
        EXPECT_EQ(read.describe(), c.description);
    }
    engine::FileUtils files;
    EXPECT_FALSE(files.isFileReadable(folder + "/pipe"));
    EXPECT_FALSE(files.isFileReadable("/dev/zero"));
    // Through this call the reason is lost, and a file over the cap looks the same as an absent
    // one.
    EXPECT_EQ(files.getFileData(folder + "/ten.bin", 9), std::nullopt);
    fs::remove_all(folder);
}

TEST(FileUtils, WritesReplaceTheWholeFileInOnePiece)
{
    const std::string folder = freshFolder();
    const std::string file = folder + "/level.xml";
    engine::FileUtils files;
    ASSERT_TRUE(files.writeFileData(file, "first"));
    EXPECT_EQ(files.getFileData(file), "first");

    // The hook runs once the new bytes are safe and the old file is still in place.
    std::optional<std::string> seenByHook;
    ASSERT_TRUE(engine::detail::writeFileAtomically(file, "second", [&] { seenByHook = files.getFileData(file); }));
    EXPECT_EQ(seenByHook, "first");
    EXPECT_EQ(files.getFileData(file), "second");
    // One entry means that the target is there and no staging file stayed beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);

    // Cleared first, so the ENOENT below must come from this write. A missing folder is not
    // created, and the error has to survive whatever the write does before it returns.
    errno = 0;
    EXPECT_FALSE(files.writeFileData(folder + "/gone/level.xml", "x"));
    EXPECT_EQ(errno, ENOENT);
    fs::remove_all(folder);
}

// Writers in two processes replace one file over and over: each stages in
// a file of its own, so every save reaches the disk and the file is always
// one writer's whole text, never a mix or a truncated one.
TEST(FileUtils, WritersInTwoProcessesNeverShareAStagingFile)
{
    const std::string folder = freshFolder();
    const std::string file = folder + "/settings.xml";
    // The lengths are far apart, 3001 and 11 bytes, so a cut text or a short one written over the
    // long one would equal neither.
    const std::string texts[] = {std::string(3000, 'a') + "\n", std::string(10, 'b') + "\n"};
    // Written before the fork, so the file exists from the first read on.
    ASSERT_TRUE(engine::detail::writeFileAtomically(file, texts[0]));
    pid_t writers[2];
    for (int w = 0; w < 2; ++w) {
        writers[w] = ::fork();
        ASSERT_GE(writers[w], 0);
        // The child leaves through _exit, which skips the test runner and the exit handlers it
        // inherited from the parent. A failed save becomes exit code 1, which the parent checks
        // below.
        if (writers[w] == 0) {
            for (int i = 0; i < 300; ++i)
                if (!engine::detail::writeFileAtomically(file, texts[w]))
                    _exit(1);
            _exit(0);
        }
    }
    std::set<std::string> seen;
    for (int reads = 0; reads < 2000; ++reads) {
        const auto text = engine::readFile(file).data;
        // A missing file gives no text and fails this too, so the target may not vanish even for a
        // moment between two saves.
        ASSERT_TRUE(text == texts[0] || text == texts[1]) << "read " << (text ? text->size() : 0) << " bytes";
        seen.insert(*text);
    }
    for (const pid_t writer : writers) {
        int status = 0;
        // Both writers must have ended before the entries are counted, or a staging file still in
        // use could be among them.
        ASSERT_EQ(::waitpid(writer, &status, 0), writer);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a save failed";
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
    fs::remove_all(folder);
}

// Whatever lies at a name the stage might take, a link above all, is never
// written through or replaced.
TEST(FileUtils, StagingNeverWritesThroughWhatIsThere)
{
    const std::string folder = freshFolder();
    const std::string file = folder + "/settings.xml";
    std::ofstream(folder + "/elsewhere") << "keep";
    fs::create_symlink(folder + "/elsewhere", file + ".tmp");
    ASSERT_TRUE(engine::detail::writeFileAtomically(file, "new"));
    EXPECT_EQ(engine::readFile(file).data, "new");
    EXPECT_EQ(engine::readFile(folder + "/elsewhere").data, "keep");
    EXPECT_TRUE(fs::is_symlink(file + ".tmp"));
    fs::remove_all(folder);
}

// At a start, what a killed writer left is cleaned up; nothing else is:
// not a file of another pattern, not one a writer holds, not a link or a
// folder that happens to bear such a name.
TEST(FileUtils, StagingLeftoversGoAtTheNextStartAndNothingElse)
{
    const std::string folder = freshFolder();
    const auto make = [&](const std::string& name) {
        std::string path = folder + "/" + name;
        std::ofstream(path) << "x";
        return path;
    };
    // The two files to be removed: a name, then ".tmp-", then eight lowercase hex digits.
    make("settings.xml.tmp-0123abcd");
    make("level.xml.tmp-ffffffff");
    // Each name misses by one point. In order: no digits, capital letters, seven digits, nothing
    // before ".tmp-", and then three that fit the pattern but are a locked file, a link and a
    // folder.
    const std::set<std::string> kept = {"settings.xml.tmp",   "notes.tmp-0123ABCD",        "settings.xml.tmp-0123abc",
                                        ".tmp-01234567",      "settings.xml.tmp-aaaabbbb", "link.tmp-00000000",
                                        "folder.tmp-11111111"};
    make("settings.xml.tmp");
    make("notes.tmp-0123ABCD");
    make("settings.xml.tmp-0123abc");
    make(".tmp-01234567");
    // The lock belongs to this open descriptor, so a cleaner that opens the file for itself meets
    // it even within the same process. The descriptor stays open until the folder has been
    // checked.
    const int held = ::open(make("settings.xml.tmp-aaaabbbb").c_str(), O_RDONLY);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    fs::create_symlink(make("target"), folder + "/link.tmp-00000000");
    fs::create_directory(folder + "/folder.tmp-11111111");

    EXPECT_EQ(engine::detail::removeStagingLeftovers(folder), 2);
    std::set<std::string> left;
    for (const auto& entry : fs::directory_iterator(folder))
        left.insert(entry.path().filename().string());
    left.erase("target");
    EXPECT_EQ(left, kept);
    ::close(held);
    fs::remove_all(folder);
}

TEST(FileUtils, AnythingAtAPathCountsAsThere)
{
    const std::string folder = freshFolder();
    {
        const std::ofstream file(folder + "/file");
    }
    // The link leads nowhere, so a check that followed it would report nothing there. The link
    // itself has to count.
    fs::create_symlink(folder + "/nowhere", folder + "/dangling");
    EXPECT_TRUE(engine::detail::pathExists(folder + "/file"));
    EXPECT_TRUE(engine::detail::pathExists(folder));
    EXPECT_TRUE(engine::detail::pathExists(folder + "/dangling"));
    EXPECT_FALSE(engine::detail::pathExists(folder + "/absent"));
    EXPECT_FALSE(engine::detail::pathExists(folder + "/file/below"));
    fs::remove_all(folder);
}

} // namespace

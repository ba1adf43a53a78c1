#include "engine/FileUtils.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>

#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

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
    EXPECT_EQ(files.fullPathForFilename("music/button.ogg"), "/opt/game/assets/music/button.ogg");
    EXPECT_EQ(files.fullPathForFilename("/tmp/level.xml"), "/tmp/level.xml");
}

TEST(FileUtils, ReadsWholeFilesInBinary)
{
    const std::string folder = freshFolder();
    std::string bytes(200000, 'x');
    bytes[5] = '\0';
    bytes[6] = '\r';
    bytes[7] = '\n';
    bytes.back() = '\xFF';
    std::ofstream(folder + "/blob.bin", std::ios::binary) << bytes;
    std::ofstream(folder + "/empty.bin", std::ios::binary);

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
    EXPECT_FALSE(fs::exists(file + ".tmp"));

    errno = 0;
    EXPECT_FALSE(files.writeFileData(folder + "/gone/level.xml", "x"));
    EXPECT_EQ(errno, ENOENT);
    fs::remove_all(folder);
}

TEST(FileUtils, AnythingAtAPathCountsAsThere)
{
    const std::string folder = freshFolder();
    std::ofstream(folder + "/file");
    fs::create_symlink(folder + "/nowhere", folder + "/dangling");
    EXPECT_TRUE(engine::detail::pathExists(folder + "/file"));
    EXPECT_TRUE(engine::detail::pathExists(folder));
    EXPECT_TRUE(engine::detail::pathExists(folder + "/dangling"));
    EXPECT_FALSE(engine::detail::pathExists(folder + "/absent"));
    EXPECT_FALSE(engine::detail::pathExists(folder + "/file/below"));
    fs::remove_all(folder);
}

} // namespace

/*
 * Checks how FileUtils joins paths, reads whole files, replaces them and tells whether something
 * is at a path. The tests that touch the disk each work in a new temporary folder from freshFolder
 * and remove it as their last step, so they do not depend on each other. The functions in
 * engine::detail are called directly where a size limit, a hook or a bare existence check is
 * wanted.
 */
#include "engine/FileUtils.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

std::string freshFolder()
{
    std::string pattern = (fs::temp_directory_path() / "cb-files-XXXXXX").string();
    // mkdtemp replaces the X's in the buffer itself, so the pattern must be a writable string of
    // our own.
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
    // Large, and with a zero, a line end and 0xFF in it, so that a short read, a stop at the zero
    // or a line end conversion would show.
    std::string bytes(200000, 'x');
    bytes[5] = '\0';
    bytes[6] = '\r';
    bytes[7] = '\n';
    bytes.back() = '\xFF';
    std::ofstream(folder + "/blob.bin", std::ios::binary) << bytes;
    std::ofstream(folder + "/empty.bin", std::ios::binary);

    engine::FileUtils files;
    EXPECT_EQ(files.getFileData(folder + "/blob.bin"), bytes);
    // An empty file gives an empty string; no value means that nothing could be read, as with a
    // missing path or a folder.
    EXPECT_EQ(files.getFileData(folder + "/empty.bin"), std::string());
    EXPECT_EQ(files.getFileData(folder + "/absent.bin"), std::nullopt);
    EXPECT_EQ(files.getFileData(folder), std::nullopt);
    EXPECT_TRUE(files.isFileReadable(folder + "/blob.bin"));
    EXPECT_FALSE(files.isFileReadable(folder + "/absent.bin"));
    EXPECT_FALSE(files.isFileReadable(folder));

    int error = 0;
    EXPECT_EQ(engine::detail::readWholeFile(folder + "/blob.bin", 10, error), bytes.substr(0, 10));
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

    // Cleared first, so that the ENOENT below cannot be left over from an earlier call.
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
    // The link itself counts, though its target does not exist.
    EXPECT_TRUE(engine::detail::pathExists(folder + "/dangling"));
    EXPECT_FALSE(engine::detail::pathExists(folder + "/absent"));
    EXPECT_FALSE(engine::detail::pathExists(folder + "/file/below"));
    fs::remove_all(folder);
}

} // namespace

#include "engine/FileUtils.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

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
    std::string pattern = (fs::temp_directory_path() / "cb-files-XXXXXX").string();
    const std::string folder = ::mkdtemp(pattern.data());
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

    int error = 0;
    EXPECT_EQ(engine::detail::readWholeFile(folder + "/blob.bin", 10, error), bytes.substr(0, 10));
    fs::remove_all(folder);
}

} // namespace

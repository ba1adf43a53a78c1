// The saves of earlier versions, one folder deeper, move up into the data
// folder once, losing nothing, and only when nothing stands against it.
#include "DataFolderLock.hpp"
#include "EarlierSaves.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include <stdlib.h>

namespace desktop {
namespace {

namespace fs = std::filesystem;

// Gives each test a fresh temporary folder with the data folder inside it and the earlier saves
// one level deeper under the same name.
class EarlierSavesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "cb-earlier-XXXXXX").string();
        // mkdtemp writes the name it chose over the X characters, so `pattern` is the real folder
        // afterwards.
        ASSERT_TRUE(::mkdtemp(pattern.data()));
        data = fs::path(pattern) / "cloudbreaker";
        earlier = data / "cloudbreaker";
        fs::create_directories(earlier);
        // Each file's text carries its own name, so a file that ends up under the wrong name is
        // noticed.
        for (const char* name : {"settings.xml", "level.xml", "string.xml", "settings.xml.broken-1"})
            write(earlier / name, std::string("saved ") + name);
    }
    // Removes the temporary folder above `data`, and with it anything a case put beside the data
    // folder.
    void TearDown() override { fs::remove_all(data.parent_path()); }

    static void write(const fs::path& path, const std::string& text) { std::ofstream(path) << text; }
    // A missing file reads as an empty string, so the comparison fails instead of the read.
    static std::string read(const fs::path& path)
    {
        std::ostringstream text;
        text << std::ifstream(path).rdbuf();
        return text.str();
    }

    fs::path data;
    fs::path earlier;
};

TEST_F(EarlierSavesTest, MovesEveryFileUpAndTheEarlierFolderGoes)
{
    std::string problem;
    // The data folder's lock is held for the whole test, across both moves.
    const auto lock = DataFolderLock::take(data.string(), problem);
    ASSERT_TRUE(lock) << problem;
    // A copy of an earlier version ran here and left its lock file.
    write(earlier / kLockFileName, "123\n");
    EXPECT_EQ(moveEarlierSaves(data.string(), problem), EarlierSaves::Moved) << problem;
    for (const char* name : {"settings.xml", "level.xml", "string.xml", "settings.xml.broken-1"})
        EXPECT_EQ(read(data / name), std::string("saved ") + name);
    EXPECT_FALSE(fs::exists(earlier));
    EXPECT_EQ(earlierSavesFolder(data.string() + "/"), earlier.string() + "/");
    // The earlier folder is gone by now, so a second call finds nothing to move.
    EXPECT_EQ(moveEarlierSaves(data.string(), problem), EarlierSaves::None) << "once only";
}

// Saves of the data folder's own, a running copy in the earlier folder, or
// an earlier "folder" that is a link: nothing moves.
TEST_F(EarlierSavesTest, NothingMovesWhenSomethingStandsAgainstIt)
{
    // Declared outside the cases so that the lock taken in one outlives its lambda and is still
    // held during the move.
    std::unique_ptr<DataFolderLock> running;
    const struct {
        const char* what;
        std::function<void()> arrange;
        EarlierSaves outcome;
    } cases[] = {
        {"the data folder has saves", [&] { write(data / "settings.xml", "new"); }, EarlierSaves::Kept},
        {"a copy runs in the earlier folder",
         [&] {
             std::string problem;
             running = DataFolderLock::take(earlier.string(), problem);
         },
         EarlierSaves::InUse},
        {"the earlier folder is a link",
         [&] {
             // The real folder has to move away first, because the link takes over its path.
             fs::rename(earlier, data.parent_path() / "elsewhere");
             fs::create_directory_symlink(data.parent_path() / "elsewhere", earlier);
         },
         EarlierSaves::None},
    };
    // The fixture has already set up once, so each round clears that or the previous case's folder
    // before making a new one. The lambdas capture by reference and therefore see the new paths.
    for (const auto& c : cases) {
        TearDown();
        SetUp();
        c.arrange();
        std::string problem;
        EXPECT_EQ(moveEarlierSaves(data.string(), problem), c.outcome) << c.what;
        // In the link case this reads through the link, so it also shows that the target kept its
        // files.
        EXPECT_EQ(read(earlier / "settings.xml"), "saved settings.xml") << c.what;
        // Tests level.xml rather than settings.xml, because the first case puts a settings.xml of
        // its own there.
        EXPECT_FALSE(fs::exists(data / "level.xml")) << c.what;
        if (c.outcome == EarlierSaves::InUse) {
            EXPECT_NE(problem.find("in use by another copy of the game"), std::string::npos) << problem;
        }
        // Lets go of the lock before the next round deletes the folder it was taken in.
        running.reset();
    }
}

} // namespace
} // namespace desktop

// The desktop's own settings live in their own file beside the saves.
#include "DesktopSettings.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <stdlib.h>

namespace desktop {
namespace {

namespace fs = std::filesystem;

TEST(DesktopSettings, FullscreenIsRememberedInItsOwnFileOnlyWhereTheFolderIsOurs)
{
    std::string pattern = (fs::temp_directory_path() / "cb-desktop-XXXXXX").string();
    ASSERT_TRUE(::mkdtemp(pattern.data()));
    const std::string folder = pattern;
    EXPECT_FALSE(DesktopSettings(folder, true).fullscreen()) << "a window at first";

    DesktopSettings(folder, true).setFullscreen(true);
    EXPECT_TRUE(DesktopSettings(folder, true).fullscreen());
    EXPECT_TRUE(fs::exists(fs::path(folder) / kDesktopSettingsFile));
    EXPECT_FALSE(fs::exists(fs::path(folder) / "settings.xml")) << "never among the game's saves";

    // Another copy's folder: the change holds for the run, not on disk.
    DesktopSettings readOnly(folder, false);
    readOnly.setFullscreen(false);
    EXPECT_FALSE(readOnly.fullscreen());
    EXPECT_TRUE(DesktopSettings(folder, true).fullscreen());
    fs::remove_all(folder);
}

} // namespace
} // namespace desktop

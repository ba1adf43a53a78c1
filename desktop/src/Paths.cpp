/*
 * Resolves the folders and files the program needs by asking the filesystem, and reports a failed
 * lookup as an empty result, false or null, with the reason in error where the method takes one.
 * findAssetsFolder builds its candidates on executableFolder, and the folder checks go through
 * isFolder. A TemporaryFolder exists only once its folder does, and owns it until destroyed.
 */
#include "Paths.hpp"

#include "engine_sdl/SdlLibrary.hpp"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <unistd.h>

namespace desktop {

namespace fs = std::filesystem;

namespace {

bool isFolder(const fs::path& path)
{
    // With an error_code, a missing or unreadable path comes back as false instead of an
    // exception.
    std::error_code ec;
    return fs::is_directory(path, ec);
}

} // namespace

std::optional<std::string> executableFolder()
{
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec)
        return std::nullopt;
    return self.parent_path().string();
}

std::optional<std::string> findAssetsFolder(const std::optional<std::string>& given, std::string& error)
{
    // A folder given by the user is final: if it is wrong, the search stops here and does not fall
    // back to the other places.
    if (given) {
        if (isFolder(*given))
            return *given;
        error = "assets folder not found: " + *given;
        return std::nullopt;
    }
    const auto folder = executableFolder();
    if (!folder) {
        error = "cannot tell where the binary is; give the assets folder with --assets DIR";
        return std::nullopt;
    }
    const fs::path beside = fs::path(*folder) / "assets";
    const fs::path installed = fs::path(*folder) / ".." / "share" / "cloudbreaker" / "assets";
    if (isFolder(beside))
        return beside.string();
    // The ".." is folded away, so /opt/bin/../share becomes /opt/share in the result.
    if (isFolder(installed))
        return fs::weakly_canonical(installed).string();
    error = "assets folder not found beside the binary (" + beside.string() + " or " + installed.string() +
            "); give it with --assets DIR";
    return std::nullopt;
}

std::string windowIconFile(const std::string& assetsFolder)
{
    return (fs::path(assetsFolder) / "icons" / "hicolor" / "64x64" / "apps" / "cloudbreaker.png").string();
}

std::optional<std::string> defaultDataFolder()
{
    return engine_sdl::prefPath("cloudbreaker", "cloudbreaker");
}

bool prepareDataFolder(const std::string& folder, std::string& error)
{
    std::error_code ec;
    fs::create_directories(folder, ec);
    // The folder itself is the test, not ec, which only adds the system's reason to the message.
    if (!isFolder(folder)) {
        error = "cannot make the data folder " + folder + (ec ? ": " + ec.message() : "");
        return false;
    }
    // Making a file in a folder takes search permission (X_OK) as well as write permission.
    if (::access(folder.c_str(), W_OK | X_OK) != 0) {
        error = "the data folder " + folder + " cannot be written";
        return false;
    }
    return true;
}

bool canCreateFile(const std::string& path, std::string& error)
{
    const fs::path file(path);
    // A bare name such as "run.txt" has no parent path and belongs to the current folder.
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    if (isFolder(file)) {
        error = path + " is a folder";
        return false;
    }
    if (!isFolder(folder)) {
        error = "no folder " + folder.string() + " for " + path;
        return false;
    }
    if (::access(folder.c_str(), W_OK | X_OK) != 0) {
        error = "the folder " + folder.string() + " cannot be written";
        return false;
    }
    return true;
}

std::unique_ptr<TemporaryFolder> TemporaryFolder::make(std::string& error)
{
    std::error_code ec;
    const fs::path base = fs::temp_directory_path(ec);
    std::string pattern = ((ec ? fs::path("/tmp") : base) / "cloudbreaker-XXXXXX").string();
    // mkdtemp replaces the X's inside pattern, which from here on holds the real path.
    if (!::mkdtemp(pattern.data())) {
        error = "cannot make a temporary folder " + pattern + ": " + std::strerror(errno);
        return nullptr;
    }
    // The constructor is private, so make_unique cannot reach it.
    return std::unique_ptr<TemporaryFolder>(new TemporaryFolder(pattern));
}

TemporaryFolder::~TemporaryFolder()
{
    // A failed removal is ignored, since a destructor must not throw.
    std::error_code ec;
    fs::remove_all(m_path, ec);
}

} // namespace desktop

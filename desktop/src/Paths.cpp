/*
 * Finds, checks and makes the folders and files a run depends on, with std::filesystem and a few
 * POSIX calls. Problems are mostly handed back as text or as an empty result for the caller to
 * report. Temporary data folders have a life of their own: TemporaryFolder::make creates one, its
 * destructor removes it, and removeAbandoned clears those whose destructor never ran, using the
 * name, owner, age and lock to tell them from folders in use.
 */
#include "Paths.hpp"

#include "DataFolderLock.hpp"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <sys/stat.h>
#include <unistd.h>

namespace desktop {

namespace fs = std::filesystem;

namespace {

// Follows symbolic links; a path that is missing or cannot be examined counts as no folder.
bool isFolder(const fs::path& path)
{
    std::error_code ec;
    return fs::is_directory(path, ec);
}

constexpr const char* kTemporaryPrefix = "cloudbreaker-";
// What mkdtemp puts in place of the pattern's XXXXXX.
constexpr std::size_t kTemporaryDigits = 6;
// A run makes its temporary folder and locks it a moment later.
constexpr std::time_t kAbandonedSeconds = 60;

// Shared by make and removeAbandoned, so that the cleanup looks where the folders are made.
fs::path temporaryBase()
{
    std::error_code ec;
    const fs::path base = fs::temp_directory_path(ec);
    return ec ? fs::path("/tmp") : base;
}

// Whether folder is a temporary folder of this user's that no run uses.
bool isAbandoned(const fs::path& folder)
{
    // A fitting name has 13 + 6 = 19 characters. lstat does not follow links, so a symbolic link
    // with such a name is left alone. The order matters: info is read only once lstat has filled
    // it.
    const std::string name = folder.filename().string();
    struct stat info {};
    if (name.size() != std::strlen(kTemporaryPrefix) + kTemporaryDigits || name.rfind(kTemporaryPrefix, 0) != 0 ||
        ::lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid() ||
        std::time(nullptr) - info.st_mtime < kAbandonedSeconds)
        return false;
    // No lock file means the run ended before it took its lock; the age test above has already
    // spared a run that is just starting.
    if (::access((folder / kLockFileName).c_str(), F_OK) != 0)
        return true;
    std::string problem;
    // Getting the lock shows that no run holds it. When it cannot be had, for whatever reason, the
    // folder stays.
    return DataFolderLock::take(folder.string(), problem) != nullptr;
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
    // A folder given by the caller is the only one tried: a wrong path is an error and does not
    // fall back to the places below.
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
    // Resolves the "..": for a binary in /usr/bin the result is typically
    // /usr/share/cloudbreaker/assets.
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

// A variable set to an empty string counts as unset; otherwise the result would start at the root
// of the file system.
std::optional<std::string> defaultDataFolder()
{
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    if (dataHome && *dataHome)
        return std::string(dataHome) + "/cloudbreaker/";
    if (home && *home)
        return std::string(home) + "/.local/share/cloudbreaker/";
    return std::nullopt;
}

// Returns nothing on success. Whether the folder exists afterwards decides, not the result of
// create_directories, whose error only adds detail to the message.
std::optional<std::string> prepareDataFolder(const std::string& folder)
{
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (!isFolder(folder))
        return "cannot be made" + (ec ? ": " + ec.message() : std::string());
    // Making entries in a folder takes both the write and the search permission.
    if (::access(folder.c_str(), W_OK | X_OK) != 0)
        return std::string("cannot be written: ") + std::strerror(errno);
    return std::nullopt;
}

// Only looks, and creates nothing. A bare name such as "run.txt" has no parent path, so the
// current folder is checked for it.
bool canCreateFile(const std::string& path, std::string& error)
{
    const fs::path file(path);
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

// mkdtemp writes the chosen name over the X's in pattern, which is then the path of the new
// folder. The constructor is private, hence new rather than make_unique.
std::unique_ptr<TemporaryFolder> TemporaryFolder::make(std::string& error)
{
    std::string pattern = (temporaryBase() / (std::string(kTemporaryPrefix) + "XXXXXX")).string();
    if (!::mkdtemp(pattern.data())) {
        error = "cannot make a temporary folder " + pattern + ": " + std::strerror(errno);
        return nullptr;
    }
    return std::unique_ptr<TemporaryFolder>(new TemporaryFolder(pattern));
}

int TemporaryFolder::removeAbandoned()
{
    std::error_code ec;
    int removed = 0;
    // An error in walking the folder ends the loop quietly. Removal has its own error code, so one
    // folder that cannot be removed does not stop the rest; it is just not counted.
    for (fs::directory_iterator entry(temporaryBase(), ec), end; !ec && entry != end; entry.increment(ec)) {
        if (!isAbandoned(entry->path()))
            continue;
        std::error_code removal;
        fs::remove_all(entry->path(), removal);
        removed += !removal;
    }
    return removed;
}

// The error is dropped, since an exception leaving a destructor would end the program.
TemporaryFolder::~TemporaryFolder()
{
    std::error_code ec;
    fs::remove_all(m_path, ec);
}

} // namespace desktop

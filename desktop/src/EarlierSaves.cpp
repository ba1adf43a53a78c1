#include "EarlierSaves.hpp"

#include "DataFolderLock.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

namespace desktop {

namespace fs = std::filesystem;

namespace {

constexpr const char* kEarlierFolderName = "cloudbreaker";

// The names in folder, or nothing when it cannot be read.
std::vector<std::string> namesIn(const fs::path& folder, std::error_code& ec)
{
    std::vector<std::string> names;
    for (fs::directory_iterator entry(folder, ec), end; !ec && entry != end; entry.increment(ec))
        names.push_back(entry->path().filename().string());
    return names;
}

} // namespace

std::string earlierSavesFolder(const std::string& dataFolder)
{
    return (fs::path(dataFolder) / kEarlierFolderName).string() + "/";
}

EarlierSaves moveEarlierSaves(const std::string& dataFolder, std::string& problem)
{
    const fs::path folder(dataFolder);
    const fs::path earlier = folder / kEarlierFolderName;
    std::error_code ec;
    // A link is never followed: only a folder of its own is the earlier one.
    if (!fs::is_directory(fs::symlink_status(earlier, ec)))
        return EarlierSaves::None;
    for (const std::string& name : namesIn(folder, ec))
        if (name != kLockFileName && name != kEarlierFolderName)
            return EarlierSaves::Kept;
    if (ec) {
        problem = "cannot read " + dataFolder + ": " + ec.message();
        return EarlierSaves::Failed;
    }
    const auto lock = DataFolderLock::take(earlier.string(), problem);
    if (!lock)
        return EarlierSaves::InUse;
    const std::vector<std::string> names = namesIn(earlier, ec);
    if (ec) {
        problem = "cannot read " + earlier.string() + ": " + ec.message();
        return EarlierSaves::Failed;
    }
    // One rename a file: each is in the one folder or the other at every
    // instant, whenever the move stops.
    for (const std::string& name : names) {
        if (name == kLockFileName)
            continue;
        const fs::path from = earlier / name;
        if (std::rename(from.c_str(), (folder / name).c_str()) != 0) {
            problem = "cannot move " + from.string() + ": " + std::strerror(errno);
            return EarlierSaves::Failed;
        }
    }
    // The lock file goes while its lock is held, so that no earlier
    // version starting now can take it and save into a folder that goes.
    fs::remove(earlier / kLockFileName, ec);
    fs::remove(earlier, ec);
    return EarlierSaves::Moved;
}

} // namespace desktop

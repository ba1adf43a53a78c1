// The lock on a data folder, held by the copy of the game that saves there
// for as long as it runs, so that a second copy started meanwhile finds it
// taken and plays without saving over the first one's progress. It is a
// lock on the file "cloudbreaker.lock" in the folder, which the system lets
// go of when its holder ends, however it ends.
#pragma once

#include <memory>
#include <string>

namespace desktop {

inline constexpr const char* kLockFileName = "cloudbreaker.lock";

class DataFolderLock {
public:
    // The lock of folder, or nothing, with why not for the line that says
    // progress will not be saved: "is in use by another copy of the game
    // (process 123)", or "cannot be locked: ..." when the lock file cannot
    // be made or the folder's file system takes no locks.
    static std::unique_ptr<DataFolderLock> take(const std::string& folder, std::string& problem);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

private:
    explicit DataFolderLock(int fd) : m_fd(fd) {}
    int m_fd;
};

} // namespace desktop

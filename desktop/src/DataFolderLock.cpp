#include "DataFolderLock.hpp"

#include "engine/Log.hpp"
#include "engine/TextNumbers.hpp"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace desktop {

namespace {

// " (process N)" from what the holder wrote into the lock file, or nothing
// when it has not written it yet.
std::string holderOf(int fd)
{
    char text[32];
    const ssize_t got = ::pread(fd, text, sizeof text - 1, 0);
    if (got <= 0)
        return {};
    std::string pid(text, std::size_t(got));
    while (!pid.empty() && pid.back() == '\n')
        pid.pop_back();
    const auto number = engine::readInteger<long>(pid);
    return number && *number > 0 ? " (process " + std::to_string(*number) + ")" : std::string();
}

} // namespace

std::unique_ptr<DataFolderLock> DataFolderLock::take(const std::string& folder, std::string& problem)
{
    const std::string path = folder + (folder.empty() || folder.back() == '/' ? "" : "/") + kLockFileName;
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        problem = "cannot be locked: " + path + ": " + std::strerror(errno);
        return nullptr;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        problem = error == EWOULDBLOCK ? "is in use by another copy of the game" + holderOf(fd)
                                       : std::string("cannot be locked: ") + std::strerror(error);
        ::close(fd);
        return nullptr;
    }
    // Who holds it, for the line a second copy gives; the lock holds without it.
    const std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, pid.data(), pid.size(), 0) < 0)
        engine::log(engine::LogLevel::Debug, "host", "cannot write this process's number into %s: %s", path.c_str(),
                    std::strerror(errno));
    return std::unique_ptr<DataFolderLock>(new DataFolderLock(fd));
}

DataFolderLock::~DataFolderLock()
{
    ::close(m_fd);
}

} // namespace desktop

#include "engine/FileUtils.hpp"

#include "engine/Log.hpp"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

std::string asFolder(const std::string& folder)
{
    if (folder.empty() || folder.back() == '/')
        return folder;
    return folder + '/';
}

std::string folderOf(const std::string& path)
{
    // "/a/b.txt" gives "/a", "/b.txt" gives "/" and a bare "b.txt" gives ".", so the result can be
    // opened as a folder.
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool writeAll(int fd, const std::string& data)
{
    std::size_t done = 0;
    while (done < data.size()) {
        // write may take only part of the data: if 4 of 10 bytes go through, the next call starts
        // at offset 4 and asks for 6. A call interrupted by a signal is simply repeated.
        const ssize_t written = ::write(fd, data.data() + done, data.size() - done);
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            return false;
        done += std::size_t(written);
    }
    return true;
}

// Staging files are "<file>.tmp-" and eight hex digits.
constexpr std::string_view kStagingMark = ".tmp-";
constexpr std::size_t kStagingDigits = 8;
// A name that is taken is passed over for another; this many in a row
// taken means something else is wrong.
constexpr int kStagingAttempts = 32;

// A staging name for path that no other write is likely to pick: the
// process, the clock and a count, mixed so that every bit of them moves
// the digits. (Never lrand48: the game's random numbers must not move.)
std::string stagingName(const std::string& path)
{
    static std::atomic<std::uint64_t> count{0};
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    std::uint64_t x = (std::uint64_t(::getpid()) << 32) ^ std::uint64_t(now.tv_sec) * 1000003u ^
                      std::uint64_t(now.tv_nsec) ^ (count.fetch_add(1) + 1) * 0x9E3779B97F4A7C15ull;
    x ^= x >> 30;
    x *= 0xBF58476D1CE4E5B9ull;
    x ^= x >> 27;
    x *= 0x94D049BB133111EBull;
    x ^= x >> 31;
    char digits[kStagingDigits + 1];
    std::snprintf(digits, sizeof digits, "%08x", unsigned(x & 0xFFFFFFFFu));
    return path + std::string(kStagingMark) + digits;
}

bool isStagingName(std::string_view name)
{
    const std::size_t tail = kStagingMark.size() + kStagingDigits;
    if (name.size() <= tail || !name.substr(name.size() - tail).starts_with(kStagingMark))
        return false;
    const std::string_view digits = name.substr(name.size() - kStagingDigits);
    return std::all_of(digits.begin(), digits.end(),
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// Makes a staging file of its own for path and locks it; -1, with errno
// telling why, when none can be made.
int openStaging(const std::string& path, std::string& staging)
{
    for (int attempt = 0; attempt < kStagingAttempts; ++attempt) {
        staging = stagingName(path);
        const int fd = ::open(staging.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd >= 0) {
            // The clean-up at a start leaves alone what a writer holds; the
            // system lets go of the lock when the writer ends, however it ends.
            ::flock(fd, LOCK_EX | LOCK_NB);
            return fd;
        }
        if (errno != EEXIST)
            return -1;
    }
    return -1;
}

bool syncFolder(const std::string& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    const int error = errno;
    ::close(fd);
    errno = error;
    return ok;
}

// Opens path for reading only when it is a regular file. O_NONBLOCK keeps
// the open itself from waiting for a writer when path is a named pipe.
int openRegularFile(const std::string& path, FileRead& read)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        read.error = errno;
        read.problem = (errno == ENOENT || errno == ENOTDIR) ? FileRead::Problem::Missing : FileRead::Problem::Failed;
        return -1;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        read.error = errno;
        read.problem = FileRead::Problem::Failed;
    } else if (!S_ISREG(info.st_mode)) {
        read.problem = S_ISDIR(info.st_mode) ? FileRead::Problem::Folder : FileRead::Problem::NotAFile;
    } else if (std::uintmax_t(info.st_size) > read.maxBytes) {
        read.problem = FileRead::Problem::TooLarge;
    } else {
        return fd;
    }
    ::close(fd);
    return -1;
}

} // namespace

namespace detail {

bool writeFileAtomically(const std::string& path, const std::string& data, const std::function<void()>& beforeReplacing)
{
    std::string staging;
    const int fd = openStaging(path, staging);
    if (fd < 0)
        return false;
    bool ok = writeAll(fd, data) && ::fsync(fd) == 0;
    int error = errno;
    if (ok && beforeReplacing)
        beforeReplacing();
    if (ok && ::rename(staging.c_str(), path.c_str()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok)
        ::unlink(staging.c_str());
    // Closed only now, so that the lock holds until the staging file has its
    // final name; the bytes were synced, so the close has nothing left to
    // report.
    ::close(fd);
    if (!ok) {
        errno = error;
        return false;
    }
    return syncFolder(folderOf(path));
}

bool linkAtomically(const std::string& from, const std::string& to)
{
    for (int attempt = 0; attempt < kStagingAttempts; ++attempt) {
        const std::string staging = stagingName(to);
        if (::link(from.c_str(), staging.c_str()) != 0) {
            if (errno == EEXIST)
                continue;
            return false;
        }
        const bool renamed = ::rename(staging.c_str(), to.c_str()) == 0;
        const int error = errno;
        // Also when the rename succeeded: over a second name of the same
        // file a rename does nothing and leaves the staging name.
        ::unlink(staging.c_str());
        errno = error;
        return renamed;
    }
    return false;
}

int removeStagingLeftovers(const std::string& folder)
{
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return 0;
    const int at = ::dirfd(dir);
    int removed = 0;
    while (const dirent* entry = ::readdir(dir)) {
        struct stat info {};
        if (!isStagingName(entry->d_name) || ::fstatat(at, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISREG(info.st_mode))
            continue;
        // A writer locks its staging file the moment after making it; one
        // caught in between loses its save (the rename finds no file) and
        // tries again at the next change, so nothing is lost.
        const int fd = ::openat(at, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::unlinkat(at, entry->d_name, 0) == 0)
            ++removed;
        ::close(fd);
    }
    ::closedir(dir);
    return removed;
}

bool pathExists(const std::string& path)
{
    struct stat info {};
    // lstat does not follow links, so a dangling link exists too. Errors such as a denied
    // permission also count as existing, since they do not prove that the path is free.
    return ::lstat(path.c_str(), &info) == 0 || (errno != ENOENT && errno != ENOTDIR);
}

std::string keepAside(const std::string& path)
{
    for (int n = 1; n < 10000; ++n) {
        std::string target = path + ".broken-" + std::to_string(n);
        if (pathExists(target))
            continue;
        if (::rename(path.c_str(), target.c_str()) == 0)
            return target;
        log(LogLevel::Warning, "FileUtils", "could not rename %s to %s: %s", path.c_str(), target.c_str(),
            std::strerror(errno));
        return {};
    }
    return {};
}

} // namespace detail

std::string FileRead::describe() const
{
    switch (problem) {
    case Problem::None: return "was read";
    case Problem::Missing: return "is missing";
    case Problem::Folder: return "is a folder";
    case Problem::NotAFile: return "is not a regular file";
    case Problem::TooLarge: return "is larger than " + std::to_string(maxBytes) + " bytes";
    case Problem::Failed: break;
    }
    return std::string("cannot be read: ") + std::strerror(error);
}

FileRead readFile(const std::string& path, std::size_t maxBytes)
{
    FileRead read;
    read.maxBytes = maxBytes;
    const int fd = openRegularFile(path, read);
    if (fd < 0)
        return read;
    // The size is checked again while reading: the file may grow, and a
    // file system may report no size at all.
    std::string data;
    char buffer[64 * 1024];
    while (true) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            read.error = errno;
            read.problem = FileRead::Problem::Failed;
            break;
        }
        if (got == 0) {
            read.data = std::move(data);
            break;
        }
        if (std::size_t(got) > maxBytes - data.size()) {
            read.problem = FileRead::Problem::TooLarge;
            break;
        }
        data.append(buffer, std::size_t(got));
    }
    ::close(fd);
    return read;
}

void FileUtils::setAssetsRoot(const std::string& folder)
{
    m_assetsRoot = asFolder(folder);
}

void FileUtils::setWritablePath(const std::string& folder)
{
    m_writablePath = asFolder(folder);
}

std::string FileUtils::fullPathForFilename(const std::string& name) const
{
    if (!name.empty() && name.front() == '/')
        return name;
    return m_assetsRoot + name;
}

std::optional<std::string> FileUtils::getFileData(const std::string& fullPath, std::size_t maxBytes) const
{
    FileRead read = readFile(fullPath, maxBytes);
    if (!read.data) {
        const bool missing = read.problem == FileRead::Problem::Missing;
        log(missing ? LogLevel::Debug : LogLevel::Warning, "FileUtils", "%s %s; it is taken as missing",
            fullPath.c_str(), read.describe().c_str());
    }
    return std::move(read.data);
}

bool FileUtils::writeFileData(const std::string& fullPath, const std::string& data) const
{
    return detail::writeFileAtomically(fullPath, data);
}

bool FileUtils::isFileReadable(const std::string& fullPath) const
{
    FileRead read;
    read.maxBytes = SIZE_MAX;
    const int fd = openRegularFile(fullPath, read);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

} // namespace engine

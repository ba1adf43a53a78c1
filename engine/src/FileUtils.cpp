/*
 * Reads and writes whole files through POSIX calls and turns asset names into full paths. A write
 * goes to a staging file beside the target, is synced, and then takes the target's place by
 * rename, so a reader finds either the old content or the new. The helpers report failure through
 * errno or an error argument, which is why errno is saved before any closing or deleting call that
 * could overwrite it.
 */
#include "engine/FileUtils.hpp"

#include "engine/Log.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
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

// Writes the file and waits until it is on the disk; on failure nothing is
// left behind and errno tells why.
bool writeSynced(const std::string& path, const std::string& data)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    bool ok = writeAll(fd, data) && ::fsync(fd) == 0;
    int error = errno;
    // close can report a write error too, so it counts as a failure, but it must not hide an
    // earlier one.
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        ::unlink(path.c_str());
        errno = error;
    }
    return ok;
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

} // namespace

namespace detail {

std::optional<std::string> readWholeFile(const std::string& path, std::size_t maxBytes, int& error)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = errno;
        return std::nullopt;
    }
    std::string data;
    struct stat info {};
    // The size is only a hint that saves reallocations; the loop below reads until the end or
    // maxBytes, even if the file changes size meanwhile.
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && std::size_t(info.st_size) < maxBytes)
        data.reserve(std::size_t(info.st_size));
    char buffer[64 * 1024];
    while (data.size() < maxBytes) {
        // Never asks for more than is left, so a longer file is cut at exactly maxBytes and still
        // returned as a success.
        const std::size_t want = std::min(sizeof buffer, maxBytes - data.size());
        const ssize_t got = ::read(fd, buffer, want);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            error = errno;
            ::close(fd);
            return std::nullopt;
        }
        if (got == 0)
            break;
        data.append(buffer, std::size_t(got));
    }
    ::close(fd);
    error = 0;
    return data;
}

bool writeFileAtomically(const std::string& path, const std::string& data,
                         const std::function<void()>& beforeReplacing)
{
    const std::string staging = path + ".tmp";
    if (!writeSynced(staging, data))
        return false;
    // At this point the new data is on disk under the staging name while the old file is still in
    // place.
    if (beforeReplacing)
        beforeReplacing();
    if (::rename(staging.c_str(), path.c_str()) != 0) {
        const int error = errno;
        ::unlink(staging.c_str());
        errno = error;
        return false;
    }
    // The rename itself lasts through a power loss only once the folder is synced. A false result
    // from here therefore means that the new file is in place but may not be durable.
    return syncFolder(folderOf(path));
}

bool pathExists(const std::string& path)
{
    struct stat info {};
    // lstat does not follow links, so a dangling link exists too. Errors such as a denied
    // permission also count as existing, since they do not prove that the path is free.
    return ::lstat(path.c_str(), &info) == 0 || (errno != ENOENT && errno != ENOTDIR);
}

} // namespace detail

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

std::optional<std::string> FileUtils::getFileData(const std::string& fullPath) const
{
    int error = 0;
    auto data = detail::readWholeFile(fullPath, std::string().max_size(), error);
    if (!data)
        log(LogLevel::Debug, "FileUtils", "cannot read %s: %s", fullPath.c_str(), std::strerror(error));
    return data;
}

bool FileUtils::writeFileData(const std::string& fullPath, const std::string& data) const
{
    return detail::writeFileAtomically(fullPath, data);
}

bool FileUtils::isFileReadable(const std::string& fullPath) const
{
    const int fd = ::open(fullPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat info {};
    // Opening a folder for reading succeeds, so folders have to be ruled out separately.
    const bool isFile = ::fstat(fd, &info) == 0 && !S_ISDIR(info.st_mode);
    ::close(fd);
    return isFile;
}

} // namespace engine

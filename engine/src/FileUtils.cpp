#include "engine/FileUtils.hpp"

#include "engine/Log.hpp"

#include <cerrno>
#include <cstdint>
#include <cstdio>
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
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool writeAll(int fd, const std::string& data)
{
    std::size_t done = 0;
    while (done < data.size()) {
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

bool writeFileAtomically(const std::string& path, const std::string& data,
                         const std::function<void()>& beforeReplacing)
{
    const std::string staging = path + ".tmp";
    if (!writeSynced(staging, data))
        return false;
    if (beforeReplacing)
        beforeReplacing();
    if (::rename(staging.c_str(), path.c_str()) != 0) {
        const int error = errno;
        ::unlink(staging.c_str());
        errno = error;
        return false;
    }
    return syncFolder(folderOf(path));
}

bool pathExists(const std::string& path)
{
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 || (errno != ENOENT && errno != ENOTDIR);
}

std::string keepAside(const std::string& path)
{
    for (int n = 1; n < 10000; ++n) {
        const std::string target = path + ".broken-" + std::to_string(n);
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

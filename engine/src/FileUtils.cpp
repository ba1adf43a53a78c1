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
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && std::size_t(info.st_size) < maxBytes)
        data.reserve(std::size_t(info.st_size));
    char buffer[64 * 1024];
    while (data.size() < maxBytes) {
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

bool FileUtils::isFileReadable(const std::string& fullPath) const
{
    const int fd = ::open(fullPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat info {};
    const bool isFile = ::fstat(fd, &info) == 0 && !S_ISDIR(info.st_mode);
    ::close(fd);
    return isFile;
}

} // namespace engine

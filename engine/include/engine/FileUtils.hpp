// File services: the application's assets folder (read only), its writable
// folder, and whole-file reads.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace engine {

class FileUtils {
public:
    // Both folders end with a '/' once set.
    void setAssetsRoot(const std::string& folder);
    const std::string& getAssetsRoot() const { return m_assetsRoot; }
    void setWritablePath(const std::string& folder);
    // The folder the game may write to, ending with '/'.
    const std::string& getWritablePath() const { return m_writablePath; }

    // An absolute path is returned as it is; anything else is taken as a
    // name inside the assets folder.
    std::string fullPathForFilename(const std::string& name) const;
    // The whole file, or nothing when it cannot be read (logged at debug
    // level; callers decide how loud a missing file is).
    std::optional<std::string> getFileData(const std::string& fullPath) const;
    bool isFileReadable(const std::string& fullPath) const;

private:
    std::string m_assetsRoot;
    std::string m_writablePath;
};

namespace detail {

// Reads a whole file in binary, stopping after maxBytes bytes (the caller
// sees a longer file as one of maxBytes bytes). On failure, error holds
// the errno value.
std::optional<std::string> readWholeFile(const std::string& path, std::size_t maxBytes, int& error);

} // namespace detail

} // namespace engine

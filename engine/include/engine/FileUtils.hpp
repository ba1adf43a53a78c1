// File services: the application's assets folder (read only), its writable
// folder, whole-file reads, and whole-file writes that a crash cannot tear.
#pragma once

#include <cstddef>
#include <functional>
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
    // Replaces the file with data in one piece (see writeFileAtomically).
    // False when it did not reach the disk; errno tells why.
    bool writeFileData(const std::string& fullPath, const std::string& data) const;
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

// Replaces the file at path with data so that a crash or a pulled plug at
// any instant leaves the old file or the new one, never a mix: the bytes go
// to "<path>.tmp" and are synced, beforeReplacing runs (the old file is
// still in place), the temporary file is renamed over path, and the folder
// is synced so that the rename is on the disk too. False when a step
// failed, with errno telling why, and no temporary file left behind; when
// only the folder sync failed, the new file is in place but may not yet
// survive a power cut.
bool writeFileAtomically(const std::string& path, const std::string& data,
                         const std::function<void()>& beforeReplacing = {});

// Whether anything (a file, a folder, a link, even one that leads nowhere)
// is at path. Only a definite "no such file" counts as absent: when the
// system cannot tell, the path counts as taken, so that no caller mistakes
// it for free and overwrites what is there.
bool pathExists(const std::string& path);

} // namespace detail

} // namespace engine

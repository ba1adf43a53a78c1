// File services: the application's assets folder (read only), its writable
// folder, whole-file reads with a size cap, and whole-file writes that a
// crash cannot tear.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

namespace engine {

// What reading a whole file found. Only regular files are read: a folder, a
// pipe or a device counts as no file, so that nothing blocks or reads
// without end. The size cap is checked while reading.
struct FileRead {
    enum class Problem { None, Missing, Folder, NotAFile, TooLarge, Failed };
    std::optional<std::string> data;
    Problem problem = Problem::None;
    // The errno value behind Missing and Failed.
    int error = 0;
    std::size_t maxBytes = 0;

    // For log lines and messages after the file's name: "is missing", "is a
    // folder", "is not a regular file", "is larger than N bytes", "cannot be
    // read: <reason>".
    std::string describe() const;
};

// Enough for every data file, script and picture the game has, with room to
// spare.
constexpr std::size_t kDefaultReadCap = 16 * 1024 * 1024;

// Reads the file at path whole, refusing it when it is larger than maxBytes.
FileRead readFile(const std::string& path, std::size_t maxBytes = kDefaultReadCap);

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
    // The whole file, or nothing when it cannot be read (see readFile). A
    // missing file is logged at debug level (callers decide how loud that
    // is), anything else as a warning.
    std::optional<std::string> getFileData(const std::string& fullPath, std::size_t maxBytes = kDefaultReadCap) const;
    // Replaces the file with data in one piece (see writeFileAtomically).
    // False when it did not reach the disk; errno tells why.
    bool writeFileData(const std::string& fullPath, const std::string& data) const;
    // Whether a regular file at fullPath can be opened for reading.
    bool isFileReadable(const std::string& fullPath) const;

    // Whether the game may write into its writable folder. When it may not
    // (another copy of the game saves there, or the folder cannot be
    // written) the folder is still read, but nothing is copied, saved or
    // set aside in it.
    void setSavingAllowed(bool allowed) { m_savingAllowed = allowed; }
    bool isSavingAllowed() const { return m_savingAllowed; }

private:
    std::string m_assetsRoot;
    std::string m_writablePath;
    bool m_savingAllowed = true;
};

namespace detail {

// Replaces the file at path with data so that a crash or a pulled plug at
// any instant leaves the old file or the new one, never a mix: the bytes go
// to a staging file of this write's own beside path and are synced,
// beforeReplacing runs (the old file is still in place), the staging file
// is renamed over path, and the folder is synced so that the rename is on
// the disk too. False when a step failed, with errno telling why, and no
// staging file left behind; when only the folder sync failed, the new file
// is in place but may not yet survive a power cut.
//
// The staging file is "<path>.tmp-" and eight hex digits, a name no one
// else uses: it is made afresh (never an existing file, never through a
// link), so writers in several processes never write into one another's,
// and its writer holds a lock on it until it is renamed.
bool writeFileAtomically(const std::string& path, const std::string& data,
                         const std::function<void()>& beforeReplacing = {});

// Makes to a second name of the file at from, replacing what to names in
// one step (a link under a staging name, renamed over to), so that to
// names the old file or the new one at every instant. False, with errno
// telling why, where links are not supported or a step failed.
bool linkAtomically(const std::string& from, const std::string& to);

// Removes from folder the staging files that writers killed in the middle
// of a write left behind: only names of writeFileAtomically's pattern, only
// regular files, and only those no writer holds. For a start that holds
// the folder (no other copy of the game writes there). Returns how many
// went.
int removeStagingLeftovers(const std::string& folder);

// Whether anything (a file, a folder, a link, even one that leads nowhere)
// is at path. Only a definite "no such file" counts as absent: when the
// system cannot tell, the path counts as taken, so that no caller mistakes
// it for free and overwrites what is there.
bool pathExists(const std::string& path);

// Sets a damaged file aside where its owner can still look at it: renames
// it to "<path>.broken-<n>" with the first unused n. Returns the new name,
// or empty when it could not be renamed (logged).
std::string keepAside(const std::string& path);

} // namespace detail

} // namespace engine

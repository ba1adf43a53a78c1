// Where the host finds the assets and keeps the saves.
#pragma once

#include <memory>
#include <optional>
#include <string>

namespace desktop {

// The folder of the running binary (from /proc/self/exe), if known.
std::optional<std::string> executableFolder();

// The assets folder: the one given, else "assets" beside the binary (the
// build tree), else "../share/cloudbreaker/assets" from the binary (an
// installed copy). Nothing, with the reason, when there is none.
std::optional<std::string> findAssetsFolder(const std::optional<std::string>& given, std::string& error);

// The per-user data folder of the game: $XDG_DATA_HOME/cloudbreaker/, else
// ~/.local/share/cloudbreaker/, even when it cannot be made. Nothing when
// neither variable is set.
std::optional<std::string> defaultDataFolder();

// The window's icon in an assets folder: the asset generator draws the
// icons there in an icon theme's layout.
std::string windowIconFile(const std::string& assetsFolder);

// Makes the folder if it is missing and checks that it can be written;
// why not when it cannot ("cannot be made: ...").
std::optional<std::string> prepareDataFolder(const std::string& folder);

// Whether a file can be made at path: its folder exists and can be
// written, and path is no folder. Checked before a run whose end writes it.
bool canCreateFile(const std::string& path, std::string& error);

// A fresh folder of its own under the system's temporary folder, removed
// with all it holds when this goes. A run uses one as its data folder, so
// it holds the folder's lock (DataFolderLock) for as long as it runs.
class TemporaryFolder {
public:
    // Nothing, with the reason, when none can be made.
    static std::unique_ptr<TemporaryFolder> make(std::string& error);
    // Removes the folders of this kind that runs killed before they could
    // remove their own left behind: this user's, unchanged for a minute,
    // whose lock no run holds or that have no lock (a run makes its folder
    // first and locks it a moment later). Returns how many went.
    static int removeAbandoned();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::string& path() const { return m_path; }

private:
    explicit TemporaryFolder(std::string path) : m_path(std::move(path)) {}
    std::string m_path;
};

} // namespace desktop

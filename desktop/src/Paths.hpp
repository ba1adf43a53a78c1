// Where the host finds the assets and keeps the saves.
#pragma once

#include <optional>
#include <string>

namespace desktop {

// The folder of the running binary (from /proc/self/exe), if known.
std::optional<std::string> executableFolder();

// The assets folder: the one given, else "assets" beside the binary (the
// build tree), else "../share/cloudbreaker/assets" from the binary (an
// installed copy). Nothing, with the reason, when there is none.
std::optional<std::string> findAssetsFolder(const std::optional<std::string>& given, std::string& error);

// The per-user data folder of the game, named as SDL names it on this
// system: $XDG_DATA_HOME/cloudbreaker/, else ~/.local/share/cloudbreaker/.
// Nothing when neither variable is set.
std::optional<std::string> defaultDataFolder();

// The window's icon in an assets folder: the asset generator draws the
// icons there in an icon theme's layout.
std::string windowIconFile(const std::string& assetsFolder);

// Makes the folder if it is missing and checks that it can be written.
bool prepareDataFolder(const std::string& folder, std::string& error);

} // namespace desktop

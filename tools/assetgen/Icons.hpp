// The game's icon at the usual sizes, for the desktop entry and the window.
// The host and the install use them; the game itself never loads them.
#pragma once

#include <string>
#include <vector>

namespace assetgen {

// Square, size pixels a side; file is relative to the output folder and
// mirrors where an icon theme keeps it (icons/hicolor/48x48/apps/cloudbreaker.png).
struct IconInfo {
    int size = 0;
    std::string file;
};

std::vector<IconInfo> icons();

} // namespace assetgen

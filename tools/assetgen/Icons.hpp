// The game's icon at the usual sizes: for the desktop entry and the window,
// and for a phone's home screen when the page is installed. The hosts and
// the install use them; the game itself never loads them.
#pragma once

#include <string>
#include <vector>

namespace assetgen {

// Square, size pixels a side; file is relative to the output folder. The
// plain icons mirror where an icon theme keeps them
// (icons/hicolor/48x48/apps/cloudbreaker.png). A maskable icon fills the
// whole square, so that a phone may cut it to a circle or any shape of its
// own, with the icon inside the middle circle that every such shape keeps;
// it stays out of the icon theme's folder.
struct IconInfo {
    int size = 0;
    std::string file;
    bool maskable = false;
};

std::vector<IconInfo> icons();

} // namespace assetgen

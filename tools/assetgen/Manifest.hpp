// The one table of every file the asset generator writes: each picture with
// its size and the cells the game cuts from it, the frames of the two sprite
// sheets, and the sounds. Drawing, the contact sheet and the asset tests all
// read it from here. Plain data, no drawing library needed.
#pragma once

#include <string>
#include <vector>

namespace assetgen {

// A rectangle in a picture's pixel space, origin at the top-left corner.
struct Cell {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
};

// Sizes and cells are in the game's points. A picture the game shows
// enlarged is drawn finer, with `density` pixels a point, so that it stays
// sharp at the size it is shown; the file says so in its PNG text entry
// "pixels per point" (tools/assetgen/FORMAT.md).
struct PictureInfo {
    std::string file;
    int width = 0;
    int height = 0;
    // The rectangles the game cuts from the picture; empty when it is used whole.
    std::vector<Cell> cells;
    double density = 1;

    int pixelWidth() const { return pixelsFor(width); }
    int pixelHeight() const { return pixelsFor(height); }
    // Whole pixels that cover the points.
    int pixelsFor(int points) const;
};

// The game's icon at one of the usual sizes, square, for the desktop and the
// window; file is relative to the output folder and mirrors where an icon
// theme keeps it (icons/hicolor/48x48/apps/cloudbreaker.png).
struct IconInfo {
    int size = 0;
    std::string file;
};

struct SheetFrame {
    std::string name;
    Cell rect;
};

struct SheetInfo {
    std::string listFile;
    std::string texture;
    int width = 0;
    int height = 0;
    std::vector<SheetFrame> frames;
};

struct SoundInfo {
    std::string file; // relative to the output folder, e.g. "music/laser.ogg"
    bool isMusic = false;
};

// Every stand-alone picture (the sheet textures are not in this list).
std::vector<PictureInfo> pictures();

// The two sprite sheets with their frames already laid out on the texture.
std::vector<SheetInfo> sheets();

std::vector<SoundInfo> sounds();

std::vector<IconInfo> icons();

// Mono sample rate of every generated sound.
constexpr int kSampleRate = 22050;

} // namespace assetgen

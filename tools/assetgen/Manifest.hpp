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

struct PictureInfo {
    std::string file;
    int width = 0;
    int height = 0;
    // The rectangles the game cuts from the picture; empty when it is used whole.
    std::vector<Cell> cells;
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

// Mono sample rate of every generated sound.
constexpr int kSampleRate = 22050;

} // namespace assetgen

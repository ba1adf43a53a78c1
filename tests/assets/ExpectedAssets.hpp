// What the game asks for by name, listed by hand from the game's own code
// paths (pictures with the rectangles it cuts, sheet frames, sounds), kept
// apart from the generator's table so that a name the generator misses is
// caught.
#pragma once

#include "Manifest.hpp"

#include <string>
#include <vector>

namespace assets_test {

using assetgen::Cell;

struct NeededPicture {
    std::string file;
    std::vector<Cell> cells; // rectangles the game cuts; empty when used whole
};

struct NeededSheet {
    std::string listFile;
    std::string texture;
    std::vector<std::string> frames;
};

struct NeededSound {
    std::string file;
    bool isMusic;
};

std::vector<NeededPicture> neededPictures();
std::vector<NeededSheet> neededSheets();
std::vector<NeededSound> neededSounds();

// Enemy pictures that the game cuts into five equal frames.
std::vector<std::string> fiveFrameStrips();

} // namespace assets_test

// Review sheets, drawn from an existing assets folder and written to a file
// of their own; the folder itself is only read.
#pragma once

#include <filesystem>

namespace assetgen {

// Every picture of the catalogue with its file name and the grid of cells the
// game cuts from it.
void writeContactSheet(const std::filesystem::path& assetsDir, const std::filesystem::path& sheetFile);

// Every bullet frame of both sheets scattered at its size over each battle
// background and over each of the boss's bodies, to judge whether the shots
// read over every stage and over the boss in every phase.
void writeBulletSheet(const std::filesystem::path& assetsDir, const std::filesystem::path& sheetFile);

} // namespace assetgen

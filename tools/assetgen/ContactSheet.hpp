// One review sheet with every picture of the manifest, its file name and the
// grid of cells the game cuts from it, read back from the output folder.
#pragma once

#include <filesystem>

namespace assetgen {

void writeContactSheet(const std::filesystem::path& assetsDir, const std::filesystem::path& sheetFile);

} // namespace assetgen

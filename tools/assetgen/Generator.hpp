// Writes the files of the manifest into an output folder: pictures at its top
// level, sounds under music/. Errors throw std::runtime_error.
#pragma once

#include <filesystem>

namespace assetgen {

void generatePictures(const std::filesystem::path& outDir);
void generateSheets(const std::filesystem::path& outDir);
void generateSounds(const std::filesystem::path& outDir);

// Whether every file of the manifest is already in the folder.
bool allAssetsExist(const std::filesystem::path& outDir);

} // namespace assetgen

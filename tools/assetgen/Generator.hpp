// Writes the catalogue's files and the icons into an output folder: pictures
// at its top level, sounds under music/. Errors throw std::runtime_error.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace assetgen {

void generatePictures(const std::filesystem::path& outDir);
void generateSheets(const std::filesystem::path& outDir);
void generateSounds(const std::filesystem::path& outDir);
void generateIcons(const std::filesystem::path& outDir);

// The first file of the catalogue (or an icon) that the folder lacks, if any.
std::optional<std::string> firstMissingAsset(const std::filesystem::path& outDir);

} // namespace assetgen

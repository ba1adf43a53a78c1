// Readers that check generated files the way a player's machine would see
// them: full picture decoding, an Ogg page walk with checksums, and the
// sprite sheets' frame lists.
#pragma once

#include "catalogue/Cells.hpp"

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace assets_test {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba; // row by row, four bytes a pixel
};

// Decodes a whole PNG or JPEG (by extension); nothing when it does not decode.
std::optional<Image> decodePicture(const std::filesystem::path& path);

// The text entries a PNG carries before its image data, by keyword;
// nothing when the file is not a readable PNG.
std::optional<std::map<std::string, std::string>> pngTexts(const std::filesystem::path& path);

struct VorbisStream {
    int channels = 0;
    long sampleRate = 0;
    double seconds = 0;
};

// Walks every Ogg page (capture pattern, checksum, one stream, end marker)
// and reads the Vorbis identification header. Nothing when anything is off;
// `why` then says what.
std::optional<VorbisStream> readVorbis(const std::filesystem::path& path, std::string& why);

struct FrameList {
    std::string texture;
    int width = 0;
    int height = 0;
    std::map<std::string, catalogue::Cell> frames;
};

// Reads a sheet's frame list; nothing when it is not in the expected form.
std::optional<FrameList> readFrameList(const std::filesystem::path& path, std::string& why);

} // namespace assets_test

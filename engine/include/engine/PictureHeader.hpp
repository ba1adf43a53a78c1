// The size a PNG or JPEG file gives its picture, read from the header alone,
// so that a picture too large to decode sanely is refused before any pixel
// memory is taken.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct PictureHeader {
    enum class Format { Png, Jpeg };
    Format format = Format::Png;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

// The largest picture the game ships is 960 x 800; this leaves room to spare
// and keeps a decoded picture within 64 MiB.
constexpr std::uint32_t kMaxPictureSide = 4096;

// The format and size from the header, or nothing when bytes start neither
// a PNG (signature, then its IHDR chunk) nor a JPEG (SOI, then segments up
// to the first frame header).
std::optional<PictureHeader> readPictureHeader(std::string_view bytes);

// Why the picture may not be decoded ("is not a PNG or JPEG picture", "claims
// W x H pixels, more than ..."), or empty when it may.
std::string checkPictureHeader(std::string_view bytes);

} // namespace engine

/*
 * Walks the chunks of a PNG file from its start, looking for a short text entry that gives the
 * picture's density. It stops at the image data, so pixels are never read, and a failed read at
 * any step ends in the default of 1.
 */
#include "PictureDensity.hpp"

#include "engine/Log.hpp"
#include "engine/TextNumbers.hpp"

#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <optional>

namespace engine::detail {

namespace {

constexpr const char* kKeyword = "pixels per point";
constexpr float kMaxDensity = 4;
// Text entries are short; a longer one is not ours and is skipped unread.
constexpr std::uint32_t kMaxTextChunk = 256;

std::uint32_t bigEndian(const unsigned char* bytes)
{
    return std::uint32_t(bytes[0]) << 24 | std::uint32_t(bytes[1]) << 16 | std::uint32_t(bytes[2]) << 8 | bytes[3];
}

// The value of the entry, read from one tEXt chunk ("keyword\0value").
std::optional<std::string> densityText(const std::string& chunk)
{
    const std::size_t nul = chunk.find('\0');
    // The keyword must match in full; a chunk without the separating zero byte is no entry.
    if (nul == std::string::npos || chunk.compare(0, nul, kKeyword) != 0)
        return std::nullopt;
    return chunk.substr(nul + 1);
}

} // namespace

float readPictureDensity(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::array<unsigned char, 8> signature{};
    static constexpr unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (!file.read(reinterpret_cast<char*>(signature.data()), signature.size()) ||
        std::memcmp(signature.data(), kPngSignature, sizeof kPngSignature) != 0)
        return 1;
    // Text entries that matter for drawing come before the image data.
    unsigned char header[8];
    while (file.read(reinterpret_cast<char*>(header), sizeof header)) {
        // The length counts the data alone, without the eight header bytes or the four checksum
        // bytes that follow the data.
        const std::uint32_t length = bigEndian(header);
        const std::string type(reinterpret_cast<const char*>(header + 4), 4);
        if (type == "IDAT" || type == "IEND")
            return 1;
        if (type != "tEXt" || length > kMaxTextChunk) {
            // Skips data and checksum together. The length is widened before the 4 is added, so a
            // huge value does not wrap around in 32 bits.
            file.seekg(std::streamoff(length) + 4, std::ios::cur);
            continue;
        }
        std::string chunk(length, '\0');
        if (!file.read(chunk.data(), length))
            return 1;
        // Past the checksum, so that the next read starts at a chunk header if this entry has
        // another keyword.
        file.seekg(4, std::ios::cur);
        const auto text = densityText(chunk);
        if (!text)
            continue;
        const auto density = readNumber(*text);
        // "1.5" gives 1.5, while "0.5" is logged and read as 1.
        if (density && *density >= 1 && *density <= kMaxDensity)
            return float(*density);
        log(LogLevel::Warning, "TextureCache", "%s: \"%s\" of \"%s\" is not between 1 and 4; read as 1", path.c_str(),
            kKeyword, text->c_str());
        return 1;
    }
    return 1;
}

} // namespace engine::detail

/*
 * Finds the format and pixel size of a PNG or JPEG from its leading bytes without decoding the
 * picture, and judges whether that size is acceptable. PNG is tried first; JPEG needs a walk over
 * its segments until a frame header turns up.
 */
#include "engine/PictureHeader.hpp"

namespace engine {

namespace {

// The caller must have checked that at + count lies within the bytes.
std::uint32_t bigEndian(std::string_view bytes, std::size_t at, int count)
{
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + std::size_t(i)]);
    return value;
}

std::optional<PictureHeader> readPng(std::string_view bytes)
{
    // The signature, then the first chunk, which must be a 13-byte IHDR.
    if (bytes.size() < 24 || bytes.substr(0, 8) != "\x89PNG\r\n\x1a\n" || bigEndian(bytes, 8, 4) != 13 ||
        bytes.substr(12, 4) != "IHDR")
        return std::nullopt;
    // Width and height are the first two fields of the IHDR data, at 16 and 20, which is why 24
    // bytes suffice.
    return PictureHeader{PictureHeader::Format::Png, bigEndian(bytes, 16, 4), bigEndian(bytes, 20, 4)};
}

bool isFrameMarker(unsigned char marker)
{
    // C4 (Huffman tables), C8 (reserved) and CC (arithmetic coding) share
    // the range without being frame headers.
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

std::optional<PictureHeader> readJpeg(std::string_view bytes)
{
    if (bytes.size() < 4 || bytes.substr(0, 2) != "\xFF\xD8")
        return std::nullopt;
    std::size_t i = 2;
    // Four bytes cover a marker and its length field.
    while (i + 4 <= bytes.size()) {
        if (static_cast<unsigned char>(bytes[i]) != 0xFF)
            return std::nullopt;
        const auto marker = static_cast<unsigned char>(bytes[i + 1]);
        if (marker == 0xFF) { // fill byte before a marker
            ++i;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) { // no length follows
            i += 2;
            continue;
        }
        // The image data starts before any frame header: no size to trust.
        if (marker == 0xD8 || marker == 0xD9 || marker == 0xDA)
            return std::nullopt;
        // The length includes its own two bytes, so a smaller value is malformed.
        const std::size_t length = bigEndian(bytes, i + 2, 2);
        if (length < 2)
            return std::nullopt;
        if (isFrameMarker(marker)) {
            if (length < 8 || i + 9 > bytes.size())
                return std::nullopt;
            // After marker, length and a precision byte comes the height, then the width: offsets
            // 5 and 7, ending at 9.
            return PictureHeader{PictureHeader::Format::Jpeg, bigEndian(bytes, i + 7, 2), bigEndian(bytes, i + 5, 2)};
        }
        // The 2 is for the marker: a segment at 2 with length 16 puts the next marker at 20.
        i += 2 + length;
    }
    return std::nullopt;
}

} // namespace

std::optional<PictureHeader> readPictureHeader(std::string_view bytes)
{
    if (auto png = readPng(bytes))
        return png;
    return readJpeg(bytes);
}

// An empty result means the header is acceptable; otherwise the text is a predicate to follow the
// picture's name.
std::string checkPictureHeader(std::string_view bytes)
{
    const auto header = readPictureHeader(bytes);
    if (!header)
        return "is not a PNG or JPEG picture";
    if (header->width == 0 || header->height == 0 || header->width > kMaxPictureSide ||
        header->height > kMaxPictureSide)
        return "claims " + std::to_string(header->width) + " x " + std::to_string(header->height) +
               " pixels; at most " + std::to_string(kMaxPictureSide) + " on a side are taken";
    return {};
}

} // namespace engine

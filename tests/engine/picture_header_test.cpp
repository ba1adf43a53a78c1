/*
 * Builds small PNG and JPEG headers byte by byte and feeds them to the header reader and to the
 * check that words a refusal. The first table expects the format, the size and an empty refusal;
 * the second expects the exact refusal text. The strings hold no picture data, so both functions
 * have to decide from the header alone.
 */
#include "engine/PictureHeader.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::PictureHeader;

// Highest byte first, as PNG stores its numbers: 960 becomes 00 00 03 C0.
std::string be32(std::uint32_t v)
{
    return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
}

std::string png(std::uint32_t width, std::uint32_t height)
{
    // The 13 is the length of the IHDR data: 4 + 4 for the size and 5 for the rest. Those 5 bytes
    // contain zeros, so the length is given explicitly; a plain literal would stop at the first
    // one. The checksum is just 0, so the reader must not insist on it.
    return std::string("\x89PNG\r\n\x1a\n", 8) + be32(13) + "IHDR" + be32(width) + be32(height) +
           std::string("\x08\x06\x00\x00\x00", 5) + be32(0);
}

// SOI, an APP0 segment, fill bytes, then a baseline frame header.
std::string jpeg(std::uint16_t width, std::uint16_t height, char frameMarker = '\xC0')
{
    // JPEG stores the height before the width. The marker is at index 10, the height at 14 and the
    // width at 16.
    return std::string("\xFF\xD8\xFF\xE0\x00\x04\xAB\xCD\xFF\xFF", 10) + frameMarker + std::string("\x00\x11\x08", 3) +
           char(height >> 8) + char(height) + char(width >> 8) + char(width) + std::string("\x03", 1);
}

TEST(PictureHeader, ReadsTheSizeOfPngAndJpeg)
{
    const struct {
        std::string bytes;
        PictureHeader::Format format;
        std::uint32_t width, height;
    } cases[] = {
        {png(960, 161), PictureHeader::Format::Png, 960, 161},
        {jpeg(480, 800), PictureHeader::Format::Jpeg, 480, 800},
        {jpeg(240, 60, '\xC2'), PictureHeader::Format::Jpeg, 240, 60},
    };
    for (const auto& c : cases) {
        const auto header = engine::readPictureHeader(c.bytes);
        // Stops here if nothing was read, because the lines below dereference the result.
        ASSERT_TRUE(header);
        EXPECT_EQ(header->format, c.format);
        EXPECT_EQ(header->width, c.width);
        EXPECT_EQ(header->height, c.height);
        EXPECT_EQ(engine::checkPictureHeader(c.bytes), "");
    }
}

TEST(PictureHeader, RefusesWhatCannotBeDecodedSanely)
{
    // A scan that starts before any frame header, so no size is ever given.
    const std::string sosFirst("\xFF\xD8\xFF\xDA\x00\x08", 6);
    // The cut-off strings end one byte early: a PNG's height ends at byte 24 and 23 are kept, a
    // JPEG's width ends at byte 18 and 17 are kept. Marker C4 lies among the frame markers but
    // announces Huffman tables, so it must not be read as a size.
    const struct {
        std::string bytes;
        const char* refusal;
    } cases[] = {
        {png(60000, 60000), "claims 60000 x 60000 pixels; at most 4096 on a side are taken"},
        {png(4097, 1), "claims 4097 x 1 pixels; at most 4096 on a side are taken"},
        {jpeg(0, 800), "claims 0 x 800 pixels; at most 4096 on a side are taken"},
        {png(10, 10).substr(0, 23), "is not a PNG or JPEG picture"},
        {jpeg(10, 10).substr(0, 17), "is not a PNG or JPEG picture"},
        {jpeg(10, 10, '\xC4'), "is not a PNG or JPEG picture"},
        {sosFirst + std::string(100, '\0'), "is not a PNG or JPEG picture"},
        {std::string("BM\x36\x00\x00\x00", 6), "is not a PNG or JPEG picture"},
        {"", "is not a PNG or JPEG picture"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(engine::checkPictureHeader(c.bytes), c.refusal);
}

} // namespace

/*
 * Holds the stb decoders against the desktop's libraries, with the shipped assets as samples.
 * Pictures are compared byte by byte with what SDL_image gives, exactly for PNG and within a
 * tolerance for JPEG. Sounds are compared with vorbisfile by channels, rate and length, not by
 * their samples. Damaged or foreign input must be refused, and for pictures the reason is checked
 * as well.
 */
#include "engine_stb/StbPixelSource.hpp"
#include "engine_stb/VorbisDecoder.hpp"

#include "engine/FileUtils.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <vorbis/vorbisfile.h>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

const std::string kAssets = CB_BUILD_ASSETS;

// The picture as SDL_image decodes it for the desktop, in RGBA.
engine_backend::RgbaImage sdlDecoded(const std::string& path)
{
    engine_backend::RgbaImage image;
    SDL_Surface* loaded = IMG_Load(path.c_str());
    // Converting to one byte order, R, G, B, A, lets the result be compared directly whatever
    // format the file loaded as. A failed load leaves the image empty.
    SDL_Surface* rgba = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    if (rgba) {
        image.width = rgba->w;
        image.height = rgba->h;
        for (int y = 0; y < rgba->h; ++y) {
            // Rows are copied one at a time because the pitch, the bytes from one row to the next,
            // may exceed four times the width.
            const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + std::ptrdiff_t(y) * rgba->pitch;
            image.rgba.insert(image.rgba.end(), row, row + rgba->w * 4);
        }
    }
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(loaded);
    return image;
}

TEST(StbPictures, DecodeTheShippedPicturesAsTheDesktopDoes)
{
    struct Case {
        const char* file;
        int tolerance; // JPEG decoders may round a few levels apart
    };
    const Case cases[] = {
        {"player01.png", 0}, {"e_bullets.png", 0}, {"bomb.png", 0}, {"bg1.jpg", 12}, {"main_newbg.jpg", 12}};
    engine_stb::StbPixelSource source("");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        engine_backend::RgbaImage ours;
        std::string why;
        ASSERT_TRUE(source.loadPicture(kAssets + "/" + c.file, ours, why)) << why;
        const engine_backend::RgbaImage desktop = sdlDecoded(kAssets + "/" + c.file);
        ASSERT_EQ(ours.width, desktop.width);
        ASSERT_EQ(ours.height, desktop.height);
        // The largest difference in any single channel, alpha included, so one stray byte is
        // enough to fail.
        int worst = 0;
        for (std::size_t i = 0; i < ours.rgba.size(); ++i)
            worst = std::max(worst, std::abs(int(ours.rgba[i]) - int(desktop.rgba[i])));
        EXPECT_LE(worst, c.tolerance);
    }
}

TEST(StbPictures, RefuseFromTheHeaderWhatTheDesktopRefuses)
{
    engine_backend::RgbaImage image;
    std::string why;
    // A PNG header claiming 5000 x 10 pixels, with no pixels after it.
    std::string huge("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\x13\x88\0\0\0\x0a\x08\x06\0\0\0", 29);
    EXPECT_FALSE(engine_stb::decodePicture(huge, image, why));
    // Naming the size shows that the refusal came from the header and not from the absent pixels.
    EXPECT_NE(why.find("5000 x 10"), std::string::npos) << why;
    EXPECT_FALSE(engine_stb::decodePicture("GIF89a....", image, why));
    EXPECT_EQ(why, "it is not a PNG or JPEG picture");
    const engine::FileRead png = engine::readFile(kAssets + "/bomb.png");
    ASSERT_TRUE(png.data);
    // Half a file keeps a good header but runs out of data, so this fails in the decoding itself.
    // Only the start of the reason is compared, as rfind from position 0 matches nothing but a
    // prefix.
    EXPECT_FALSE(engine_stb::decodePicture(png.data->substr(0, png.data->size() / 2), image, why));
    EXPECT_EQ(why.rfind("it cannot be decoded (", 0), 0u) << why;

    engine_stb::StbPixelSource source("");
    EXPECT_FALSE(source.loadPicture(kAssets + "/missing.png", image, why));
    EXPECT_EQ(why, "it is missing");
}

TEST(StbSound, DecodesTheShippedOggAsTheDesktopLibraryDoes)
{
    for (const char* file : {"music/bg_menu.ogg", "music/button.ogg"}) {
        SCOPED_TRACE(file);
        const std::string path = kAssets + "/" + file;
        const engine::FileRead read = engine::readFile(path);
        if (!read.data)
            GTEST_SKIP() << path << " " << read.describe();
        engine_stb::DecodedSound sound;
        ASSERT_TRUE(engine_stb::decodeVorbis(*read.data, sound));
        OggVorbis_File reference;
        ASSERT_EQ(ov_fopen(path.c_str(), &reference), 0);
        // The info belongs to the open reference file, so it has to be read before ov_clear.
        const vorbis_info* info = ov_info(&reference, -1);
        EXPECT_EQ(sound.channels, info->channels);
        EXPECT_EQ(sound.sampleRate, info->rate);
        // ov_pcm_total counts samples per channel, and -1 asks for the whole file, so it is frames
        // that are compared here.
        EXPECT_EQ(std::int64_t(sound.frames()), ov_pcm_total(&reference, -1));
        ov_clear(&reference);
    }
    engine_stb::DecodedSound sound;
    // Beginning with the Ogg capture pattern is not enough to be accepted.
    EXPECT_FALSE(engine_stb::decodeVorbis("OggS but not really", sound));
}

} // namespace

/*
 * Tests the text path from the bottom up: breaking text into lines, placing a span in a box, then
 * rendering real glyphs through StbPixelSource. The layout tests use a made-up fixed-width
 * measure, so their results are exact. The rendering test depends on a real font and therefore
 * checks ranges, finding the inked area of each image with `inkOf`. It reuses one request step by
 * step, so settings carry over until they are replaced.
 */
#include "engine_backend/TextLayout.hpp"
#include "engine_stb/StbPixelSource.hpp"

#include <gtest/gtest.h>

namespace {

// Every character ten pixels wide.
int tenEach(std::string_view text)
{
    return int(text.size()) * 10;
}

TEST(TextLayout, BreaksLinesAtLineEndsAndBeforeTheWordThatPassesTheBox)
{
    struct Case {
        const char* text;
        int wrap;
        std::vector<std::string> lines;
    };
    // A wrap of 0 sets no limit. Spaces stay with the word before them and count: "gold buys " is
    // exactly 100 and fits, while "gold  " and "buys   " together make 130 and break. A word wider
    // than the box is cut at the box, five characters to 50. A final line break opens no further
    // line, yet empty text still gives one.
    const Case cases[] = {
        {"", 0, {""}},
        {"one line", 0, {"one line"}},
        {"one\ntwo\r\nthree\rfour", 0, {"one", "two", "three", "four"}},
        {"one line", 200, {"one line"}},
        {"gold buys upgrades", 100, {"gold buys ", "upgrades"}},
        {"gold  buys   upgrades", 100, {"gold  ", "buys   ", "upgrades"}},
        {"unbreakablewords here", 50, {"unbre", "akabl", "eword", "s ", "here"}},
        {"a\n\nb", 100, {"a", "", "b"}},
        {"ends with a break\n", 1000, {"ends with a break"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine_backend::breakLines(c.text, c.wrap, tenEach), c.lines) << c.text << " in " << c.wrap;
}

TEST(TextLayout, AlignsSpansInsideTheBox)
{
    using H = engine::TextAlignment;
    using V = engine::VerticalAlignment;
    EXPECT_EQ(engine_backend::alignSpan(100, 40, H::Left), 0);
    EXPECT_EQ(engine_backend::alignSpan(100, 40, H::Center), 30);
    EXPECT_EQ(engine_backend::alignSpan(100, 40, H::Right), 60);
    EXPECT_EQ(engine_backend::alignSpan(100, 40, V::Top), 0);
    // An odd remainder rounds down: (100 - 41) / 2 is 29.
    EXPECT_EQ(engine_backend::alignSpan(100, 41, V::Center), 29);
    EXPECT_EQ(engine_backend::alignSpan(100, 40, V::Bottom), 60);
}

// The columns and rows that hold any ink.
struct Ink {
    // Start values lie outside any image, so the first inked pixel sets all four. A blank image
    // leaves right at -1.
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
};

// Faint edge pixels, with an alpha of 64 or less, do not count as ink.
Ink inkOf(const engine_backend::RgbaImage& image)
{
    Ink ink;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (image.pixel(x, y).a > 64) {
                ink.left = std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
                ink.top = std::min(ink.top, y);
                ink.bottom = std::max(ink.bottom, y);
            }
    return ink;
}

TEST(StbText, DrawsWhiteTextLaidIntoTheBox)
{
    engine_stb::StbPixelSource source(CB_WEB_FONT);
    engine_backend::RgbaImage line;
    engine::TextRequest request;
    request.text = "Gold 120";
    request.fontSize = 24;
    ASSERT_TRUE(source.renderText(request, line));
    // As large as the text: a line of a 24-point font, white where inked.
    EXPECT_GE(line.height, 24);
    EXPECT_LE(line.height, 32);
    EXPECT_GT(line.width, 60);
    const Ink ink = inkOf(line);
    ASSERT_GE(ink.right, 0);
    // The middle of the ink may fall between two strokes, so the colour is compared but not the
    // alpha.
    const engine::Color4B inked = line.pixel((ink.left + ink.right) / 2, (ink.top + ink.bottom) / 2);
    EXPECT_EQ(inked.r, 255);
    EXPECT_EQ(inked.g, 255);
    EXPECT_EQ(inked.b, 255);

    // In a box: the box's size, the ink placed by the alignment.
    request.box = {300, 100};
    request.alignment = engine::TextAlignment::Right;
    request.verticalAlignment = engine::VerticalAlignment::Bottom;
    engine_backend::RgbaImage boxed;
    ASSERT_TRUE(source.renderText(request, boxed));
    EXPECT_EQ(boxed.width, 300);
    EXPECT_EQ(boxed.height, 100);
    const Ink right = inkOf(boxed);
    // The leftmost ink lies past the middle of the box, hence all of it does.
    EXPECT_GT(right.left, 150);
    EXPECT_GT(right.top, 60);
    request.alignment = engine::TextAlignment::Center;
    request.verticalAlignment = engine::VerticalAlignment::Center;
    ASSERT_TRUE(source.renderText(request, boxed));
    const Ink centred = inkOf(boxed);
    EXPECT_NEAR((centred.left + centred.right) / 2.0, 150, 4);
    EXPECT_NEAR((centred.top + centred.bottom) / 2.0, 50, 6);

    // Wrapped: one line height more for every further line.
    request.text = "gold buys upgrades between runs";
    // A height of 0 leaves the image as high as its lines need, while the width stays the box's.
    request.box = {120, 0};
    request.alignment = engine::TextAlignment::Left;
    engine_backend::RgbaImage wrapped;
    ASSERT_TRUE(source.renderText(request, wrapped));
    EXPECT_EQ(wrapped.width, 120);
    // At least three lines, with 3 pixels of slack.
    EXPECT_GE(wrapped.height, 3 * line.height - 3);

    // An empty label is a line high; without the font nothing is drawn.
    request = {};
    request.fontSize = 24;
    engine_backend::RgbaImage empty;
    ASSERT_TRUE(source.renderText(request, empty));
    EXPECT_EQ(empty.height, line.height);
    // A font file that cannot be read shows up as a failed renderText, not at construction.
    engine_stb::StbPixelSource fontless("/nonexistent/font.ttf");
    EXPECT_FALSE(fontless.renderText(request, empty));
}

} // namespace

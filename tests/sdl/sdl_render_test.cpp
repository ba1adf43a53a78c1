/*
 * Draws small pictures with the software SDL device and reads single pixels back, to pin down
 * blending, placement, text, image loading and device reset. The shared fixture first makes the
 * device render and save its own test picture, then loads that file as a texture; tests place it
 * with quad() and usually render it over a flat background with draw(). Frame pixels count rows
 * from the top while design space has y growing upwards, so most expected positions are 800 minus
 * a design y. The remaining tests need no fixture: they call the mapping and key functions
 * directly, or open a window on SDL's dummy driver.
 */
#include "engine_backend/QuadMapping.hpp"

#include "engine_sdl/SdlRenderDevice.hpp"
#include "engine_sdl/Window.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

using engine::Affine;
using engine::BlendFunc;
using engine::Color3B;
using engine::Color4B;
using engine_sdl::FrameImage;
using engine_sdl::SdlRenderDevice;

namespace {

constexpr float kPi = 3.14159265f;
// Differs clearly from kRed and kGreen in each of the three channels, so a pixel left uncovered
// cannot pass for a drawn one within the small tolerances used here.
constexpr Color4B kBackground{50, 100, 150, 255};
constexpr Color4B kRed{200, 40, 0, 255};
constexpr Color4B kGreen{0, 180, 60, 255};

// The last two numbers are the offset. In a product the rightmost transform is applied first, so
// translate(...) * rotate(...) turns a quad about the origin and then moves it.
Affine translate(float x, float y)
{
    return {1, 0, 0, 1, x, y};
}

// Clockwise degrees, as nodes rotate.
Affine rotate(float degrees)
{
    const float r = degrees * kPi / 180;
    // With y upwards, 90 degrees sends (1, 0) to (0, -1) and (-10, 0) to (0, 10): the right side
    // goes down and the left side goes up, which is a clockwise turn.
    return {std::cos(r), -std::sin(r), std::sin(r), std::cos(r), 0, 0};
}

Affine scale(float sx, float sy)
{
    return {sx, 0, 0, sy, 0, 0};
}

// x and y are the lower left corner in design space, so solid(0, 780, 20, 20, ...) fills the top
// 20 rows of the 800-row frame.
engine::SolidQuad solid(float x, float y, float w, float h, Color4B color)
{
    return {w, h, translate(x, y), color, BlendFunc::normal()};
}

::testing::AssertionResult near(Color4B actual, Color4B expected, int tolerance = 1)
{
    // Only red, green and blue are compared; a wrong alpha goes unnoticed. The int parameters keep
    // a - b signed, so a channel below the expected value counts the same as one above it.
    const auto off = [&](int a, int b) { return std::abs(a - b) > tolerance; };
    if (off(actual.r, expected.r) || off(actual.g, expected.g) || off(actual.b, expected.b))
        return ::testing::AssertionFailure()
               << "got (" << int(actual.r) << ", " << int(actual.g) << ", " << int(actual.b) << "), expected ("
               << int(expected.r) << ", " << int(expected.g) << ", " << int(expected.b) << ")";
    return ::testing::AssertionSuccess();
}

// GoogleTest builds a new fixture object for each test, so a test may reset the device or destroy
// the picture without affecting the next one.
class SoftwareRenderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string error;
        device = SdlRenderDevice::createOffscreen(error);
        // A fatal assertion in SetUp makes GoogleTest skip the test body, so the tests can use
        // device and picture without checking them again.
        ASSERT_TRUE(device) << error;
        // The test picture is drawn and saved by the device itself: a red
        // square at image pixels (0..19, 0..19) and a green one right of it.
        device->beginFrame();
        device->fillQuad(solid(0, 780, 20, 20, kRed));
        device->fillQuad(solid(20, 780, 20, 20, kGreen));
        device->endFrame();
        // The process id keeps test processes that run at the same time from overwriting or
        // deleting each other's picture.
        shot = (std::filesystem::temp_directory_path() / ("sdl_render_test_" + std::to_string(::getpid()) + ".png"))
                   .string();
        ASSERT_TRUE(device->saveScreenshot(shot, error)) << error;
        engine::TextureSize size;
        std::string why;
        // Going through saveScreenshot and loadImage gives a texture of the whole 480 x 800 frame;
        // the tests use only its top left 40 x 20 pixels.
        picture = device->loadImage(shot, size, why);
        ASSERT_NE(picture, 0u);
        ASSERT_EQ(size.width, 480);
        ASSERT_EQ(size.height, 800);
    }
    // The file has to stay until here, because the device reset test loads it a second time.
    void TearDown() override { std::filesystem::remove(shot); }

    // The red square, or both squares side by side, under a transform.
    engine::TexturedQuad quad(const Affine& toDesign, bool both = false) const
    {
        engine::TexturedQuad q;
        q.texture = picture;
        // The source rectangle is in image pixels from the top left. Its size equals the quad's
        // width and height, so without a scaling transform one image pixel covers one frame pixel
        // and colours can be compared directly.
        q.source = {0, 0, both ? 40.0f : 20.0f, 20};
        q.width = both ? 40 : 20;
        q.height = 20;
        q.toDesign = toDesign;
        return q;
    }

    // Fills the whole surface with the opaque background before drawing the quad, so nothing of an
    // earlier frame shows through and a test may call this in a loop. The capture is taken after
    // endFrame, when the frame is complete.
    FrameImage draw(const engine::TexturedQuad& q)
    {
        device->beginFrame();
        device->fillQuad(solid(0, 0, 480, 800, kBackground));
        device->drawTexture(q);
        device->endFrame();
        return device->captureFrame();
    }

    std::unique_ptr<SdlRenderDevice> device;
    std::string shot;
    // Zero means no texture, which is also what loadImage returns on failure.
    engine::TextureHandle picture = 0;
};

TEST_F(SoftwareRenderTest, OpacityTintAndBlendMatchTheirFormulas)
{
    struct Case {
        BlendFunc blend;
        std::uint8_t opacity;
        Color3B tint;
    };
    const Case cases[] = {
        {BlendFunc::normal(), 255, {}},
        {BlendFunc::normal(), 128, {}},
        {BlendFunc::normal(), 40, {}},
        {BlendFunc::normal(), 200, {255, 128, 0}},
        {BlendFunc::additive(), 255, {}},
        {BlendFunc::additive(), 100, {}},
        {BlendFunc::additive(), 128, {255, 255, 64}},
    };
    for (const Case& c : cases) {
        // The 20 x 20 quad at (100, 100) covers columns 100 to 119 and rows 680 to 699. Pixel
        // (110, 690) is therefore well inside it, and (90, 690) lies 10 columns to its left.
        engine::TexturedQuad q = quad(translate(100, 100));
        q.blend = c.blend;
        q.opacity = c.opacity;
        q.color = c.tint;
        const FrameImage frame = draw(q);
        // Computes one channel of the expected colour in floating point, rounding once at the end.
        // Red 200 at opacity 128 with tint 255 over background 50 gives 100.4 + 24.9, so 125 in a
        // normal blend; an additive blend keeps the whole background and gives 150.
        const auto mix = [&](int src, int tint, int bg) {
            const double s = src * tint / 255.0 * c.opacity / 255.0;
            const double out = c.blend == BlendFunc::additive() ? bg + s : s + bg * (1 - c.opacity / 255.0);
            // A sum above 255 has to stop at 255; converting it to eight bits without the cap
            // would wrap round to a dark value.
            return std::uint8_t(std::min(255.0, std::round(out)));
        };
        const Color4B expected{mix(kRed.r, c.tint.r, kBackground.r), mix(kRed.g, c.tint.g, kBackground.g),
                               mix(kRed.b, c.tint.b, kBackground.b), 255};
        // SDL's blitter truncates both products of a normal blend, which
        // can put a pixel up to two steps below the exact value.
        const int tolerance = c.blend == BlendFunc::normal() && c.opacity < 255 ? 2 : 1;
        EXPECT_TRUE(near(frame.pixel(110, 690), expected, tolerance))
            << "opacity " << int(c.opacity) << (c.blend == BlendFunc::additive() ? " additive" : " normal");
        EXPECT_TRUE(near(frame.pixel(90, 690), kBackground)) << "nothing drawn beside the sprite";
    }
}

TEST_F(SoftwareRenderTest, TransformsPlaceTheTextureWithYUp)
{
    // Both squares (40 x 20) centred on the design point (240, 400); the
    // frame's row 400 is design y 400, and design y grows upwards.
    const Affine centred = translate(240, 400);
    // Moves the middle of the 40 x 20 quad to the origin, so the turns and mirrorings that follow
    // happen about the quad's own centre rather than its corner.
    const Affine toCentre = translate(-20, -10);
    struct Case {
        const char* name;
        Affine toDesign;
        bool both;
        int x, y; // frame pixel, rows from the top
        Color4B expected;
    };
    // In the clockwise 90 cases the quad is 20 wide and 40 high, so column 225, 15 left of the
    // centre, is already outside. A half turn followed by a flip in y equals a mirroring in x,
    // hence the same result as the mirrored case. The skew shifts x by half the height: near the
    // top, at local height 17.5, the left edge has moved 8.75 to the right, which leaves column
    // 101 uncovered.
    const Case cases[] = {
        {"bottom-left corner of design space", translate(0, 0), false, 5, 795, kRed},
        {"top of frame stays empty", translate(0, 0), false, 5, 5, kBackground},
        {"unrotated left half", centred * toCentre, true, 230, 400, kRed},
        {"unrotated right half", centred * toCentre, true, 250, 400, kGreen},
        {"clockwise 90: left half on top", centred * rotate(90) * toCentre, true, 240, 388, kRed},
        {"clockwise 90: right half below", centred * rotate(90) * toCentre, true, 240, 412, kGreen},
        {"clockwise 90: narrow now", centred * rotate(90) * toCentre, true, 225, 400, kBackground},
        {"mirrored: left half on the right", centred * scale(-1, 1) * toCentre, true, 250, 400, kRed},
        {"mirrored and turned", centred * rotate(90) * scale(1, -1) * toCentre, true, 240, 388, kRed},
        {"upside down: left half on the right", centred * scale(1, -1) * rotate(180) * toCentre, true, 250, 400, kRed},
        {"skewed (drawn as geometry)", translate(100, 100) * Affine{1, 0, 0.5f, 1, 0, 0}, false, 115, 690, kRed},
        {"skewed leaves its slanted corner", translate(100, 100) * Affine{1, 0, 0.5f, 1, 0, 0}, false, 101, 682,
         kBackground},
    };
    for (const Case& c : cases) {
        const FrameImage frame = draw(quad(c.toDesign, c.both));
        EXPECT_TRUE(near(frame.pixel(c.x, c.y), c.expected)) << c.name;
    }
}

TEST_F(SoftwareRenderTest, QuadsThatMeetAtAFractionalEdgeShareNoRowOfPixels)
{
    // Two copies of the red square stacked with no gap, as the battle's
    // background pictures are, at heights that are not whole pixels, the
    // upper one partly above the top edge as the scrolling background's
    // upper picture is. Blended additively over black, a row that both
    // covered would show twice as bright, and a row that neither covered
    // would stay black between them.
    for (const float seam : {790.4f, 790.5f, 790.6f, 500.3f, 805.7f}) {
        // The seam is the design y where the quads meet: the lower one spans seam - 20 to seam,
        // the upper one seam to seam + 20.
        engine::TexturedQuad lower = quad(translate(100, seam - 20));
        engine::TexturedQuad upper = quad(translate(100, seam));
        lower.blend = upper.blend = BlendFunc::additive();
        device->beginFrame();
        device->fillQuad(solid(0, 0, 480, 800, Color4B{0, 0, 0, 255}));
        device->drawTexture(lower);
        device->drawTexture(upper);
        device->endFrame();
        const FrameImage frame = device->captureFrame();
        int first = -1;
        int last = -1;
        for (int row = 0; row < 800; ++row) {
            const int shown = frame.pixel(110, row).r;
            // A row covered by both copies would add 200 twice and saturate at 255, and a partly
            // covered row would show a value in between; both fail here.
            EXPECT_TRUE(shown == 0 || shown == kRed.r) << "seam " << seam << ", row " << row << ": " << shown;
            if (shown == kRed.r) {
                first = first < 0 ? row : first;
                last = row;
            }
        }
        // Image rows run downwards from the top of the 800-point surface.
        const int visibleTop = std::max(0, int(std::lround(800 - (seam + 20))));
        EXPECT_EQ(first, visibleTop) << "seam " << seam;
        EXPECT_EQ(last, int(std::lround(800 - (seam - 20))) - 1) << "seam " << seam;
    }
}

TEST(QuadMapping, CopyWhereTheTransformAllowsItGeometryWhereItSkews)
{
    using engine_backend::QuadFit;
    struct Case {
        const char* name;
        Affine toDesign;
        QuadFit fit;
        double angle;
        bool flipY;
    };
    // A copy can only stretch a picture along its own sides, turn it and flip it, so the sides
    // must still be at right angles. Stretching before the turn keeps them so. Turning by 30
    // degrees first and then doubling x gives sides (1.73, -0.5) and (1, 0.87), whose dot product
    // is about 1.3 instead of 0, so that case needs geometry.
    const Case cases[] = {
        {"identity", Affine{}, QuadFit::Copy, 0, false},
        {"clockwise 30", rotate(30), QuadFit::Copy, 30, false},
        {"clockwise 30, stretched", rotate(30) * scale(2, 0.5f), QuadFit::Copy, 30, false},
        {"mirrored in x", scale(-1, 1), QuadFit::Copy, 180, true},
        {"rotated child of a stretched parent", scale(2, 1) * rotate(30), QuadFit::Geometry, 0, false},
        {"squashed flat", scale(0, 1), QuadFit::Empty, 0, false},
    };
    for (const Case& c : cases) {
        engine_backend::CopyPlacement placement;
        EXPECT_EQ(engine_backend::fitCopy(c.toDesign, 10, 10, false, false, 800, placement), c.fit) << c.name;
        if (c.fit == QuadFit::Copy) {
            // The remainder compares angles modulo a full turn, so -180 and 180 count as equal.
            // The placement is read only for a copy; the other fits are checked by their kind
            // alone.
            EXPECT_NEAR(std::remainder(placement.angle - c.angle, 360.0), 0, 1e-3) << c.name;
            EXPECT_EQ(placement.flipY, c.flipY) << c.name;
        }
    }
}

TEST_F(SoftwareRenderTest, TextRendersLatinAndChineseInsideItsBox)
{
    struct Case {
        const char* text;
        engine::Size box;
    };
    // The first two texts have no box, so their texture size is whatever the device reports. The
    // third is 16 full-width characters, about 320 points at size 20, and must wrap in a box 120
    // wide.
    const Case cases[] = {{"Score 123", {}}, {"你好，世界", {}}, {"打败敌机获得金币，升级你的战机。", {120, 200}}};
    for (const Case& c : cases) {
        engine::TextRequest request;
        request.text = c.text;
        request.fontName = "黑体";
        request.fontSize = 20;
        request.box = c.box;
        request.alignment = engine::TextAlignment::Center;
        request.verticalAlignment = engine::VerticalAlignment::Center;
        engine::TextureSize size;
        const engine::TextureHandle text = device->renderText(request, size);
        ASSERT_NE(text, 0u) << c.text;
        if (c.box.width > 0) {
            EXPECT_EQ(size.width, 120);
            EXPECT_EQ(size.height, 200);
        }
        device->beginFrame();
        engine::TexturedQuad q;
        q.texture = text;
        q.source = {0, 0, float(size.width), float(size.height)};
        q.width = float(size.width);
        q.height = float(size.height);
        // Puts the top left corner of the text at the top left of the frame, so frame pixel (x, y)
        // is also texture pixel (x, y) and the scan below needs no offset. No background is
        // filled, so the scan relies on the frame starting dark.
        q.toDesign = translate(0, 800.0f - size.height);
        device->drawTexture(q);
        device->endFrame();
        const FrameImage frame = device->captureFrame();
        // These start values describe an empty range: if no bright pixel is found, bottom stays -1
        // and the check after the loop fails.
        int top = size.height;
        int bottom = -1;
        for (int y = 0; y < size.height; ++y)
            for (int x = 0; x < size.width; ++x)
                if (frame.pixel(x, y).r > 128) {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        ASSERT_GE(bottom, 0) << c.text << " drew nothing";
        if (c.box.width > 0) {
            EXPECT_GT(bottom - top, 40) << "wrapped onto several lines";
            // Compares the blank rows above the text with those below it. In a box 200 high, text
            // from row 70 to row 129 leaves 70 on both sides; the 12 rows of slack allow for
            // uneven space around the glyphs.
            EXPECT_NEAR(top, size.height - 1 - bottom, 12) << "centred vertically";
        }
        device->destroyTexture(text);
    }
}

// As with screenshots, the caller logs the failure, in one line with the
// reason the device gives; the device itself logs nothing.
TEST_F(SoftwareRenderTest, MissingImageGivesNoTextureAndTheReason)
{
    // Starts at a size no failed load should report, so the zeros checked below show that
    // loadImage itself cleared it.
    engine::TextureSize size{7, 7};
    std::string why;
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(device->loadImage("/nonexistent/plane.png", size, why), 0u);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(why, "it is missing");
    EXPECT_EQ(size.width, 0);
    EXPECT_EQ(size.height, 0);
}

// The caller reports a screenshot that cannot be written, in one line with
// the reason; the device itself logs nothing.
TEST_F(SoftwareRenderTest, UnwritableScreenshotGivesTheReasonAndLogsNothing)
{
    std::string error;
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(device->saveScreenshot("/nonexistent/folder/shot.png", error));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    // The reason must name the path, unlike the one from loadImage above, which is checked to be
    // only the words "it is missing".
    EXPECT_NE(error.find("/nonexistent/folder/shot.png"), std::string::npos) << error;
}

// 74 bytes that claim 60,000 x 60,000 pixels would take 11 GB to decode.
TEST_F(SoftwareRenderTest, HugePictureIsRefusedFromItsHeader)
{
    const std::string path = (std::filesystem::temp_directory_path() / "cb-huge.png").string();
    const unsigned char bytes[] = {
        0x89, 'P',  'N',  'G', '\r', '\n', 0x1A, '\n', 0,    0, 0, 13,   'I',  'H',  'D',  'R',  0,    0,
        0xEA, 0x60, 0,    0,   0xEA, 0x60, 8,    6,    0,    0, 0, 0x5F, 0x73, 0x8E, 0x41, 0,    0,    0,
        17,   'I',  'D',  'A', 'T',  0x78, 0x9C, 0xED, 0xC1, 1, 1, 0,    0,    0,    0x80, 0x90, 0xFE, 0xAF,
        0x6E, 0x48, 0x40, 0,   0,    0,    0,    0,    0,    0, 0, 'I',  'E',  'N',  'D',  0xAE, 0x42};
    // The stream is a temporary, so it is closed and flushed at the end of this statement, before
    // loadImage opens the file. Binary mode keeps the bytes unchanged on platforms that translate
    // line ends.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes), sizeof bytes);
    engine::TextureSize size{7, 7};
    std::string why;
    EXPECT_EQ(device->loadImage(path, size, why), 0u);
    // The reason quotes the claimed size, which the device can know from the header without
    // decoding any pixels.
    EXPECT_NE(why.find("claims 60000 x 60000 pixels"), std::string::npos) << why;
    EXPECT_EQ(size.width, 0);
    std::filesystem::remove(path);
}

TEST_F(SoftwareRenderTest, DeviceResetKillsOldHandlesHarmlessly)
{
    ASSERT_TRUE(device->handleDeviceReset());
    EXPECT_TRUE(near(draw(quad(translate(100, 100))).pixel(110, 690), kBackground)) << "a dead handle draws nothing";
    // Destroying a handle that the reset has already killed must be accepted, since owners may
    // release their textures after a reset. It comes before the reload so that the comparison
    // below also covers a handle that has been given back.
    device->destroyTexture(picture);
    engine::TextureSize size;
    std::string why;
    const engine::TextureHandle reloaded = device->loadImage(shot, size, why);
    EXPECT_NE(reloaded, 0u);
    EXPECT_NE(reloaded, picture) << "a new handle never names a dead one";
}

// The surface keeps its 3:5 shape in a window of any shape, between bars,
// and a click maps back through the same box; on a bar it lands on the
// surface's nearest edge.
TEST(WindowInput, TheSurfaceKeepsItsShapeAndClicksMapBackThroughItsBox)
{
    struct BoxCase {
        int width, height;
        engine_backend::PixelBox box;
    };
    // The box is the largest 3:5 rectangle that fits, centred in the window. For 1366 x 768 the
    // width is 768 * 3 / 5 = 460.8, rounded to 461, and the left bar is 905 / 2, cut down to 452.
    // A window without area gives an empty box.
    const BoxCase boxes[] = {
        {480, 800, {0, 0, 480, 800}},      {960, 800, {240, 0, 480, 800}},    // wide: bars left and right
        {480, 1600, {0, 400, 480, 800}},                                      // tall: bars above and below
        {1366, 768, {452, 0, 461, 768}},                                      // a fullscreen laptop
        {1000, 1000, {200, 0, 600, 1000}}, {1080, 1920, {0, 60, 1080, 1800}}, // a phone
        {300, 100, {120, 0, 60, 100}},     {0, 0, {0, 0, 0, 0}},
    };
    for (const BoxCase& c : boxes)
        EXPECT_EQ(engine_backend::designBox(c.width, c.height), c.box) << c.width << " x " << c.height;

    struct PointCase {
        engine::Vec2 pixel;
        engine::Size window;
        engine::Vec2 design;
    };
    // Window points count down from the top left, design points up from the bottom left. In a 240
    // x 400 window the scale is 2, so (240, 100) becomes (480, 800 - 200). In a 960 x 800 window
    // the box starts at column 240, so x = 100 lies left of it and is held at 0.
    const PointCase points[] = {
        {{0, 0}, {480, 800}, {0, 800}},        {{480, 800}, {480, 800}, {480, 0}},
        {{240, 100}, {240, 400}, {480, 600}},  {{480, 400}, {960, 800}, {240, 400}},
        {{100, 200}, {960, 800}, {0, 600}},                                           // the left bar
        {{900, 200}, {960, 800}, {480, 600}},                                         // the right bar
        {{120, 600}, {480, 1600}, {120, 600}}, {{120, 100}, {480, 1600}, {120, 800}}, // the bar above
        {{120, 1500}, {480, 1600}, {120, 0}},                                         // the bar below
    };
    for (const PointCase& c : points) {
        const engine::Vec2 design = engine_backend::windowToDesign(c.pixel, c.window);
        EXPECT_FLOAT_EQ(design.x, c.design.x) << c.pixel.x << ", " << c.pixel.y << " in " << c.window.width;
        EXPECT_FLOAT_EQ(design.y, c.design.y) << c.pixel.x << ", " << c.pixel.y << " in " << c.window.width;
    }
}

TEST(WindowInput, TheKeysTheGameAnswersBecomeEngineKeysAndOtherKeysAreNotPassedOn)
{
    // SDL names letter keys, space, return, escape and backspace by their
    // characters, and the other keys by their scan code with bit 30 set
    // (the test sees no SDL header).
    const auto byScanCode = [](int scanCode) { return scanCode | 1 << 30; };
    const int keypadEnter = byScanCode(88);
    const int f1 = byScanCode(58);
    const int f2 = byScanCode(59);
    const int f11 = byScanCode(68);
    const struct {
        int sdlKey;
        engine::KeyCode key;
    } known[] = {{'a', engine::KeyCode::A},
                 {'d', engine::KeyCode::D},
                 {'p', engine::KeyCode::P},
                 {'z', engine::KeyCode::Z},
                 {' ', engine::KeyCode::Space},
                 {'\r', engine::KeyCode::Return},
                 {keypadEnter, engine::KeyCode::Return},
                 {'\x1b', engine::KeyCode::Escape},
                 {'\b', engine::KeyCode::Backspace},
                 {f1, engine::KeyCode::F1},
                 {f11, engine::KeyCode::F11}};
    for (const auto& k : known) {
        // No case in the table expects Left, so a match shows that engineKeyOf really wrote the
        // key.
        engine::KeyCode key = engine::KeyCode::Left;
        EXPECT_TRUE(engine_sdl::engineKeyOf(k.sdlKey, key)) << k.sdlKey;
        EXPECT_EQ(key, k.key) << k.sdlKey;
    }
    // The backquote and the opening brace are the characters just before 'a' and just after 'z',
    // so they catch a letter range that is one too wide. SDL names letter keys by their lower case
    // character, so 'A' is not a letter key here.
    for (int unknown : {int('1'), int('\t'), int('A'), int('`'), int('{'), f2}) {
        engine::KeyCode key;
        EXPECT_FALSE(engine_sdl::engineKeyOf(unknown, key)) << unknown;
    }
}

TEST(WindowDevice, TheFrameIsShownInItsShapeBetweenBlackBars)
{
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    std::string error;
    auto window = engine_sdl::Window::open(error, engine_sdl::Renderer::Software);
    ASSERT_TRUE(window) << error;
    // Casting the pointer gives null for another kind of device instead of throwing, so the
    // assertion can report which renderer was opened.
    auto* device = dynamic_cast<SdlRenderDevice*>(&window->device());
    ASSERT_TRUE(device) << window->rendererName();
    const Color4B kBlack{0, 0, 0, 255};
    // The bottom-left quarter of design space is red; the rest white.
    const auto show = [&] {
        // captureWindow runs the drawing itself and returns the picture at window size, bars
        // included, whereas captureFrame returns only the design frame.
        return window->captureWindow([&] {
            device->beginFrame();
            device->fillQuad(solid(0, 0, 480, 800, {255, 255, 255, 255}));
            device->fillQuad(solid(0, 0, 240, 400, kRed));
            device->endFrame();
        });
    };

    window->resize(240, 1600);
    // The new size is read only after the events have been polled, so that the window has taken in
    // the resize.
    window->pollEvents();
    ASSERT_EQ(window->size(), engine::Size(240, 1600));
    FrameImage shown = show();
    ASSERT_EQ(shown.width, 240);
    ASSERT_EQ(shown.height, 1600);
    // The box is 240 x 400 at y 600.
    EXPECT_TRUE(near(shown.pixel(60, 900), kRed, 2));
    // The box shows design space at half size, from row 600 to row 999. Column 180 and row 700 are
    // design (360, 600), outside the red quarter; red fills the box's left half from row 800 down.
    EXPECT_TRUE(near(shown.pixel(180, 700), {255, 255, 255, 255}, 2));
    EXPECT_TRUE(near(shown.pixel(120, 300), kBlack, 2)) << "the bar above";
    EXPECT_TRUE(near(shown.pixel(120, 1300), kBlack, 2)) << "the bar below";

    window->resize(1000, 400);
    window->pollEvents();
    shown = show();
    // The box is 240 x 400 at x 380.
    EXPECT_TRUE(near(shown.pixel(400, 350), kRed, 2));
    // A height of 400 allows a width of 240, and (1000 - 240) / 2 = 380 is where the box starts.
    // Column 600 is thus 220 into the box, design x 440, in the white part.
    EXPECT_TRUE(near(shown.pixel(600, 100), {255, 255, 255, 255}, 2));
    EXPECT_TRUE(near(shown.pixel(100, 200), kBlack, 2)) << "the bar on the left";
    EXPECT_TRUE(near(shown.pixel(900, 200), kBlack, 2)) << "the bar on the right";

    EXPECT_TRUE(near(device->captureFrame().pixel(100, 700), kRed)) << "the design frame itself stays 480 x 800";
    // The dummy driver has no way to show a dialog, and the caller must be able to tell that from
    // a player's yes or no.
    EXPECT_EQ(window->askYesNo("Quit?", "Leave the game?"), engine_sdl::DialogAnswer::Unavailable);
}

} // namespace

// The texture, sprite-frame and animation caches: lookup by name, what
// keeps textures alive, the sheets' frame lists, and reloading every live
// texture when the drawing surface is made again.
#include "EngineTestSupport.hpp"

#include "engine/Animation.hpp"
#include "engine/FileUtils.hpp"
#include "engine/Label.hpp"
#include "engine/Layer.hpp"
#include "engine/Sprite.hpp"
#include "engine/SpriteFrame.hpp"
#include "engine/Texture.hpp"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace engine;

namespace {

// Gives each test a temporary assets folder of its own and a render device that knows one 64 x 32
// picture, "sheet.png". Other pictures have to be registered with the device or written into the
// folder by the test.
class Caches : public cbtest::DirectorTest {
protected:
    void SetUp() override
    {
        DirectorTest::SetUp();
        // The process id keeps test programs running at the same time apart. Tests within one
        // process share the path, so each must start after the previous one's folder has been
        // removed.
        folder = std::filesystem::temp_directory_path() / ("cb_caches_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        director().fileUtils().setAssetsRoot(folder.string());
        // Only the device knows this picture; no such file is written to the folder.
        renderDevice.registerImage("sheet.png", 64, 32);
    }
    // Undoes SetUp in reverse: the engine side is taken down while the files still exist, then the
    // folder goes.
    void TearDown() override
    {
        DirectorTest::TearDown();
        std::filesystem::remove_all(folder);
    }
    void writeAsset(const std::string& name, const std::string& text)
    {
        // The temporary stream closes at the end of the statement, so the file is complete before
        // the caller loads it. Binary mode keeps picture bytes unchanged, and an existing file is
        // overwritten, which lets a test write a second version of a list.
        std::ofstream(folder / name, std::ios::binary) << text;
    }
    SpriteFrameCache& frames() { return director().spriteFrameCache(); }
    TextureCache& textures() { return director().textureCache(); }

    std::filesystem::path folder;
};

} // namespace

// The single entry in loadedPaths is what proves the second addImage was answered from the cache.
// The texture keeps the short name it was asked for, while the device is handed the full path.
TEST_F(Caches, TexturesAreLoadedOnceByNameFromTheAssetsFolder)
{
    Texture2D* first = textures().addImage("sheet.png");
    Texture2D* again = textures().addImage("sheet.png");
    EXPECT_EQ(first, again);
    EXPECT_EQ(textures().textureForKey("sheet.png"), first);
    EXPECT_EQ(first->name(), "sheet.png");
    EXPECT_EQ(first->getContentSize(), Size(64, 32));
    ASSERT_EQ(renderDevice.loadedPaths().size(), 1u);
    EXPECT_EQ(renderDevice.loadedPaths()[0], director().fileUtils().fullPathForFilename("sheet.png"));
}

// These pictures are not registered with the device, so their sizes have to come from the files.
// Neither is square, so swapping width and height would fail the test.
TEST_F(Caches, RealPictureFilesGiveTheirHeaderSizes)
{
    // A 3 x 5 PNG header and a 7 x 2 baseline JPEG header.
    const unsigned char png[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D',
                                 'R',  0,   0,   0,   3,    0,    0,    0,    5, 8, 6, 0,  0,   0};
    const unsigned char jpeg[] = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x04, 0x00, 0x00, 0xFF,
                                  0xC0, 0x00, 0x11, 0x08, 0x00, 0x02, 0x00, 0x07, 0x03};
    // The length is passed explicitly because the data contains zero bytes, at which a plain C
    // string would end.
    writeAsset("tiny.png", std::string(reinterpret_cast<const char*>(png), sizeof png));
    writeAsset("tiny.jpg", std::string(reinterpret_cast<const char*>(jpeg), sizeof jpeg));
    writeAsset("junk.png", "not a picture");
    EXPECT_EQ(textures().addImage("tiny.png")->getContentSize(), Size(3, 5));
    EXPECT_EQ(textures().addImage("tiny.jpg")->getContentSize(), Size(7, 2));
    cbtest::LogCapture log;
    // A file that is no picture still yields a texture object, not null, so callers test
    // isEmpty().
    EXPECT_TRUE(textures().addImage("junk.png")->isEmpty());
}

// The head of a PNG file of the given pixel size, with a text entry when
// one is given (checksums are not read, so they are left at zero).
std::string pngHead(int width, int height, const std::string& keyword = "", const std::string& value = "")
{
    // PNG numbers are four bytes, highest first: 240 becomes 00 00 00 F0.
    const auto big = [](std::uint32_t v) {
        return std::string{char(v >> 24), char(v >> 16 & 0xFF), char(v >> 8 & 0xFF), char(v & 0xFF)};
    };
    // The header chunk's length of 13 is two four-byte sizes plus the five bytes that follow.
    // Those five need an explicit count, or the string would stop at the first zero.
    std::string png =
        "\x89PNG\r\n\x1a\n" + big(13) + "IHDR" + big(width) + big(height) + std::string("\x08\x06\0\0\0", 5) + big(0);
    // A text chunk holds the keyword, one zero byte and the value, and its length counts all
    // three: "pixels per point" with "1.5" gives 16 + 1 + 3 = 20. The closing big(0) stands in the
    // checksum's place and is not part of that length.
    if (!keyword.empty())
        png += big(std::uint32_t(keyword.size() + 1 + value.size())) + "tEXt" + keyword + '\0' + value + big(0);
    return png + big(0) + "IDAT" + big(0);
}

// A picture with more pixels than points keeps its layout in points: its
// size and every rectangle cut from it are points, and only what reaches
// the device is scaled to the pixels.
TEST_F(Caches, APictureDrawnFinerThanItsPointsIsLaidOutInPoints)
{
    struct Case {
        const char* file;
        std::string bytes;
        float density;
    };
    // Only the first file changes the density. Another keyword, no text at all and the
    // out-of-range value 9 each leave it at 1.
    const Case cases[] = {
        {"fine.png", pngHead(240, 120, "pixels per point", "1.5"), 1.5f},
        {"other_text.png", pngHead(240, 120, "Comment", "drawn by hand"), 1},
        {"plain.png", pngHead(240, 120), 1},
        {"absurd.png", pngHead(240, 120, "pixels per point", "9"), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        writeAsset(c.file, c.bytes);
        cbtest::LogCapture log;
        Texture2D* texture = textures().addImage(c.file);
        EXPECT_FLOAT_EQ(texture->density(), c.density);
        EXPECT_EQ(texture->getPixelsWide(), 240);
        // The pixel size is 240 x 120 in each case; at density 1.5 that makes 160 x 80 points.
        EXPECT_EQ(texture->getContentSize(), Size(240 / c.density, 120 / c.density));
    }
    Scene* scene = runScene();
    Sprite* card = Sprite::create("fine.png", Rect(80, 0, 80, 80));
    scene->addChild(card);
    EXPECT_EQ(card->getContentSize(), Size(80, 80));
    const auto& draws = drawFrame();
    ASSERT_EQ(draws.size(), 1u);
    // The card's rectangle was given in points, so the device gets it times 1.5: x 80 becomes 120
    // and the sides of 80 become 120. The area covered on the scene stays 80 x 80.
    EXPECT_EQ(draws[0].source, Rect(120, 0, 120, 120));
    EXPECT_EQ(draws[0].bounds().size, Size(80, 80));
}

// Sets up one texture for each kind of holder, a sprite, a cached frame and a cached animation,
// plus one that only the texture cache knows. The first sweep may drop only the last of these.
TEST_F(Caches, RemoveUnusedTexturesKeepsWhatSpritesFramesAndAnimationsHold)
{
    renderDevice.registerImage("sprite.png", 8, 8);
    renderDevice.registerImage("framed.png", 8, 8);
    renderDevice.registerImage("animated.png", 8, 8);
    renderDevice.registerImage("idle.png", 8, 8);
    Scene* scene = runScene();
    scene->addChild(Sprite::create("sprite.png"));
    frames().addSpriteFrame(SpriteFrame::create(textures().addImage("framed.png"), Rect(0, 0, 4, 4)), "f");
    SpriteFrame* cell = SpriteFrame::create(textures().addImage("animated.png"), Rect(0, 0, 4, 4));
    director().animationCache().addAnimation(Animation::create({cell}, 0.1f), "anim");
    textures().addImage("idle.png");
    stepFrames(1);

    textures().removeUnusedTextures();
    EXPECT_NE(textures().textureForKey("sprite.png"), nullptr);
    EXPECT_NE(textures().textureForKey("framed.png"), nullptr);
    EXPECT_NE(textures().textureForKey("animated.png"), nullptr);
    EXPECT_EQ(textures().textureForKey("idle.png"), nullptr);

    // Drops two of the three holders. No frame is stepped before the sweep, so both must let go of
    // their textures at once. The animation cache is left alone, and its animation still reaches
    // "animated.png" through its frame.
    scene->removeAllChildren();
    frames().removeSpriteFrameByName("f");
    textures().removeUnusedTextures();
    EXPECT_EQ(textures().textureForKey("sprite.png"), nullptr);
    EXPECT_EQ(textures().textureForKey("framed.png"), nullptr);
    EXPECT_NE(textures().textureForKey("animated.png"), nullptr);
}

// Dropping a texture from the cache gives up the cache's hold on it and its name, not the texture
// itself, so the sprite can still draw.
TEST_F(Caches, ATextureDroppedFromTheCacheLivesOnInItsSprites)
{
    Scene* scene = runScene();
    Sprite* sprite = Sprite::create("sheet.png");
    scene->addChild(sprite);
    textures().removeTextureForKey("sheet.png");
    EXPECT_EQ(textures().textureForKey("sheet.png"), nullptr);
    EXPECT_EQ(drawFrame().size(), 1u);
    // The sprite still holds the old texture, so its address cannot have been reused: a different
    // pointer does mean a new object.
    EXPECT_NE(textures().addImage("sheet.png"), sprite->getTexture()) << "a new load";
}

TEST_F(Caches, AFrameListFillsTheFrameCacheOnItsTexture)
{
    writeAsset("sheet.plist", R"(<spritesheet texture="sheet.png" width="64" height="32">
  <frame name="a.png" x="0" y="0" w="12" h="30"/>
  <frame name="b.png" x="12" y="2" w="20" h="10"/>
</spritesheet>)");
    frames().addSpriteFramesWithFile("sheet.plist", "sheet.png");
    ASSERT_EQ(frames().count(), 2u);
    SpriteFrame* b = frames().spriteFrameByName("b.png");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->getRect(), Rect(12, 2, 20, 10));
    // The frames share the texture cached under the name passed in the call; no second copy is
    // made.
    EXPECT_EQ(b->getTexture(), textures().textureForKey("sheet.png"));

    // Loading again replaces frames of the same name.
    writeAsset("sheet.plist",
               R"(<spritesheet texture="sheet.png"><frame name="a.png" x="1" y="1" w="2" h="2"/></spritesheet>)");
    frames().addSpriteFramesWithFile("sheet.plist", "sheet.png");
    // The second list names only "a.png". That frame is replaced and "b.png" stays from the first
    // load, so loading a list merges into the cache and does not clear it.
    EXPECT_EQ(frames().count(), 2u);
    EXPECT_EQ(frames().spriteFrameByName("a.png")->getRect(), Rect(1, 1, 2, 2));
}

// Nine entries go in and two come out: the one that fits, and the one that can be cut down to the
// sheet.
TEST_F(Caches, BadFramesAreClippedOrDroppedWithALogLineNeverACrash)
{
    writeAsset("bad.plist", R"(<spritesheet texture="sheet.png">
  <frame name="inside.png" x="0" y="0" w="8" h="8"/>
  <frame name="overhang.png" x="60" y="28" w="10" h="10"/>
  <frame name="outside.png" x="100" y="0" w="8" h="8"/>
  <frame name="negative.png" x="-4" y="0" w="8" h="8"/>
  <frame name="text.png" x="1a" y="0" w="8" h="8"/>
  <frame name="huge.png" x="99999999999999999999" y="0" w="8" h="8"/>
  <frame name="empty.png" x="0" y="0" w="0" h="8"/>
  <frame name="missing.png" x="0" y="0" w="8"/>
  <frame x="0" y="0" w="8" h="8"/>
</spritesheet>)");
    cbtest::LogCapture log;
    frames().addSpriteFramesWithFile("bad.plist", "sheet.png");
    const std::string text = log.text();
    EXPECT_EQ(frames().count(), 2u);
    // The sheet is 64 x 32, so from x 60 and y 28 only 4 points are left each way, and the 10 x 10
    // frame shrinks to 4 x 4.
    EXPECT_EQ(frames().spriteFrameByName("overhang.png")->getRect(), Rect(60, 28, 4, 4));
    EXPECT_NE(text.find("\"overhang.png\" reaches past"), std::string::npos);
    EXPECT_NE(text.find("\"outside.png\" lies outside"), std::string::npos);
    // A negative origin, text in a number, a number too large, a zero width and a missing height
    // all share one message. The entry without a name is covered only by the count above.
    for (const char* name : {"negative.png", "text.png", "huge.png", "empty.png", "missing.png"})
        EXPECT_NE(text.find(std::string("\"") + name + "\" has a bad rectangle"), std::string::npos) << name;
}

// Covers three ways for a whole list to fail: no file, XML that breaks off, and sound XML with the
// wrong root element. Each log line has to name its file.
TEST_F(Caches, AMissingOrDamagedFrameListAddsNothing)
{
    writeAsset("broken.plist", "<spritesheet><frame name=\"a.png\" x=\"0\"");
    writeAsset("other.plist", "<atlas/>");
    cbtest::LogCapture log;
    frames().addSpriteFramesWithFile("absent.plist", "sheet.png");
    frames().addSpriteFramesWithFile("broken.plist", "sheet.png");
    frames().addSpriteFramesWithFile("other.plist", "sheet.png");
    EXPECT_EQ(frames().count(), 0u);
    const std::string text = log.text();
    for (const char* name : {"absent.plist", "broken.plist", "other.plist"})
        EXPECT_NE(text.find(name), std::string::npos) << name;
}

// A damaged sheet leaves every bullet asking for the same missing frames:
// each name is told once, not once a bullet, until it is added and gone
// again.
TEST_F(Caches, AMissingFrameIsToldOnceForItsName)
{
    // Counts how often a phrase occurs in the log, since a plain find could not tell one warning
    // from a hundred.
    const auto told = [](const std::string& text, const std::string& name) {
        std::size_t count = 0;
        for (std::size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + 1))
            ++count;
        return count;
    };
    cbtest::LogCapture asked;
    // Two hundred misses over two names may leave only two warnings. The look-up itself still
    // returns null each time.
    for (int bullet = 0; bullet < 100; ++bullet) {
        EXPECT_EQ(frames().spriteFrameByName("a.png"), nullptr);
        frames().spriteFrameByName("b.png");
    }
    const std::string text = asked.text();
    EXPECT_EQ(told(text, "no sprite frame named \"a.png\""), 1u) << text;
    EXPECT_EQ(told(text, "no sprite frame named \"b.png\""), 1u) << text;

    writeAsset("sheet.plist",
               R"(<spritesheet texture="sheet.png"><frame name="a.png" x="0" y="0" w="2" h="2"/></spritesheet>)");
    // Adding "a.png" makes its next miss worth telling again. "b.png" is not in this list, so it
    // stays silent even after removeAllSpriteFrames, which shows that emptying the cache does not
    // by itself reset what has been told.
    frames().addSpriteFramesWithFile("sheet.plist", "sheet.png");
    EXPECT_NE(frames().spriteFrameByName("a.png"), nullptr);
    frames().removeAllSpriteFrames();
    cbtest::LogCapture again;
    frames().spriteFrameByName("a.png");
    frames().spriteFrameByName("b.png");
    const std::string later = again.text();
    EXPECT_EQ(told(later, "no sprite frame named \"a.png\""), 1u) << later;
    EXPECT_EQ(told(later, "no sprite frame named \"b.png\""), 0u) << later;
}

// The picture is neither registered nor on disk, so there is no real size to clip against. The
// frame keeps the 12 x 30 from the list, and a sprite made from it still has the right size for
// layout.
TEST_F(Caches, FramesOnAMissingPictureKeepTheirRectangles)
{
    writeAsset("lost.plist",
               R"(<spritesheet texture="lost.png"><frame name="a.png" x="0" y="0" w="12" h="30"/></spritesheet>)");
    cbtest::LogCapture log;
    frames().addSpriteFramesWithFile("lost.plist", "lost.png");
    Sprite* sprite = Sprite::createWithSpriteFrameName("a.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(12, 30));
    EXPECT_NE(log.text().find("lost.png"), std::string::npos);
}

TEST_F(Caches, AnimationsAreStoredByNameAndReplaced)
{
    Texture2D* sheet = textures().addImage("sheet.png");
    SpriteFrame* a = SpriteFrame::create(sheet, Rect(0, 0, 8, 8));
    SpriteFrame* b = SpriteFrame::create(sheet, Rect(8, 0, 8, 8));
    auto& animations = director().animationCache();
    animations.addAnimation(Animation::create({a, b}, 0.1f), "boom");
    Animation* boom = animations.animationByName("boom");
    ASSERT_NE(boom, nullptr);
    EXPECT_EQ(boom->getFrames(), (std::vector<SpriteFrame*>{a, b}));
    // Two frames at 0.1 s each.
    EXPECT_FLOAT_EQ(boom->getDuration(), 0.2f);

    animations.addAnimation(Animation::create({b}, 0.08f), "boom");
    // Adding under a name already in use replaces the entry and does not add a second. The
    // animation is looked up again below, as the earlier pointer belongs to the one replaced.
    EXPECT_EQ(animations.animations().size(), 1u);
    EXPECT_FLOAT_EQ(animations.animationByName("boom")->getDelayPerUnit(), 0.08f);

    cbtest::LogCapture log;
    EXPECT_EQ(animations.animationByName("fizz"), nullptr);
    // A frame that was looked up under a wrong name is left out.
    EXPECT_EQ(Animation::create({a, nullptr, b}, 0.1f)->getFrames().size(), 2u);
    EXPECT_NE(log.text().find("fizz"), std::string::npos);
}

// A frame or animation miss returns null with a warning, while textureForKey returns null without
// a word. The exact comparison of the log lines is what proves that silence.
TEST_F(Caches, EachCacheAnswersAMissItsOwnWay)
{
    cbtest::LogCapture log;
    EXPECT_EQ(frames().spriteFrameByName("nope.png"), nullptr);
    EXPECT_EQ(director().animationCache().animationByName("nope"), nullptr);
    EXPECT_EQ(textures().textureForKey("sheet.png"), nullptr);
    EXPECT_TRUE(renderDevice.loadedPaths().empty()) << "a look-up loads nothing";
    EXPECT_EQ(cbtest::lines(log.text()),
              (std::vector<std::string>{"WARNING SpriteFrameCache: no sprite frame named \"nope.png\"",
                                        "WARNING AnimationCache: no animation named \"nope\""}));

    // Only addImage loads on a miss; a picture that fails is cached empty,
    // tried and logged once.
    cbtest::LogCapture loads;
    EXPECT_FALSE(textures().addImage("sheet.png")->isEmpty());
    EXPECT_TRUE(textures().addImage("absent.png")->isEmpty());
    EXPECT_TRUE(textures().addImage("absent.png")->isEmpty());
    // Three calls but two loads: the second request for "absent.png" finds the empty texture
    // cached by the first. A picture that failed is therefore not tried again by asking for it
    // again.
    EXPECT_EQ(renderDevice.loadedPaths().size(), 2u);
    const std::vector<std::string> logged = cbtest::lines(loads.text());
    ASSERT_EQ(logged.size(), 1u);
    // rfind with position 0 is a "starts with" test, which leaves the rest of the line, such as a
    // reason, free to change.
    EXPECT_EQ(logged[0].rfind("ERROR TextureCache: cannot load picture \"absent.png\"", 0), 0u);
}

// The texture objects stay and only their device handles change, which is why sprites and labels
// need no rebuilding. A picture is loaded again from its file name and a label's texture by
// rendering its text again.
TEST_F(Caches, ReloadGraphicsLoadsEveryLiveTextureAgainWithoutRebuildingNodes)
{
    Scene* scene = runScene();
    Sprite* sprite = Sprite::create("sheet.png", Rect(0, 0, 10, 10));
    // Set before the reload, so that the new device texture is smooth only if the setting was
    // carried over.
    sprite->getTexture()->setAntiAliasTexParameters();
    LabelTTF* label = LabelTTF::create("score", "Arial", 20);
    scene->addChild(sprite);
    scene->addChild(label);
    // Handles are copied now because the reload replaces them inside the same texture objects.
    const TextureHandle oldPicture = sprite->getTexture()->handle();
    const TextureHandle oldText = label->getTexture()->handle();

    director().reloadGraphics();
    EXPECT_NE(sprite->getTexture()->handle(), oldPicture);
    EXPECT_NE(label->getTexture()->handle(), oldText);
    // The old device texture must have been freed, or each reload would leak one. The device still
    // answers for a dead handle, so this can be checked.
    EXPECT_FALSE(renderDevice.info(oldPicture)->alive);
    EXPECT_TRUE(renderDevice.info(sprite->getTexture()->handle())->smooth) << "sampling survives a reload";
    // One rendering when the label was made and one for the reload.
    EXPECT_EQ(renderDevice.renderedTexts().size(), 2u);
    EXPECT_EQ(scene->getChildren(), (std::vector<Node*>{sprite, label}));
    EXPECT_EQ(drawFrame().size(), 2u);
}

TEST_F(Caches, TearingTheDirectorDownFreesEveryTexture)
{
    Scene* scene = runScene();
    scene->addChild(Sprite::create("sheet.png"));
    scene->addChild(LabelTTF::create("x", "Arial", 20));
    frames().addSpriteFrame(SpriteFrame::create(textures().addImage("sheet.png"), Rect(0, 0, 1, 1)), "f");
    // The sprite and the cached frame share the texture of "sheet.png"; the label's text is the
    // second.
    EXPECT_EQ(renderDevice.liveTextureCount(), 2u);
    // Destroyed here and not left to TearDown, so the count can be read afterwards. The device
    // belongs to the fixture and outlives the director, but the scene must not be touched past
    // this point.
    engine::Director::destroyInstance();
    EXPECT_EQ(renderDevice.liveTextureCount(), 0u);
}

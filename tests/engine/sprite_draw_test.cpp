// What reaches the render device: sprites with texture rectangles, frames,
// flips, blend and tint; empty sprites as groups; opacity and visibility;
// missing pictures; batches, colour layers and labels.
#include "EngineTestSupport.hpp"

#include "engine/Label.hpp"
#include "engine/Layer.hpp"
#include "engine/Menu.hpp"
#include "engine/Sprite.hpp"
#include "engine/SpriteBatchNode.hpp"
#include "engine/SpriteFrame.hpp"
#include "engine/Texture.hpp"

using namespace engine;
using cbtest::DrawCall;

namespace {

// Gives each test a 64 x 32 ship.png and a 128 x 128 sheet.png known to the render device, plus a
// running scene. The expected rectangles in the tests follow from these sizes, so changing one
// here shifts many numbers below.
class SpriteDraw : public cbtest::DirectorTest {
protected:
    void SetUp() override
    {
        DirectorTest::SetUp();
        renderDevice.registerImage("ship.png", 64, 32);
        renderDevice.registerImage("sheet.png", 128, 128);
        scene = runScene();
    }
    Scene* scene = nullptr;
};

} // namespace

TEST_F(SpriteDraw, ASpriteDrawsItsWholePictureCentredOnItsPosition)
{
    Sprite* ship = Sprite::create("ship.png");
    ship->setPosition(100, 200);
    scene->addChild(ship);
    // No rectangle was given, so the content size comes from the registered picture, while
    // hasTextureRect stays false.
    EXPECT_EQ(ship->getContentSize(), Size(64, 32));
    EXPECT_FALSE(ship->hasTextureRect());

    const auto& draws = drawFrame();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].textureName, "ship.png");
    EXPECT_EQ(draws[0].source, Rect(0, 0, 64, 32));
    // The sprite is anchored at its centre, so half its size is taken off the position: 100 - 64 /
    // 2 = 68 and 200 - 32 / 2 = 184.
    EXPECT_EQ(draws[0].bounds(), Rect(68, 184, 64, 32));
    EXPECT_EQ(draws[0].blend, BlendFunc::normal());
    EXPECT_EQ(draws[0].opacity, 255);
}

TEST_F(SpriteDraw, TheTextureRectangleIsWhatIsDrawnAndTheContentSize)
{
    Sprite* cell = Sprite::create("sheet.png", Rect(32, 0, 16, 24));
    // Anchoring at the corner, with no position set, makes the drawn bounds start at (0, 0)
    // instead of half a cell outside the origin.
    cell->setAnchorPoint(Vec2(0, 0));
    scene->addChild(cell);
    EXPECT_TRUE(cell->hasTextureRect());
    EXPECT_EQ(cell->getContentSize(), Size(16, 24));

    // The second rectangle differs from the first in place and in size, so a source or content
    // size left over from creation would show up in the checks that follow.
    cell->setTextureRect(Rect(0, 64, 40, 10));
    EXPECT_EQ(cell->getContentSize(), Size(40, 10));
    const auto& draws = drawFrame();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].source, Rect(0, 64, 40, 10));
    EXPECT_EQ(draws[0].bounds(), Rect(0, 0, 40, 10));
}

TEST_F(SpriteDraw, FramesSwitchTextureAndRectangle)
{
    Texture2D* sheet = director().textureCache().addImage("sheet.png");
    // The frame ties a rectangle to the sheet's texture and is found by the name given here. The
    // tests below compare texture pointers, so the frame must hand out the very texture the cache
    // returned.
    director().spriteFrameCache().addSpriteFrame(SpriteFrame::create(sheet, Rect(10, 20, 30, 40)), "a.png");

    Sprite* fromFrame = Sprite::createWithSpriteFrameName("a.png");
    ASSERT_NE(fromFrame, nullptr);
    EXPECT_EQ(fromFrame->getTexture(), sheet);
    EXPECT_EQ(fromFrame->getTextureRect(), Rect(10, 20, 30, 40));

    Sprite* ship = Sprite::create("ship.png");
    SpriteFrame* frame = director().spriteFrameCache().spriteFrameByName("a.png");
    // The ship starts with its own 64 x 32 picture, so showing the frame has to replace texture,
    // rectangle and content size together; the size ends as the frame's 30 x 40.
    ship->setDisplayFrame(frame);
    EXPECT_TRUE(ship->isFrameDisplayed(frame));
    EXPECT_EQ(ship->getTexture(), sheet);
    EXPECT_EQ(ship->getContentSize(), Size(30, 40));

    cbtest::LogCapture log;
    // An unknown frame name yields null and a log line with the name, unlike a missing picture
    // file, which still yields a sprite. Code that creates sprites by frame name has to check the
    // result.
    EXPECT_EQ(Sprite::createWithSpriteFrameName("nope.png"), nullptr);
    EXPECT_NE(log.text().find("nope.png"), std::string::npos);
}

TEST_F(SpriteDraw, BlendFlipAndColourTravelWithTheQuad)
{
    Sprite* glow = Sprite::create("ship.png");
    glow->setBlendFunc(BlendFunc::additive());
    glow->setFlipX(true);
    glow->setColor(Color3B{255, 0, 0});
    glow->setOpacity(128);
    scene->addChild(glow);
    const auto& draws = drawFrame();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].blend, BlendFunc::additive());
    EXPECT_TRUE(draws[0].flipX);
    EXPECT_FALSE(draws[0].flipY);
    // Tint and opacity arrive as separate values: the red stays 255 even though the opacity is
    // 128. The extra parentheses keep the commas in the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(draws[0].color, (Color3B{255, 0, 0}));
    EXPECT_EQ(draws[0].opacity, 128);
}

TEST_F(SpriteDraw, AnEmptySpriteGroupsChildrenAndOpacityDoesNotCascade)
{
    Sprite* group = Sprite::create();
    group->setPosition(200, 300);
    group->setOpacity(10);
    scene->addChild(group);
    Sprite* ship = Sprite::create("ship.png");
    ship->setPosition(10, 0);
    group->addChild(ship);

    const auto& draws = drawFrame();
    ASSERT_EQ(draws.size(), 1u) << "the empty group itself draws nothing";
    // The child's position is relative to the group and its own anchor is the centre: 200 + 10 -
    // 32 = 178 and 300 + 0 - 16 = 284. The group's opacity of 10 leaves the child at 255.
    EXPECT_EQ(draws[0].bounds(), Rect(178, 284, 64, 32));
    EXPECT_EQ(draws[0].opacity, 255);
}

TEST_F(SpriteDraw, AnInvisibleNodeHidesItsWholeSubtree)
{
    Sprite* group = Sprite::create();
    scene->addChild(group);
    group->addChild(Sprite::create("ship.png"));
    // Only the group's flag changes; the child is never hidden itself. Showing the group again is
    // therefore enough to bring back the one draw, which is the child's, as the group has no
    // picture.
    group->setVisible(false);
    EXPECT_TRUE(drawFrame().empty());
    group->setVisible(true);
    EXPECT_EQ(drawFrame().size(), 1u);
}

TEST_F(SpriteDraw, ChildrenBelowZeroAreDrawnBehindTheirParentAndTheRestInZOrder)
{
    renderDevice.registerImage("back.png", 8, 8);
    renderDevice.registerImage("front.png", 8, 8);
    renderDevice.registerImage("late.png", 8, 8);
    Sprite* parent = Sprite::create("ship.png");
    scene->addChild(parent);
    // The children are added in the reverse of the expected drawing order, so insertion order
    // alone can't pass the test. The parent's own picture belongs between the negative z values
    // and the others.
    parent->addChild(Sprite::create("late.png"), 3);
    parent->addChild(Sprite::create("front.png"), 1);
    parent->addChild(Sprite::create("back.png"), -1);
    std::vector<std::string> order;
    for (const DrawCall& call : drawFrame())
        order.push_back(call.textureName);
    EXPECT_EQ(order, (std::vector<std::string>{"back.png", "ship.png", "front.png", "late.png"}));
}

TEST_F(SpriteDraw, AMissingPictureIsLoggedOnceAndDrawsNothing)
{
    // The capture starts before either sprite is created, so it sees the log lines of both load
    // attempts.
    cbtest::LogCapture log;
    Sprite* a = Sprite::create("missing.png");
    Sprite* b = Sprite::create("missing.png");
    ASSERT_NE(a, nullptr);
    scene->addChild(a);
    scene->addChild(b);
    const std::string text = log.text();
    EXPECT_NE(text.find("ERROR TextureCache: cannot load picture \"missing.png\""), std::string::npos);
    // The first and the last match being at the same place means there is just one. Both searches
    // would also agree if nothing were found, which the check before this one rules out.
    EXPECT_EQ(text.find("cannot load"), text.rfind("cannot load")) << "one line for two sprites";
    // The sprite exists with an empty texture and zero size, so callers can use it like another
    // node and it simply adds no draw.
    EXPECT_EQ(a->getContentSize(), Size(0, 0));
    EXPECT_TRUE(a->getTexture()->isEmpty());
    EXPECT_TRUE(drawFrame().empty());
}

TEST_F(SpriteDraw, ABatchHoldsSpritesOfItsTextureAndRefusesOtherNodes)
{
    SpriteBatchNode* batch = SpriteBatchNode::create("sheet.png");
    scene->addChild(batch, 60, 1);
    for (int i = 0; i < 3; ++i) {
        // The cells lie side by side at x = 0, 8 and 16. They use the batch's own texture, which
        // is the condition for being accepted as its children.
        Sprite* bullet = Sprite::createWithTexture(batch->getTexture(), Rect(float(i) * 8, 0, 8, 8));
        bullet->setPosition(float(i) * 20, 0);
        batch->addChild(bullet);
    }
    {
        cbtest::LogCapture log;
        // A plain node is refused with a logged error and isn't added, so the child count below
        // stays at 3.
        batch->addChild(Node::create());
        EXPECT_NE(log.text().find("ERROR SpriteBatchNode"), std::string::npos);
    }
    EXPECT_EQ(batch->getChildrenCount(), 3u);
    const auto draws = renderDevice.drawsOf("sheet.png");
    EXPECT_TRUE(draws.empty()) << "nothing drawn before the frame";
    EXPECT_EQ(drawFrame().size(), 3u);
    // The third draw is the bullet with i = 2, whose cell starts at 2 * 8 = 16: children of equal
    // z are drawn in the order they were added.
    EXPECT_EQ(renderDevice.draws()[2].source, Rect(16, 0, 8, 8));
}

TEST_F(SpriteDraw, AColourLayerFillsItsSizeWithAlphaTimesOpacity)
{
    LayerColor* shade = LayerColor::create(Color4B{0, 0, 0, 100});
    scene->addChild(shade, 100);
    // Plain auto makes a copy here, which lets the variable be assigned again from a later frame.
    auto draws = drawFrame();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].kind, DrawCall::Kind::Solid);
    // A colour layer created without a size covers the whole 480 x 800 view and starts at its
    // corner, not centred on its position.
    EXPECT_EQ(draws[0].bounds(), Rect(0, 0, 480, 800));
    EXPECT_EQ(draws[0].fill.a, 100);

    shade->setOpacity(128);
    draws = drawFrame();
    // The fill's alpha is scaled by the opacity: 100 * 128 / 255 is about 50.2, which ends as 50.
    EXPECT_EQ(draws[0].fill.a, 50);

    LayerColor* box = LayerColor::create(Color4B{255, 0, 0, 255}, 10, 20);
    box->setPosition(5, 5);
    scene->addChild(box);
    EXPECT_EQ(drawFrame()[0].bounds(), Rect(5, 5, 10, 20)) << "z 0 comes before z 100";
}

TEST_F(SpriteDraw, ALabelRendersItsTextAndRendersAgainOnlyWhenItChanges)
{
    LabelTTF* label = LabelTTF::create("hello", "黑体", 20, Size(300, 70), TextAlignment::Left);
    label->setPosition(240, 400);
    scene->addChild(label);
    // The text is rendered on creation, before a frame has been drawn, so one request is already
    // there.
    ASSERT_EQ(renderDevice.renderedTexts().size(), 1u);
    // Read this reference only before the label's text changes: another request makes the list
    // grow, which may move its elements.
    const TextRequest& request = renderDevice.renderedTexts()[0];
    EXPECT_EQ(request.text, "hello");
    EXPECT_EQ(request.fontName, "黑体");
    EXPECT_EQ(request.box, Size(300, 70));
    EXPECT_EQ(label->getContentSize(), Size(300, 70));

    // Setting the same text is no change and must not cause another rendering.
    label->setString("hello");
    EXPECT_EQ(renderDevice.renderedTexts().size(), 1u);
    label->setString("bye");
    EXPECT_EQ(renderDevice.renderedTexts().size(), 2u);
    // The texture count is checked after a whole frame step, so releases that wait for the end of
    // a frame have taken place.
    stepFrames(1);
    EXPECT_EQ(renderDevice.liveTextureCount(), 1u) << "the old text's texture is freed";

    const auto& draws = drawFrame();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].textureName, "bye");
    // The bounds are the box centred on the position: 240 - 300 / 2 = 90 and 400 - 70 / 2 = 365.
    EXPECT_EQ(draws[0].bounds(), Rect(90, 365, 300, 70));

    LabelTTF* free = LabelTTF::create("abcd", "Arial", 20);
    // Without a box the label takes the size of its rendered text: four characters at 20 points
    // measure 40 x 20 on the test device.
    EXPECT_EQ(free->getContentSize(), Size(40, 20));
}

// Laying out text costs more than its length: a label lays out only what
// its box (or, unboxed, a 4096-point square) can show, cut between
// characters, so megabytes of help text cost no more than a full page.
TEST_F(SpriteDraw, ALabelLaysOutOnlyWhatItCanShow)
{
    // Each word takes 6 bytes for 5 characters, as the accented letter is two bytes in UTF-8. Byte
    // counts and character counts therefore differ, and a cut could fall inside a letter.
    std::string words;
    while (words.size() < 2000000)
        words += "w\xC3\xB6rd ";
    const std::string lines(100000, '\n');
    const struct {
        const char* name;
        std::string text;
        Size box;
        // An upper limit in bytes. The 41 lines are 800 / 20 = 40 plus one; unboxed, 4096 / 20 =
        // 204.8 rounds up to 205, plus one makes 206. The unboxed words have no line break, so a
        // single line's limit applies.
        std::size_t atMost;
    } cases[] = {
        // 41 lines of 4 * 81 bytes fill a 400 x 800 box at 20 points.
        {"boxed words", words, Size(400, 800), 41 * 4 * 81},
        {"boxed empty lines", lines, Size(400, 800), 41},
        {"unboxed words", words, Size(), 4 * 821},
        {"unboxed empty lines", lines, Size(), 206},
    };
    for (const auto& c : cases) {
        LabelTTF::create(c.text, "Arial", 20, c.box, TextAlignment::Left);
        const std::string& shown = renderDevice.renderedTexts().back().text;
        EXPECT_LE(shown.size(), c.atMost) << c.name;
        // The lower limit catches a label that cuts too early and leaves its box partly empty. For
        // 41 empty lines, integer division makes it 20.
        EXPECT_GE(shown.size(), c.atMost / 2) << c.name;
        EXPECT_EQ(c.text.compare(0, shown.size(), shown), 0) << c.name << ": the start of the text, as it is";
        // Looks at the first byte left out. UTF-8 continuation bytes have 10 as their top bits, so
        // 0xB6 & 0xC0 gives 0x80 and would mean a split letter, while 'r' gives 0x40.
        EXPECT_NE(static_cast<unsigned char>(c.text[shown.size()]) & 0xC0, 0x80)
            << c.name << ": cut between characters";
    }
    const std::string help = "Drag to steer.\nThe plane fires by itself.";
    LabelTTF* label = LabelTTF::create(help, "Arial", 20, Size(400, 800), TextAlignment::Left);
    // Text that fits its box reaches the device whole, line break included.
    EXPECT_EQ(renderDevice.renderedTexts().back().text, help);
    EXPECT_EQ(label->getString(), help);
}

TEST_F(SpriteDraw, EveryNodeClassNamesItselfForStateDumps)
{
    Sprite* picture = Sprite::create("ship.png");
    const std::pair<Node*, const char*> cases[] = {
        {Node::create(), "Node"},
        {Sprite::create(), "Sprite"},
        {SpriteBatchNode::create("sheet.png"), "SpriteBatchNode"},
        {Layer::create(), "Layer"},
        {LayerColor::create(Color4B{}), "LayerColor"},
        {Scene::create(), "Scene"},
        {Menu::create(), "Menu"},
        {MenuItemImage::create("ship.png", "ship.png"), "MenuItemImage"},
        {MenuItemSprite::create(picture, picture), "MenuItemSprite"},
        {MenuItemToggle::create({}, {}), "MenuItemToggle"},
        {LabelTTF::create("a", "Arial", 20), "LabelTTF"},
    };
    // The call goes through a Node pointer, so a class that didn't supply its own name would
    // report its base's. The macro compares characters, not pointer values.
    for (const auto& [node, name] : cases)
        EXPECT_STREQ(node->className(), name);
}

// The help pages' two demonstrations, which a state dump shows only as
// still frames, and the texts taken from the text file.

#include "screens_fixture.hpp"

#include "screens/HelpScene.hpp"

#include "engine/Label.hpp"
#include "engine/Sprite.hpp"

#include <string>
#include <vector>

namespace {

constexpr int kTickFrames = 6; // 0.1 s
// The two finger pictures lie side by side in one texture: each cell is 102 wide, so the pressed
// one starts at x 102. The tests tell the finger's state by comparing these whole rectangles.
const engine::Rect kFingerReleased(0, 0, 102, 110);
const engine::Rect kFingerPressed(102, 0, 102, 110);

} // namespace

class HelpSceneTest : public ScreensTest {
protected:
    void SetUp() override
    {
        ScreensTest::SetUp();
        help = engine::make<HelpScene>();
        scene->addChild(help);
    }

    // Pages are direct children of the help screen, with tags counting up from 3, so page(1) is
    // the child with tag 4.
    engine::Node* page(int index) const { return help->getChildByTag(3 + index); }

    HelpScene* help = nullptr;
};

TEST_F(HelpSceneTest, TapDemonstrationChangesEveryThirdTick)
{
    auto* bombPage = page(1);
    auto* tapFinger = static_cast<engine::Sprite*>(childWithZ(bombPage, 100));
    // The flash is nested one level deeper than the finger: it has z 70 inside the page's child
    // with z 40.
    auto* tapFlash = static_cast<engine::Sprite*>(childWithZ(childWithZ(bombPage, 40), 70));
    ASSERT_NE(tapFinger, nullptr);
    ASSERT_NE(tapFlash, nullptr);

    struct Expected {
        int tick;
        bool pressed;
    };
    const Expected ticks[] = {{3, true}, {6, false}, {9, true}, {12, false}, {15, true}, {18, false}};
    int tick = 0;
    for (const Expected& e : ticks) {
        // The tick before a change leaves the pictures as they were.
        stepFrames((e.tick - 1 - tick) * kTickFrames);
        const engine::Rect before = tapFinger->getTextureRect();
        // Five of the tick's six frames must change nothing. For the first entry, 12 frames reach
        // tick 2, five more stop at frame 17 with the old picture, and frame 18 brings tick 3 and
        // the pressed finger.
        stepFrames(kTickFrames - 1);
        EXPECT_EQ(help->getTickCount(), e.tick - 1);
        EXPECT_EQ(tapFinger->getTextureRect(), before);
        stepFrames(1);
        tick = e.tick;
        EXPECT_EQ(help->getTickCount(), e.tick);
        EXPECT_EQ(tapFinger->getTextureRect(), e.pressed ? kFingerPressed : kFingerReleased) << "tick " << e.tick;
        EXPECT_EQ(tapFlash->isVisible(), e.pressed) << "tick " << e.tick;
    }
}

TEST_F(HelpSceneTest, DragDemonstrationSwaysThenRests)
{
    // This tag 3 is looked up among the first page's own children and is unrelated to the page's
    // tag in the help screen.
    auto* demoGroup = page(0)->getChildByTag(3);
    ASSERT_NE(demoGroup, nullptr);
    auto* dragFinger = static_cast<engine::Sprite*>(childWithZ(demoGroup, 20));
    ASSERT_NE(dragFinger, nullptr);

    // Frame 6: the loop starts. Its three moves take 18, 36 and 18 frames;
    // the rest, scheduled from the last move's frame, counts that frame
    // too, so the next sway begins 35 frames later, at frame 113.
    struct Expected {
        int frame;
        float x;
        bool moving;
    };
    // The sway keeps one speed: 50 points in 18 frames, then 100 back in 36, then 50 in 18. Frames
    // 112 and 113 both have x at 0, so only the finger's picture shows where the rest ends and the
    // next sway begins.
    const Expected path[] = {{6, 0, true},    {24, 50, true}, {60, -50, true}, {78, 0, false},
                             {112, 0, false}, {113, 0, true}, {131, 50, true}};
    int frame = 0;
    for (const Expected& e : path) {
        // Table frames count from the start of the test, so only the difference from the last
        // entry is stepped.
        stepFrames(e.frame - frame);
        frame = e.frame;
        EXPECT_NEAR(demoGroup->getPosition().x, e.x, 1e-3) << "frame " << e.frame;
        EXPECT_EQ(dragFinger->getTextureRect(), e.moving ? kFingerPressed : kFingerReleased) << "frame " << e.frame;
    }
}

TEST_F(HelpSceneTest, MissingTextLinesLeaveBlankCaptions)
{
    // No text file was read: every caption is there, empty.
    int labels = 0;
    for (int i = 0; i < HelpScene::kPageCount; ++i)
        for (engine::Node* node : page(i)->getChildren())
            if (auto* label = dynamic_cast<engine::LabelTTF*>(node)) {
                ++labels;
                EXPECT_EQ(label->getString(), "");
                EXPECT_EQ(label->getFontSize(), 20);
                EXPECT_EQ(label->getHorizontalAlignment(), engine::TextAlignment::Left);
            }
    // The three pages hold 1, 2 and 5 captions, the same split as the next test expects.
    EXPECT_EQ(labels, 8);
}

// Built on ScreensTest because HelpSceneTest's SetUp makes the help screen at once, and here the
// dialog block must be in place before the screen is built.
TEST_F(ScreensTest, HelpTextsAreLinesOneToEightOfTheFirstBlock)
{
    PersonDialog block;
    for (int i = 0; i < 10; ++i)
        block.messages.push_back(DialogMessage{"line " + std::to_string(i), i, 0});
    APPData::shareAppData()->dialogs.push_back(block);

    auto* help = engine::make<HelpScene>();
    scene->addChild(help);
    const std::vector<std::vector<std::string>> expected = {
        {"line 1"}, {"line 2", "line 3"}, {"line 4", "line 5", "line 6", "line 7", "line 8"}};
    for (int i = 0; i < HelpScene::kPageCount; ++i) {
        std::vector<std::string> texts;
        for (engine::Node* node : help->getChildByTag(3 + i)->getChildren())
            if (auto* label = dynamic_cast<engine::LabelTTF*>(node))
                texts.push_back(label->getString());
        // Whole lists are compared, so a caption that is missing, extra or out of order fails too.
        EXPECT_EQ(texts, expected[i]) << "page " << i;
    }
}

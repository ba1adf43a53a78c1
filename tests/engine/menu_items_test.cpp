// Menus: where they take touches, what the items show while pressed, when
// they fire, and the one-state toggle.
#include "EngineTestSupport.hpp"

#include "engine/Layer.hpp"
#include "engine/Menu.hpp"
#include "engine/Sprite.hpp"
#include "engine/TouchDispatcher.hpp"

#include <vector>

using namespace engine;

namespace {

// Every test starts with a running scene and an empty fired list. The items made by button() write
// their tag into fired, so one comparison shows which items fired, in which order and how often.
class Menus : public cbtest::DirectorTest {
protected:
    void SetUp() override
    {
        DirectorTest::SetUp();
        // Both looks have the same size, so pressing an item never changes its box. Centred on (x,
        // y), that box reaches 50 to each side and 20 up and down.
        renderDevice.registerImage("button.png", 100, 40);
        renderDevice.registerImage("button_down.png", 100, 40);
        scene = runScene();
    }
    // A 100 x 40 button centred on (x, y) in a menu on the scene.
    MenuItemImage* button(float x, float y, int tag)
    {
        // The callback captures the fixture and reads the tag from the sender when it fires, so it
        // sees the tag set below, after creation.
        auto* item = MenuItemImage::create("button.png", "button_down.png", [this](Ref* sender) {
            fired.push_back(static_cast<Node*>(sender)->getTag());
        });
        item->setPosition(x, y);
        item->setTag(tag);
        return item;
    }
    // Begins and ends a touch at one point, with no move and no frame in between. Tests that need
    // the pressed state call the dispatcher themselves.
    void tap(Vec2 at)
    {
        touches().touchBegan(at);
        touches().touchEnded(at);
    }
    TouchDispatcher& touches() { return director().touchDispatcher(); }

    Scene* scene = nullptr;
    // Grows over the whole test; a test that taps several times clears it or expects the full
    // sequence.
    std::vector<int> fired;
};

// Counts the touches a layer behind the menu receives.
class Backdrop : public Layer {
public:
    // Returning true claims the touch. The count goes up only when a touch gets past whatever is
    // asked before this layer.
    bool onTouchBegan(Touch&) override
    {
        ++began;
        return true;
    }
    int began = 0;
};

} // namespace

TEST_F(Menus, AMenuSitsAtTheOriginWithTheWindowsSizeAndTakesTouchesFirst)
{
    Menu* menu = Menu::create(button(240, 400, 11));
    EXPECT_EQ(menu->getPosition(), Vec2(0, 0));
    EXPECT_EQ(menu->getContentSize(), Size(480, 800));
    // Creating a menu doesn't register it for touches. Entering the running scene does, and being
    // removed from it undoes that, as the checks further down show.
    EXPECT_FALSE(touches().isRegistered(menu));
    auto* backdrop = make<Backdrop>();
    // The backdrop is registered before the menu enters the scene, so the menu's first claim on
    // the touch below can't come from having registered earlier.
    touches().addTargetedDelegate(backdrop, 0, true);
    scene->addChild(backdrop);
    scene->addChild(menu);
    EXPECT_TRUE(touches().isRegistered(menu));

    tap({240, 400});
    EXPECT_EQ(fired, (std::vector<int>{11}));
    EXPECT_EQ(backdrop->began, 0) << "the menu swallowed the touch on its item";

    // The item covers x 190 to 290 and y 380 to 420, so (20, 20) misses it although it lies inside
    // the menu's own 480 x 800 area.
    tap({20, 20});
    EXPECT_EQ(backdrop->began, 1) << "a touch beside every item goes on";

    scene->removeChild(menu);
    EXPECT_FALSE(touches().isRegistered(menu));
}

TEST_F(Menus, ItemsAreHitOnTheirBoxEdgesIncludedInTheMenusSpace)
{
    Menu* menu = Menu::create(button(100, 100, 1));
    // Moving the menu by 50 puts the item's centre at (150, 100) on the screen. Its box then
    // covers x 100 to 200 and y 80 to 120.
    menu->setPosition(50, 0);
    scene->addChild(menu);
    struct Case {
        Vec2 at;
        bool hits;
    };
    // The hits are the centre, a point on the left edge and the top right corner. Each miss is one
    // unit outside an edge: 201 on the right, 121 at the top, 99 on the left.
    const Case cases[] = {{{150, 100}, true},  {{100, 100}, true},  {{200, 120}, true},
                          {{201, 100}, false}, {{150, 121}, false}, {{99, 100}, false}};
    for (const Case& c : cases) {
        // Without this, a hit from an earlier case would still be counted in the next one.
        fired.clear();
        tap(c.at);
        EXPECT_EQ(fired.size(), c.hits ? 1u : 0u) << c.at.x << ", " << c.at.y;
    }
}

TEST_F(Menus, AnItemShowsItsPressedPictureAndFiresOnlyWhenTheTouchEndsOnIt)
{
    MenuItemImage* item = button(240, 400, 7);
    scene->addChild(Menu::create(item));
    touches().touchBegan({240, 400});
    EXPECT_TRUE(item->isSelected());
    EXPECT_FALSE(item->getNormalImage()->isVisible());
    EXPECT_TRUE(item->getSelectedImage()->isVisible());
    // One draw in the whole frame means the hidden normal picture isn't drawn underneath the
    // pressed one.
    ASSERT_EQ(drawFrame().size(), 1u);
    EXPECT_EQ(renderDevice.drawsOf("button_down.png").size(), 1u);

    // The item ends at x 290 and y 420, so this move leaves it. The item must drop its pressed
    // look at once, before the touch ends.
    touches().touchMoved({400, 700});
    EXPECT_FALSE(item->isSelected());
    touches().touchEnded({400, 700});
    EXPECT_TRUE(fired.empty());
    EXPECT_TRUE(item->getNormalImage()->isVisible());

    // Leaving the item doesn't give up the touch: coming back to (250, 410), inside the box, arms
    // it again, and it fires exactly once.
    touches().touchBegan({240, 400});
    touches().touchMoved({0, 0});
    touches().touchMoved({250, 410});
    touches().touchEnded({250, 410});
    EXPECT_EQ(fired, (std::vector<int>{7}));
}

TEST_F(Menus, DisabledOrHiddenItemsAndHiddenMenusLetTouchesThrough)
{
    MenuItemImage* disabled = button(100, 100, 1);
    disabled->setEnabled(false);
    MenuItemImage* hidden = button(300, 100, 2);
    hidden->setVisible(false);
    // This item and its menu are both visible themselves; only the layer above them is hidden. The
    // menu therefore has to look at its ancestors, not just at its own flag.
    MenuItemImage* inHiddenLayer = button(100, 500, 3);
    scene->addChild(Menu::create(disabled, hidden));
    Layer* notice = Layer::create();
    notice->setVisible(false);
    notice->addChild(Menu::create(inHiddenLayer));
    scene->addChild(notice);
    auto* backdrop = make<Backdrop>();
    // The backdrop never joins the scene here. Registration alone is enough for it to receive what
    // the menus let through.
    touches().addTargetedDelegate(backdrop, 0, true);

    tap({100, 100});
    tap({300, 100});
    tap({100, 500});
    EXPECT_TRUE(fired.empty());
    EXPECT_EQ(backdrop->began, 3);
    // Showing the layer is all it takes. The menu needn't be added again to take touches.
    notice->setVisible(true);
    tap({100, 500});
    EXPECT_EQ(fired, (std::vector<int>{3}));
}

TEST_F(Menus, TheTopmostOverlappingItemWins)
{
    // The boxes cover x 50 to 150 and x 70 to 170, so the tap at 110 lies in both. The item added
    // last is drawn on top and must win.
    scene->addChild(Menu::create(button(100, 100, 1), button(120, 100, 2)));
    tap({110, 100});
    EXPECT_EQ(fired, (std::vector<int>{2}));
}

TEST_F(Menus, AnItemWhoseCallbackRemovesTheMenuIsSafe)
{
    // Declared before the item because the callback captures it by reference; it is assigned
    // before any tap can run the callback.
    Menu* menu = nullptr;
    auto* item = MenuItemImage::create("button.png", "button_down.png", [&](Ref*) {
        // The push after the removal still uses the callback's captures, so the item and its
        // callback have to survive until the call returns.
        menu->removeFromParent();
        fired.push_back(1);
    });
    item->setPosition(50, 50);
    menu = Menu::create(item);
    scene->addChild(menu);
    // The frame drains the pool, so the tree alone keeps the menu alive. Without it, the pool's
    // reference would hide a menu destroyed too early in the callback.
    stepFrames(1);
    tap({50, 50});
    EXPECT_EQ(fired, (std::vector<int>{1}));
    stepFrames(1);
    tap({50, 50});
    EXPECT_EQ(fired.size(), 1u);
}

TEST_F(Menus, AMenuItemSpriteMayUseOneSpriteForBothLooks)
{
    Sprite* picture = Sprite::create("button.png");
    auto* item = MenuItemSprite::create(picture, picture, [this](Ref*) { fired.push_back(5); });
    item->setPosition(60, 60);
    scene->addChild(Menu::create(item));
    EXPECT_EQ(item->getContentSize(), Size(100, 40));
    // The shared sprite must be added as a child only once, since a node that already has a parent
    // is refused.
    EXPECT_EQ(item->getChildrenCount(), 1u);
    touches().touchBegan({60, 60});
    // Showing the pressed look and then hiding the normal one would blank the item here, because
    // both are the same sprite.
    EXPECT_TRUE(picture->isVisible());
    touches().touchEnded({60, 60});
    EXPECT_EQ(fired, (std::vector<int>{5}));
}

TEST_F(Menus, ATogglePressSelectsTheNextItemThenCallsBack)
{
    renderDevice.registerImage("switch.png", 86, 100);
    // The sprite shows a 43 x 50 part of the 86 x 100 picture. The toggle takes its size from that
    // part, not from the whole picture.
    Sprite* onOff = Sprite::create("switch.png", Rect(0, 0, 43, 50));
    std::vector<std::size_t> seen;
    MenuItemToggle* single = nullptr;
    single = MenuItemToggle::create(
        [&](Ref* sender) {
            EXPECT_EQ(sender, single);
            // Reading the index inside the callback proves that the selection has already moved
            // on. With one state it wraps from 0 back to 0.
            seen.push_back(single->getSelectedIndex());
            onOff->setTextureRect(Rect(43, 0, 43, 50));
        },
        {MenuItemSprite::create(onOff, onOff)});
    single->setPosition(360, 744);
    // The lambda captures triple while triple is still being initialised. That works because the
    // value is read only on a tap, long after the assignment.
    MenuItemToggle* triple = MenuItemToggle::create([&](Ref*) { seen.push_back(10 + triple->getSelectedIndex()); },
                                                    {button(0, 0, 1), button(0, 0, 2), button(0, 0, 3)});
    triple->setPosition(100, 100);
    scene->addChild(Menu::create(single, triple));
    EXPECT_EQ(single->getContentSize(), Size(43, 50));

    tap({360, 744});
    tap({360, 744});
    for (int i = 0; i < 3; ++i)
        tap({100, 100});
    // The single toggle gives 0 twice. The triple one starts at 0 and goes to 1, 2 and back to 0,
    // which with the added 10 reads 11, 12, 10.
    EXPECT_EQ(seen, (std::vector<std::size_t>{0, 0, 11, 12, 10}));
    EXPECT_EQ(onOff->getTextureRect(), Rect(43, 0, 43, 50));
    EXPECT_EQ(triple->getSelectedItem()->getTag(), 1);
    EXPECT_EQ(triple->getChildrenCount(), 1u) << "only the selected item is shown";
}

TEST_F(Menus, AMenuLeavingTheStageWhileAnItemIsPressedReleasesItAndFiresNothing)
{
    MenuItemImage* item = button(240, 400, 4);
    Menu* menu = Menu::create(item);
    scene->addChild(menu);
    touches().touchBegan({240, 400});
    EXPECT_TRUE(item->isSelected());
    menu->onExit(); // a screen pausing everything below it
    EXPECT_FALSE(item->isSelected());
    // The end of the touch arrives after the menu has left the stage, and must not fire the item
    // that was under the finger.
    touches().touchEnded({240, 400});
    EXPECT_TRUE(fired.empty());
    menu->onEnter();
    tap({240, 400});
    EXPECT_EQ(fired, (std::vector<int>{4}));
}

TEST_F(Menus, ADisabledItemShowsItsDisabledPictureAndADisabledMenuTakesNothing)
{
    renderDevice.registerImage("button_off.png", 100, 40);
    auto* item = MenuItemSprite::create(Sprite::create("button.png"), Sprite::create("button_down.png"),
                                        Sprite::create("button_off.png"), [this](Ref*) { fired.push_back(1); });
    item->setPosition(100, 100);
    Menu* menu = Menu::create(item);
    scene->addChild(menu);
    item->setEnabled(false);
    EXPECT_TRUE(item->getDisabledImage()->isVisible());
    EXPECT_FALSE(item->getNormalImage()->isVisible());
    // The item is enabled again first, so that only the menu's own flag can stop the next tap.
    item->setEnabled(true);
    menu->setEnabled(false);
    tap({100, 100});
    EXPECT_TRUE(fired.empty());
    menu->setEnabled(true);
    tap({100, 100});
    EXPECT_EQ(fired, (std::vector<int>{1}));
}

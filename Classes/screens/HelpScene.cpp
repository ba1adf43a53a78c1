/*
 * Lays out the help pages side by side, one screen width apart, and turns them by shifting all of
 * them at once. Swipes and key commands both go through turnPage, which also keeps the page dots
 * in step. Two demonstrations run by themselves from construction on, whichever page is in view: a
 * repeating tick makes the finger on the bomb page tap, and moveAction and move_call keep starting
 * each other to drag the plane on the first page.
 */
#include "screens/HelpScene.hpp"

#include "app/Catalogue.hpp"
#include "app/Globals.hpp"
#include "data/APPData.hpp"

#include "engine/Actions.hpp"
#include "engine/Director.hpp"
#include "engine/Label.hpp"
#include "engine/Sprite.hpp"
#include "engine/Texture.hpp"
#include "engine/TouchDispatcher.hpp"

#include <string>

namespace {

constexpr float kTickSeconds = 0.1f;
constexpr const char* kTickTimer = "helpTick";
constexpr const char* kMoveActionTimer = "moveAction";
// The help texts' system font ("Heiti", a CJK face; the platform picks a
// fallback that has the glyphs).
constexpr const char* kTextFont = "\xE9\xBB\x91\xE4\xBD\x93";
constexpr float kTextSize = 20;

// The fingers and dots change state by showing another region of the same texture, so no sprite is
// replaced while the screen runs.
constexpr engine::Rect kFingerReleased = cellOf(catalogue::kFingers, 0);
constexpr engine::Rect kFingerPressed = cellOf(catalogue::kFingers, 1);
constexpr engine::Rect kDotShown = cellOf(catalogue::kPageDots, 0);
constexpr engine::Rect kDotOther = cellOf(catalogue::kPageDots, 1);

// Line i of the first text block; empty when the text file lacks it, so a
// damaged file leaves a blank caption instead of a crash.
std::string helpMessage(std::size_t i)
{
    return APPData::shareAppData()->interfaceLine(i).value_or("");
}

// The box fixes the area the text is laid out in, so callers can place a caption by its box
// whatever the length of the line.
engine::LabelTTF* helpText(std::size_t message, engine::Size box)
{
    return engine::LabelTTF::create(helpMessage(message), kTextFont, kTextSize, box, engine::TextAlignment::Left);
}

engine::Sprite* picture(const catalogue::Picture& source, engine::Rect region)
{
    return engine::Sprite::create(source.file, region);
}

engine::Sprite* picture(const catalogue::Picture& source, std::size_t cell)
{
    return picture(source, cellOf(source, cell));
}

void place(engine::Node* parent, engine::Node* child, float x, float y, int z, int tag = engine::kInvalidTag)
{
    child->setPosition(x, y);
    parent->addChild(child, z, tag);
}

} // namespace

// The pages have to exist before the build functions fill them, and the build functions have to
// run before the timers fire, since update and moveAction use tapFinger, tapFlash, dragFinger and
// demoGroup without a null check.
HelpScene::HelpScene()
{
    const float W = m_winSize.width;
    const float H = m_winSize.height;

    initBitMaps();

    auto* title = picture(catalogue::kScreenTitles, 2);
    place(this, title, W / 2, H - 0.6f * title->getContentSize().height, 20, 2);

    for (auto& page : pages)
        page = engine::Layer::create();
    buildDragPage(pages[0]);
    buildBombPage(pages[1]);
    buildItemsPage(pages[2]);
    scheduleOnce(
        kMoveActionTimer, [this](float dt) { moveAction(dt); }, 0.1f);

    for (int i = 0; i < kPageCount; ++i) {
        pageDots[i] = picture(catalogue::kPageDots, i == 0 ? kDotShown : kDotOther);
        // The offset i - 1 centres a row of three: the dots stand at -22, 0 and 22 points from the
        // middle.
        place(this, pageDots[i], W / 2 + 22.0f * (i - 1), 100, 30, 1);
    }

    for (int i = 0; i < kPageCount; ++i)
        place(this, pages[i], W * i, 0, 50, 3 + i);

    pageIndex = 0;
    pageChanged = false;
    tickCount = 0;
    schedule(
        kTickTimer, [this](float dt) { update(dt); }, kTickSeconds);
}

HelpScene::~HelpScene()
{
    engine::Director* director = engine::Director::current();
    // Without a current director there is no texture cache to clear.
    if (!director)
        return;
    engine::TextureCache& textures = director->textureCache();
    for (const char* file : {"help_ui06.png", "help_ui02.png", "help_ui05.png", "player01.png", "gaming_ui07.png",
                             "item08.png", "item05.png"})
        textures.removeTextureForKey(file);
    textures.removeUnusedTextures();
}

void HelpScene::buildDragPage(engine::Layer* page)
{
    const float W = m_winSize.width;
    const float H = m_winSize.height;

    // A sprite without a picture, used to hold the plane, arrows and finger so that one action
    // moves them together. It is placed at the page's origin, which lets its children use page
    // coordinates.
    demoGroup = engine::Sprite::create();
    auto* plane = picture(catalogue::kPlayerPlane, 1);
    const float py = H / 2 + plane->getContentSize().height / 2;
    place(demoGroup, plane, W / 2, py, 0, 11);

    const engine::Vec2 arrowSpots[] = {
        {W / 2, py + 88}, {W / 2, py - 75}, {W / 2 - 70, py + 20}, {W / 2 + 70, py + 20}};
    for (int i = 0; i < 4; ++i)
        place(demoGroup, picture(catalogue::kArrows, std::size_t(i)), arrowSpots[i].x, arrowSpots[i].y, 10, 12);

    dragFinger = picture(catalogue::kFingers, kFingerPressed);
    place(demoGroup, dragFinger, W / 2 + 60, py - 35, 20, 12);

    auto* caption = picture(catalogue::kHelpCaptions, 2);
    place(page, caption, caption->getContentSize().width, H / 3 + 50, 50, 4);
    place(page, helpText(1, engine::Size(0.7f * W, 70)), W / 2, H / 3 - 10, 50, 4);
    place(page, demoGroup, 0, 0, 50, 3);
}

void HelpScene::buildBombPage(engine::Layer* page)
{
    const float W = m_winSize.width;
    const float H = m_winSize.height;

    auto* caption = picture(catalogue::kHelpCaptions, 1);
    place(page, caption, W / 2 + caption->getContentSize().width / 2, H - 150, 50, 1);
    const engine::Size box2(0.4f * W, 180);
    // Half the box is added because a node is placed by its middle: this text begins at the centre
    // line and its top is 220 points below the screen's top. The next one ends at the centre line.
    place(page, helpText(2, box2), W / 2 + box2.width / 2, H - 220 - box2.height / 2, 50, 1);
    const engine::Size box3(0.4f * W, 150);
    place(page, helpText(3, box3), W / 2 - box3.width / 2, H / 2 - box3.height, 50, 1);

    auto* buttonGroup = engine::Sprite::create();
    place(page, buttonGroup, 0, 0, 40, 1);

    auto* panel = engine::Sprite::create("gaming_ui06.png");
    const engine::Size b = panel->getContentSize();
    place(buttonGroup, panel, 0.7f * b.width, H / 2 + b.height / 2, 50, 1);

    auto* bombButton = engine::Sprite::create("gaming_ui04.png");
    place(buttonGroup, bombButton, 0.8f * b.width, H / 2 + 0.625f * bombButton->getContentSize().height, 60, 1);

    tapFlash = engine::Sprite::create("help_ui01.png");
    place(buttonGroup, tapFlash, bombButton->getPosition().x, bombButton->getPosition().y, 70);

    // One cell of the gauge strip, in whole points.
    const engine::Size c(28, 27);
    const float columnX[] = {0.52f, 0.45f, 0.38f, 0.37f, 0.48f};
    const float columnY[] = {0.1f, 0.6f, 1.3f, 2.1f, 2.7f};
    const float rowX[] = {0.46f, 1.3f, 1.85f, 2.6f};
    // The first five lights climb the panel in a bent column, and the other four run to the right
    // at three cell heights. Light 0 is 2.7 points above the middle of the screen; light 5 is 81
    // points above it and 12.88 points right of 0.51 of the panel's width.
    for (int i = 0; i < 9; ++i) {
        auto* cell = picture(catalogue::kGaugeLights, std::size_t(i));
        if (i < 5)
            place(buttonGroup, cell, columnX[i] * b.width, H / 2 + columnY[i] * c.height, 80, 1);
        else
            place(buttonGroup, cell, 0.51f * b.width + rowX[i - 5] * c.width, H / 2 + 3 * c.height, 80, 1);
    }

    tapFinger = picture(catalogue::kFingers, kFingerPressed);
    place(page, tapFinger, 1.2f * b.width, H / 2, 100, 1);

    auto* arrow = picture(catalogue::kArrows, 3);
    place(page, arrow, W / 2 + 50, H / 2 - 150, 60, 1);
    // The two moves cancel out, so the arrow swings by 10 points without drifting.
    arrow->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::MoveBy::create(0.2f, engine::Vec2(10, 0)), engine::MoveBy::create(0.2f, engine::Vec2(-10, 0)))));

    place(page, picture(catalogue::kBombButton, 1), 0.75f * W, H / 2 - 150, 60, 1);
}

void HelpScene::buildItemsPage(engine::Layer* page)
{
    const float W = m_winSize.width;
    const float H = m_winSize.height;

    auto* caption = picture(catalogue::kHelpCaptions, 0);
    place(page, caption, 0.8f * caption->getContentSize().width, 0.8f * H, 50, 1);
    place(page, engine::Sprite::create("help_ui03.png"), 0.5f * W, 0.73f * H, 50, 1);
    place(page, helpText(4, engine::Size(0.6f * W, 100)), 0.5f * W, 0.6f * H, 50, 1);

    const float rows[] = {0.5f, 0.425f, 0.35f, 0.275f};
    for (int i = 0; i < 4; ++i) {
        auto* item = i < 3 ? picture(catalogue::kWeaponBadges, std::size_t(i)) : picture(catalogue::kCoins, 0);
        place(page, item, 0.2f * W, rows[i] * H, 50, 1);
        place(page, helpText(5 + i, engine::Size(0.6f * W, 40)), 0.6f * W, rows[i] * H, 50, 1);
    }
}

bool HelpScene::onTouchBegan(engine::Touch& touch)
{
    touchStartX = convertTouchToNodeSpace(touch).x;
    return true;
}

// The pages do not follow the finger; a turn is decided only when it lifts.
void HelpScene::onTouchMoved(engine::Touch&) {}

void HelpScene::onTouchEnded(engine::Touch& touch)
{
    const float d = convertTouchToNodeSpace(touch).x - touchStartX;
    // Cleared first, so that after a touch it is true only if that touch really turned a page. A
    // short move or a swipe past either end leaves it false.
    pageChanged = false;
    if (d < -kSwipeThreshold)
        turnPage(1);
    else if (d > kSwipeThreshold)
        turnPage(-1);
}

void HelpScene::onMenuCommand(MenuCommand command)
{
    switch (command) {
    case MenuCommand::Left: turnPage(-1); break;
    case MenuCommand::Right: turnPage(1); break;
    case MenuCommand::Press:
        // Pressing walks through the pages one by one and closes the screen from the last.
        if (pageIndex == kPageCount - 1)
            clickedClose(nullptr);
        else
            turnPage(1);
        break;
    default: BaseScene::onMenuCommand(command); break;
    }
}

void HelpScene::turnPage(int step)
{
    const std::int32_t next = pageIndex + step;
    if (next < 0 || next >= kPageCount)
        return;
    pageIndex = next;
    pageChanged = true;
    // Page i stays at (i - pageIndex) screen widths: going from page 0 to page 1 takes the pages
    // from 0, W, 2W to -W, 0, W. The move is immediate, so another turn can follow at once without
    // upsetting the spacing.
    const float shift = -m_winSize.width * float(step);
    for (engine::Layer* page : pages)
        page->setPosition(page->getPosition().x + shift, 0);
    showPageDots();
}

void HelpScene::showPageDots()
{
    for (int i = 0; i < kPageCount; ++i)
        pageDots[i]->setTextureRect(i == pageIndex ? kDotShown : kDotOther);
}

void HelpScene::update(float)
{
    ++tickCount;
    // Multiples of 6 are also multiples of 3, so they have to be tested first or the finger would
    // never lift. It presses at ticks 3, 9, 15 and lifts at 6, 12, 18, which is 0.3 seconds for
    // each state. As it is built pressed, the first lift comes after 0.6 seconds.
    if (tickCount % 6 == 0) {
        tapFinger->setTextureRect(kFingerReleased);
        tapFlash->setVisible(false);
    } else if (tickCount % 3 == 0) {
        tapFinger->setTextureRect(kFingerPressed);
        tapFlash->setVisible(true);
    }
}

void HelpScene::moveAction(float)
{
    dragFinger->setTextureRect(kFingerPressed);
    // The moves add up to zero (50 - 100 + 50), so the group is back at its start after 1.2
    // seconds and repeated rounds do not drift. move_call comes last in the sequence, so the
    // finger lifts only once the plane is back.
    demoGroup->runAction(engine::Sequence::create(
        engine::MoveBy::create(0.3f, engine::Vec2(50, 0)), engine::MoveBy::create(0.6f, engine::Vec2(-100, 0)),
        engine::MoveBy::create(0.3f, engine::Vec2(50, 0)), engine::CallFunc::create([this] { move_call(); })));
}

void HelpScene::move_call()
{
    dragFinger->setTextureRect(kFingerReleased);
    // The finger stays lifted for 0.6 seconds before the next drag, making a full round 1.8
    // seconds. The timer name can be used again because the earlier one-shot has already fired by
    // now.
    scheduleOnce(
        kMoveActionTimer, [this](float dt) { moveAction(dt); }, 0.6f);
}

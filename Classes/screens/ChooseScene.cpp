/*
 * Shows the level cards around a chosen middle one and turns that choice into CurrentLevel. Swipes
 * and the left and right commands both go through moveCarousel, which keeps currentIndex within
 * the cards and then has setCurrentPosition send each card to the place that placeOf gives it. A
 * tap or a press ends in chooseLevel, which stores the level before it hands over to the loading
 * screen.
 */
#include "screens/ChooseScene.hpp"

#include "app/Catalogue.hpp"
#include "app/Globals.hpp"
#include "screens/LoadingScene.hpp"
#include "screens/ScreenSlide.hpp"

#include "engine/Actions.hpp"
#include "engine/Sprite.hpp"
#include "engine/TouchDispatcher.hpp"

namespace {

constexpr float kCarouselSeconds = 0.5f;
constexpr const char* kCardPicture = catalogue::kLevelCards.file;
constexpr const char* kNamePicture = catalogue::kLevelNames.file;

// Where a card goes, and how large, given its place relative to the middle.
struct CardPlace {
    int z;
    float x; // fraction of the screen width
    float scale;
};

// The neighbours stand at z 90, behind the middle card at 100. Cards further right get 80 - card,
// so a nearer one covers the next: with middle 1, card 3 gets 77 and card 4 gets 76.
CardPlace placeOf(int card, int middle)
{
    if (card == middle)
        return {100, 0.5f, 1.5f};
    if (card == middle - 1)
        return {90, 0.15f, 0.5f};
    if (card == middle + 1)
        return {90, 0.85f, 0.5f};
    if (card < middle - 1)
        return {80, 0.16f, 0.4f};
    return {80 - card, 0.84f, 0.4f};
}

} // namespace

ChooseScene::ChooseScene()
{
    initBitMaps();
}

void ChooseScene::initBitMaps()
{
    BaseScene::initBitMaps();
    const float w = m_winSize.width;
    const float h = m_winSize.height;

    const engine::Rect titleCell = cellOf(catalogue::kScreenTitles, 0);
    auto* title = engine::Sprite::create(catalogue::kScreenTitles.file, titleCell);
    title->setPosition(w / 2, h - 0.6f * titleCell.size.height);
    addChild(title, 20, 2);

    auto* plate = engine::Sprite::create("levelchoice_ui02.png");
    plate->setPosition(w / 2, 0.8f * h);
    addChild(plate, 30, 1);

    auto* cardsBack = engine::Sprite::create("levelchoice_ui06.png");
    cardsBack->setPosition(w / 2, h / 2);
    addChild(cardsBack, 70, 1);

    for (int i = 0; i < kLevelCount; ++i) {
        levelNameRects[i] = cellOf(catalogue::kLevelNames, std::size_t(i));
        auto* card = engine::Sprite::create(kCardPicture, cellOf(catalogue::kLevelCards, std::size_t(i)));
        card->setPosition(0.85f * w, h / 2);
        card->setScale(0.5f);
        addChild(card, 80, 1);
        levelCards[i] = card;
    }

    levelName = engine::Sprite::create(kNamePicture, levelNameRects[0]);
    levelName->setPosition(plate->getPosition());
    addChild(levelName, 50, 1);

    // The cards were all built at the right-hand place, so only card 0 has to move for the opening
    // layout. Nothing lies to the left of it yet, and card 1 just needs to come in front of the
    // others.
    currentIndex = 0;
    touchBeganX = 0;
    levelCards[0]->setPosition(w / 2, h / 2);
    levelCards[0]->setScale(1.5f);
    reorderChild(levelCards[0], 100);
    reorderChild(levelCards[1], 90);

    isCardTouched = false;
}

bool ChooseScene::onTouchBegan(engine::Touch& touch)
{
    const engine::Vec2 point = convertTouchToNodeSpace(touch);
    touchBeganX = static_cast<int>(point.x);
    isCardTouched = ContintePoint(point, levelCards[currentIndex]);
    return true;
}

void ChooseScene::onTouchEnded(engine::Touch& touch)
{
    const engine::Vec2 point = convertTouchToNodeSpace(touch);
    // The start was cut to a whole number, so the distance can come out up to a point too large to
    // the right: from 100.7 to 150.5 counts as 50.5 and is a swipe. A finger moving right brings
    // in the previous card.
    const float dx = point.x - static_cast<float>(touchBeganX);

    if (dx > kSwipeThreshold)
        moveCarousel(-1);
    else if (dx < -kSwipeThreshold)
        moveCarousel(1);
    else if (isCardTouched && ContintePoint(point, levelCards[currentIndex]))
        chooseLevel();
    isCardTouched = false;
}

void ChooseScene::onMenuCommand(MenuCommand command)
{
    switch (command) {
    case MenuCommand::Left: moveCarousel(-1); break;
    case MenuCommand::Right: moveCarousel(1); break;
    case MenuCommand::Press: chooseLevel(); break;
    default: BaseScene::onMenuCommand(command); break;
    }
}

void ChooseScene::moveCarousel(int step)
{
    const int next = currentIndex + step;
    if (next < 0 || next >= kLevelCount)
        return;
    currentIndex = next;
    setCurrentPosition();
}

void ChooseScene::setCurrentPosition()
{
    const float w = m_winSize.width;
    const float h = m_winSize.height;
    levelName->setTextureRect(levelNameRects[currentIndex]);

    for (int i = 0; i < kLevelCount; ++i) {
        const CardPlace place = placeOf(i, currentIndex);
        engine::Sprite* card = levelCards[i];
        // The drawing order changes at once, while place and size take kCarouselSeconds together,
        // so the new middle card is in front from the start of its move.
        reorderChild(card, place.z);
        card->runAction(engine::MoveTo::create(kCarouselSeconds, engine::Vec2(place.x * w, h / 2)));
        card->runAction(engine::ScaleTo::create(kCarouselSeconds, place.scale));
    }
}

void ChooseScene::chooseLevel()
{
    // CurrentLevel counts from 1 and currentIndex from 0, so card 0 is level 1. This screen
    // removes itself only in the callback passed to handOver.
    CurrentLevel = currentIndex + 1;
    stopInput();
    handOver(this, engine::make<LoadingScene>(), Towards::Left, [this] { removeSelf(); });
}

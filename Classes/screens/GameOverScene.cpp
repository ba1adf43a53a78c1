/*
 * Builds the whole results overlay in its constructor, then waits for a button or key to pick one
 * of three ways out. Both clickedCall and onMenuCommand act only while CurrentTag is kTagResults,
 * so passing the input elsewhere silences the overlay without removing it. Continuing and leaving
 * bring the next screen in beside the battle layer and end in callBack, which removes the battle
 * and this overlay with it. The upgrade screen instead opens on the battle layer, and the overlay
 * stays underneath.
 */
#include "screens/GameOverScene.hpp"

#include "app/Catalogue.hpp"
#include "app/Globals.hpp"
#include "app/SavedValues.hpp"
#include "battle/GameScene.hpp"
#include "screens/ChangeScene.hpp"
#include "screens/LoadingScene.hpp"
#include "screens/MainScene.hpp"
#include "screens/ScreenSlide.hpp"
#include "screens/TagGatedMenu.hpp"

#include "engine/AudioEngine.hpp"
#include "engine/Director.hpp"
#include "engine/Menu.hpp"
#include "engine/Sprite.hpp"
#include "engine/Texture.hpp"

#include <algorithm>
#include <utility>

const std::int32_t GameOverScene::fullStarScores[kLevelCount] = {320000, 350000, 350000, 360000, 360000, 370000};

namespace {

constexpr const char* kDigitPicture = catalogue::kResultDigits.file;
// From this level on, continuing replays the level just won.
constexpr std::int32_t kFirstReplayedLevel = 3;

engine::Sprite* placed(engine::Sprite* sprite, float x, float y)
{
    sprite->setPosition(x, y);
    return sprite;
}

// The same picture serves both states, so a pressed button looks no different. It still takes two
// sprites, since a node can have only one parent.
engine::MenuItemSprite* button(const char* picture, int tag, engine::MenuCallback callback)
{
    auto* item = engine::MenuItemSprite::create(engine::Sprite::create(picture), engine::Sprite::create(picture),
                                                std::move(callback));
    item->setTag(tag);
    return item;
}

} // namespace

GameOverScene::GameOverScene(GameScene* battle, int score) : battleLayer(battle)
{
    const float w = m_winSize.width;
    const float h = m_winSize.height;
    // Index into fullStarScores and maxScores; CurrentLevel has to lie between 1 and kLevelCount
    // here.
    const int level = CurrentLevel - 1;

    addChild(engine::LayerColor::create(engine::Color4B{0, 0, 0, 100}), 0);
    auto* panel = placed(engine::Sprite::create("win_lost_ui01.png"), w / 2, h / 2);
    panel->setOpacity(130);
    addChild(panel, 0);
    // The figures stand on opaque bands, so that nothing of the battle
    // under the half-transparent panel shows through them.
    for (const float y : {0.55f * h, 0.43f * h})
        addChild(placed(engine::Sprite::create(catalogue::kFigureBacking.file), w / 2, y), 0);

    engine::TextureCache& textures = engine::Director::instance().textureCache();
    engine::Texture2D* titles = textures.addImage(catalogue::kResultTitles.file);
    m_digitTexture = textures.addImage(kDigitPicture);
    for (int d = 0; d < 10; ++d)
        m_digitCells[d] = cellOf(catalogue::kResultDigits, std::size_t(d));

    // The results cue plays whatever the sound switch says.
    engine::Director::instance().audio().playEffect("music/gamewin.ogg");

    // The stars are worked out from the full score, before it is cut to kLargestFigure for display
    // and storage.
    const int stars = starCount(score, fullStarScores[level]);
    const float starX[] = {0.35f * w, w / 2, 0.65f * w};
    for (int i = 0; i < 3; ++i) {
        const engine::Rect cell = cellOf(catalogue::kStars, i < stars ? 1 : 0);
        addChild(placed(engine::Sprite::create(catalogue::kStars.file, cell), starX[i], 0.65f * h), 0);
    }

    auto* title = engine::Sprite::createWithTexture(titles, cellOf(catalogue::kResultTitles, 1));
    // This test has to match the one in continueRun, so that the picture agrees with what the
    // button does.
    const char* continuePicture = CurrentLevel < kFirstReplayedLevel ? "win_lost_ui04.png" : "win_lost_ui05.png";

    addChild(placed(engine::Sprite::create("win_lost_ui08.png"), 0.35f * w, 0.55f * h), 20);
    addChild(placed(engine::Sprite::create("win_lost_ui07.png"), 0.35f * w, 0.43f * h), 20);

    score = std::min(score, kLargestFigure);
    // The gold itself is lowered, not only its figure; the store learns it
    // with the next background save.
    current_Gold = std::min(current_Gold, kLargestFigure);
    addFigure(0.43f * h, current_Gold);
    addFigure(0.55f * h, score);

    // The score is already capped, so no best above kLargestFigure is stored here. An equal score
    // is not a new best and shows no badge. The slot is set before saveNow gets its address, so
    // the new value is what gets saved.
    if (maxScores[level] < score) {
        maxScores[level] = score;
        saveNow({&maxScores[level]});
        addChild(placed(engine::Sprite::create("win_lost_ui10.png"), 0.7f * w, 0.5f * h), 0);
    }

    title->setPosition(w / 2, 0.85f * h);
    addChild(title, 10);

    const auto onPress = [this](engine::Ref* sender) { clickedCall(sender); };
    engine::MenuItemSprite* next = button(continuePicture, kTagContinue, onPress);
    const engine::Size nextSize = next->getContentSize();
    next->setPosition(w - nextSize.width / 2, 0.8f * nextSize.height);
    engine::MenuItemSprite* upgrade = button("win_lost_ui03.png", kTagUpgrade, onPress);
    const engine::Size upgradeSize = upgrade->getContentSize();
    upgrade->setPosition(w / 2 + 0.75f * upgradeSize.width, h / 4 + 0.45f * upgradeSize.height);
    auto* menu = TagGatedMenu::create(kTagResults);
    menu->addChild(next);
    menu->addChild(upgrade);
    menu->setPosition(0, 0);
    addChild(menu, 0);

    auto* frame = FocusFrame::create();
    addChild(frame, 30);
    // The 1 is a position in this list and means next; reordering the list changes which button is
    // chosen at first.
    m_focus = MenuFocus(framedChoices(frame, {upgrade, next}), 1);
    setKeyboardEnabled(true);

    inputToResults();
}

// The comparisons are strict. With a line of 320000, a score of 320001 earns three stars, exactly
// 320000 earns two, 200000 earns one because it is above 192000, and 192000 or less earns none.
int GameOverScene::starCount(std::int32_t score, std::int32_t line)
{
    if (score > line)
        return 3;
    if (score > 0.8 * line)
        return 2;
    if (score > 0.6 * line)
        return 1;
    return 0;
}

// The slots run rightwards from the middle of the screen, 20 points apart, so the fourth stands at
// 60. Each starts as a zero, and showFigure then sets the row to the value. The layer keeps the
// sprites; the array only lasts for this call.
void GameOverScene::addFigure(float y, std::int32_t value)
{
    engine::Sprite* row[kFigureSlots] = {};
    for (int i = 0; i < kFigureSlots; ++i) {
        row[i] = placed(engine::Sprite::createWithTexture(m_digitTexture, m_digitCells[0]),
                        m_winSize.width / 2 + 20.0f * i, y);
        addChild(row[i], 0);
    }
    showFigure(row, m_digitCells, value);
}

void GameOverScene::clickedCall(engine::Ref* sender)
{
    if (CurrentTag != kTagResults)
        return;
    const int tag = static_cast<engine::Node*>(sender)->getTag();
    if (tag == kTagContinue)
        continueRun();
    else if (tag == kTagUpgrade)
        openUpgrade();
}

void GameOverScene::onMenuCommand(MenuCommand command)
{
    if (CurrentTag != kTagResults)
        return;
    if (command == MenuCommand::Back)
        leaveForMainMenu();
    else
        m_focus.answer(command);
}

// The menu goes into the battle layer's parent, not into the battle layer, so it stays when
// callBack removes the battle.
void GameOverScene::leaveForMainMenu()
{
    // The overlay goes with the battle layer when the menu is in.
    MainScene::slideInOverBattle(battleLayer->getParent(), [this] { callBack(); });
    inputToNobody();
}

void GameOverScene::continueRun()
{
    // Levels 1 and 2 move on to 2 and 3; from level 3 on the number stays as it is.
    if (CurrentLevel < kFirstReplayedLevel)
        ++CurrentLevel;
    // The overlay goes with the battle layer, so the loading screen's slide
    // is the one that ends the battle.
    LoadingScene::slideIn(battleLayer->getParent(), [this] { callBack(); });
    slideAway(battleLayer, Towards::Left);
    inputToNobody();
}

void GameOverScene::openUpgrade()
{
    // The screen's z of 500 puts it above this overlay at 150. It is the stand-alone form, which
    // does not resume the battle when it closes.
    ChangeScene::slideOver(battleLayer, engine::make<ChangeScene>());
    inputToUpgradeOverResults();
}

void GameOverScene::callBack()
{
    // This overlay is a child of the battle layer and can be destroyed by this call, so no member
    // may be used after it.
    battleLayer->removeSelf();
}

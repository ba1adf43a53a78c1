/*
 * Runs the upgrade screen, where gold buys attribute levels, packs add gold and a plane previews
 * the result. Touches and menu commands end in the same functions; the keys pass the position of
 * the sprite a finger would hit. buttomContin chooses a row and updates the preview,
 * updateContinte buys, and addPackGold pays out a pack. While the notice about too little gold is
 * up, isPopupShown keeps other input from reaching them. Leaving takes the base screen's way out
 * or slides back to the battle, depending on CurrentLevel.
 */
#include "screens/ChangeScene.hpp"

#include "app/Catalogue.hpp"
#include "app/Globals.hpp"
#include "app/SavedValues.hpp"
#include "battle/GameScene.hpp"
#include "battle/PlayerPlane.hpp"
#include "data/APPData.hpp"
#include "screens/ScreenSlide.hpp"

#include "engine/Actions.hpp"
#include "engine/Animation.hpp"
#include "engine/Director.hpp"
#include "engine/Label.hpp"
#include "engine/Layer.hpp"
#include "engine/Sprite.hpp"
#include "engine/SpriteBatchNode.hpp"
#include "engine/SpriteFrame.hpp"
#include "engine/Texture.hpp"
#include "engine/TouchDispatcher.hpp"

#include <string>
#include <vector>

// One row per attribute, indexed by the level owned now: in the first row, going from level 2 to 3
// costs 1000. The zeros only fill the row. nextCost reads a column below maxLevels, so a highest
// level above 6 would run past the row.
const std::int32_t ChangeScene::upgradeCosts[kAttributes][6] = {
    {200, 500, 1000, 1500, 0, 0}, {500, 1000, 1500, 0, 0, 0}, {600, 800, 1000, 0, 0, 0},
    {300, 500, 1000, 0, 0, 0},    {400, 800, 1200, 0, 0, 0},
};
// The index of a pack is the same here, in goldPacks and in the position tables of buildGoldPacks.
const std::int32_t ChangeScene::packGold[kPacks] = {200, 1000, 3000};

namespace {

// These select a row of digitRects. The texture passed along with a set must be the one its cells
// were cut for: goldDigitTexture for large digits, levelDigitTexture for small ones.
constexpr int kLargeDigits = 0;
constexpr int kSmallDigits = 1;
constexpr int kSeparatorCell = int(catalogue::kDigitSlashCell);
// No second figure beside a number.
constexpr std::int32_t kNoSecond = -1;
constexpr float kCoinSize = float(catalogue::kCoins.cell(0).w);

const engine::Rect kButtonNormal = cellOf(catalogue::kUpgradeButtons, 0);
const engine::Rect kButtonHighest = cellOf(catalogue::kUpgradeButtons, 1);

// The notice's text in the system font the help pages use ("Heiti").
constexpr const char* kNoticeFont = "\xE9\xBB\x91\xE4\xBD\x93";
constexpr float kNoticeTextSize = 20;
constexpr std::size_t kNoticeLine = 9;
// For a story file whose first block ends before the notice's line.
constexpr const char* kNoticeFallback = "Too little gold.";

engine::Director& director()
{
    return engine::Director::instance();
}

// Rows go down the screen from 0.82 of its height in steps of 0.09, so row 4 lies at 0.46. The
// plates and the highlight share this function and so stay aligned.
float rowY(int i)
{
    return m_winSize.height * (0.82f - 0.09f * float(i));
}

// The decimal digits of value, most significant first; 0 (and anything
// below it, which only a damaged save could give) is the one digit 0.
std::vector<std::int32_t> decimalDigits(std::int32_t value)
{
    std::vector<std::int32_t> digits;
    // The lowest digit comes off first and each next one goes in front of it: 1500 yields 0, 0, 5,
    // 1 and ends as {1, 5, 0, 0}.
    for (; value > 0; value /= 10)
        digits.insert(digits.begin(), value % 10);
    if (digits.empty())
        digits.push_back(0);
    return digits;
}

// Hands the sprite back so that creating, placing and adding fit in one expression.
engine::Sprite* place(engine::Sprite* sprite, float x, float y)
{
    sprite->setPosition(x, y);
    return sprite;
}

} // namespace

ChangeScene::ChangeScene()
{
    initBitMaps();
}

// With resumesBattle set, battle must not be null and must outlive this screen, since removeSelf
// calls into it.
ChangeScene::ChangeScene(GameScene* battle, bool resumesBattle) : resumeBattle(resumesBattle), battleLayer(battle)
{
    initBitMaps();
}

void ChangeScene::slideOver(engine::Node* parent, ChangeScene* screen)
{
    slideIn(parent, screen, Towards::Right, {.z = kOverBattleZ, .tag = 0});
}

void ChangeScene::initBitMaps()
{
    const float w = m_winSize.width;
    const float h = m_winSize.height;
    pressedPack = -1;
    BaseScene::initBitMaps();
    engine::TouchDispatcher& touches = director().touchDispatcher();
    // Removed before it is added, so the screen is registered once and with this priority,
    // whatever was registered before.
    touches.removeDelegate(this);
    touches.addTargetedDelegate(this, kTouchPriority, true);

    const engine::Rect title = cellOf(catalogue::kScreenTitles, 1);
    addChild(place(engine::Sprite::create(catalogue::kScreenTitles.file, title), w / 2, h - 0.6f * title.size.height),
             20, 2);

    engine::TextureCache& textures = director().textureCache();
    levelDigitTexture = textures.addImage(catalogue::kLevelDigits.file);
    goldDigitTexture = textures.addImage(catalogue::kGoldDigits.file);
    // The cell index equals the digit, and the separator's cell closes the set. This table must be
    // filled before buildRows and the figures below, which draw from it.
    for (int d = 0; d <= kSeparatorCell; ++d) {
        digitRects[kLargeDigits][d] = cellOf(catalogue::kGoldDigits, std::size_t(d));
        digitRects[kSmallDigits][d] = cellOf(catalogue::kLevelDigits, std::size_t(d));
    }

    buildRows();
    buildGoldPacks();

    goldFigure = getSprite(current_Gold, goldDigitTexture, kLargeDigits, kNoSecond);
    addFigure(goldFigure, 1.6f * kCoinSize, 0.38f * h, 25);
    addChild(place(engine::Sprite::create("update_ui07.png"), 0.7f * w, 0.38f * h), 30);
    // The cost and the highlight both start on row 0, so they agree before any input arrives.
    costFigure = getSprite(nextCost(0), levelDigitTexture, kSmallDigits, kNoSecond);
    addFigure(costFigure, 0.8f * w, 0.38f * h, 35);
    rowHighlight = engine::Sprite::create("update_ui10.png");
    addChild(rowHighlight, 30);
    moveHighlightTo(0);

    packHighlight = engine::Sprite::create("update_ui15.png");
    packHighlight->setVisible(false);
    addChild(packHighlight, 0);

    buildNotice();

    previewPlane = engine::make<PlayerPlane>(this, false);
    previewPlane->setPosition(w / 2, h / 4);
    addChild(previewPlane, 100, 1);

    // Comes last because its callbacks use the plates, packs, highlights, cost figure and preview
    // plane made above.
    buildFocus();
}

void ChangeScene::buildRows()
{
    const float w = m_winSize.width;
    auto* plates = engine::SpriteBatchNode::create("update_ui02.png");
    auto* names = engine::SpriteBatchNode::create(catalogue::kAttributeNames.file);
    auto* icons = engine::SpriteBatchNode::create(catalogue::kAttributeIcons.file);
    auto* buttons = engine::SpriteBatchNode::create(catalogue::kUpgradeButtons.file);
    addChild(plates, 10, 1);
    addChild(names, 15, 1);
    addChild(icons, 20, 1);
    addChild(buttons, 25, 1);

    for (int i = 0; i < kAttributes; ++i) {
        const float y = rowY(i);
        // The sprites take the texture of their batch, since a batch node draws all its children
        // from one texture.
        rowPlates[i] = place(engine::Sprite::createWithTexture(plates->getTexture()), w / 2, y);
        plates->addChild(rowPlates[i]);
        const engine::Rect name = cellOf(catalogue::kAttributeNames, std::size_t(i));
        const engine::Rect icon = cellOf(catalogue::kAttributeIcons, std::size_t(i));
        names->addChild(place(engine::Sprite::createWithTexture(names->getTexture(), name), 0.4f * w, y));
        icons->addChild(place(engine::Sprite::createWithTexture(icons->getTexture(), icon), 0.13f * w, y));
        // At or above the highest level, so that a saved level beyond the table also gets the
        // button for a finished row.
        const bool highest = current_levels[i] >= maxLevels[i];
        upgradeButtons[i] =
            place(engine::Sprite::createWithTexture(buttons->getTexture(), highest ? kButtonHighest : kButtonNormal),
                  0.85f * w, y);
        buttons->addChild(upgradeButtons[i]);

        // The owned level is passed as the second figure and appears left of the separator: level
        // 2 of 4 reads 2, separator, 4.
        levelFigures[i] = getSprite(maxLevels[i], levelDigitTexture, kSmallDigits, current_levels[i]);
        addFigure(levelFigures[i], 0.64f * w, y, 100);
    }
}

void ChangeScene::buildGoldPacks()
{
    const float w = m_winSize.width;
    const float h = m_winSize.height;
    auto* packs = engine::SpriteBatchNode::create("update_ui06.png");
    addChild(packs, 10, 1);
    const float packX[kPacks] = {0.25f * w, 0.5f * w, 0.75f * w};
    // Heights in the pack area are measured in heights of the pack picture, so coins and amounts
    // keep their place on it whatever the screen's height.
    const float p = packs->getTexture()->getContentSize().height;
    for (int k = 0; k < kPacks; ++k) {
        goldPacks[k] = place(engine::Sprite::createWithTexture(packs->getTexture()), packX[k], 0.65f * p);
        packs->addChild(goldPacks[k]);
    }

    // One animation serves all the coins, each running an action of its own. The fourth coin
    // stands beside the player's gold figure, not on a pack.
    engine::Animation* coins = goldAnimation();
    const engine::Vec2 coinAt[] = {
        {packX[0], 0.85f * p}, {packX[1], 0.85f * p}, {packX[2], 0.85f * p}, {1.2f * kCoinSize, 0.38f * h}};
    for (const engine::Vec2& at : coinAt) {
        auto* coin = engine::Sprite::createWithSpriteFrame(coins->getFrames().front());
        coin->setPosition(at);
        addChild(coin, 20, 1);
        coin->runAction(engine::RepeatForever::create(engine::Animate::create(coins)));
    }

    const float amountX[kPacks] = {0.16f * w, 0.39f * w, 0.64f * w};
    // No pointers are kept, because the amounts printed on the packs do not change.
    for (int k = 0; k < kPacks; ++k)
        addFigure(getSprite(packGold[k], goldDigitTexture, kLargeDigits, kNoSecond), amountX[k], 0.6f * p, 30);
}

void ChangeScene::buildNotice()
{
    const float w = m_winSize.width;
    const float h = m_winSize.height;
    // Built once and hidden; later it is only shown and hidden again. Its z of 200 puts it above
    // the preview plane at 100.
    noGoldPopup = engine::Layer::create();
    noGoldPopup->setVisible(false);
    addChild(noGoldPopup, 200, 0);

    auto* panel = place(engine::Sprite::create("update_ui11.png"), w / 2, 0.6f * h);
    noGoldPopup->addChild(panel);
    const engine::Vec2 panelAt = panel->getPosition();
    const engine::Size panelSize = panel->getContentSize();

    // The plate is the button: its hit area is the whole plate, in the
    // notice's space like every other hit test of the screen.
    const engine::Rect plate = cellOf(catalogue::kNoticeButtons, 1);
    popupButton =
        place(engine::Sprite::create(catalogue::kNoticeButtons.file, plate), w / 2, panelAt.y - panelSize.height / 2);
    const engine::Size plateSize = popupButton->getContentSize();
    const engine::Rect caption = cellOf(catalogue::kNoticeCaptions, 1);
    // The caption is a child of the plate, so its place is given in the plate's own space, from
    // the plate's corner.
    popupButton->addChild(place(engine::Sprite::create(catalogue::kNoticeCaptions.file, caption), plateSize.width / 2,
                                plateSize.height / 2));
    noGoldPopup->addChild(popupButton);

    // The index counts from 0, so this is the tenth line of the block.
    const std::string text = APPData::shareAppData()->interfaceLine(kNoticeLine).value_or(kNoticeFallback);
    auto* label = engine::LabelTTF::create(text, kNoticeFont, kNoticeTextSize, engine::Size(0.7f * w, 50),
                                           engine::TextAlignment::Center);
    label->setPosition(w / 2, 0.7f * h);
    noGoldPopup->addChild(label);

    popupClose = place(engine::Sprite::create("update_ui12.png"), panelAt.x + 0.4f * panelSize.width,
                       panelAt.y + 0.37f * panelSize.height);
    noGoldPopup->addChild(popupClose);
    // This flag, not the layer's visibility, is what the input handlers test, so the two must be
    // changed together.
    isPopupShown = false;
}

void ChangeScene::addFigure(engine::SpriteBatchNode* figure, float x, float y, int z)
{
    figure->setPosition(x, y);
    addChild(figure, z, 1);
}

engine::SpriteBatchNode* ChangeScene::getSprite(std::int32_t value, engine::Texture2D* texture, int set,
                                                std::int32_t second)
{
    auto* batch = engine::SpriteBatchNode::createWithTexture(texture);
    getNumSprite(value, batch, texture, set, second);
    return batch;
}

void ChangeScene::getNumSprite(std::int32_t value, engine::SpriteBatchNode* batch, engine::Texture2D* texture, int set,
                               std::int32_t second)
{
    // Clearing first lets the same batch be redrawn in place with a number of another length.
    batch->removeAllChildren(true);
    const engine::Rect* cells = digitRects[set];
    const float c = cells[0].size.width;
    const auto digit = [&](int cell, float x) {
        batch->addChild(place(engine::Sprite::createWithTexture(texture, cells[cell]), x, 0));
    };

    // The batch's origin is the fixed point: value runs to the right from one cell width c, so 200
    // puts its digits at c, 2c and 3c.
    const std::vector<std::int32_t> digits = decimalDigits(value);
    for (std::size_t i = 0; i < digits.size(); ++i)
        digit(digits[i], c * float(i + 1));
    // Zero is a real second figure and is drawn; only a negative one leaves out the separator and
    // the left side.
    if (second < 0)
        return;
    digit(kSeparatorCell, 0);
    const std::vector<std::int32_t> left = decimalDigits(second);
    // The left number is laid outward from its last digit, so that it ends next to the separator:
    // 12 puts the 2 at -c and the 1 at -2c.
    for (std::size_t i = 0; i < left.size(); ++i)
        digit(left[left.size() - 1 - i], -c * float(i + 1));
}

std::int32_t ChangeScene::nextCost(int i) const
{
    // A damaged save may hold any level; only the table's own levels cost.
    const std::int32_t level = current_levels[i];
    // 0 stands for nothing to buy. For the first row, level 0 gives 200 and the highest level
    // gives 0.
    return level >= 0 && level < maxLevels[i] ? upgradeCosts[i][level] : 0;
}

void ChangeScene::showCost(std::int32_t cost)
{
    getNumSprite(cost, costFigure, levelDigitTexture, kSmallDigits, kNoSecond);
}

void ChangeScene::moveHighlightTo(int row)
{
    rowHighlight->setPosition(m_winSize.width / 2, rowY(row));
}

// Works on every row at each call: the row under the point previews one level more than owned,
// capped at the highest, and the others go back to their owned level. A point off all rows thus
// resets the preview but leaves the highlight and the cost as they are.
void ChangeScene::buttomContin(engine::Point point)
{
    for (int i = 0; i < kAttributes; ++i) {
        std::int32_t level = current_levels[i];
        if (ContintePoint(point, rowPlates[i])) {
            // The keys go on from the row a touch chose.
            m_focus.choose(std::size_t(i));
            moveHighlightTo(i);
            showCost(nextCost(i));
            if (level < maxLevels[i])
                ++level;
        }
        previewPlane->previewLevel(i, level);
    }
}

void ChangeScene::updateContinte(engine::Point point)
{
    int i = 0;
    while (i < kAttributes && !ContintePoint(point, upgradeButtons[i]))
        ++i;
    // The first test guards the second, since i equal to kAttributes would be past the end of both
    // arrays.
    if (i == kAttributes || current_levels[i] >= maxLevels[i])
        return;
    // Read before the level rises, because nextCost goes by the level owned at the time of the
    // call.
    const std::int32_t cost = nextCost(i);
    // Gold equal to the cost is enough: with 500 gold a step of 500 goes through and leaves 0. A
    // refused purchase changes neither gold nor level.
    if (cost > current_Gold) {
        noGoldPopup->setVisible(true);
        isPopupShown = true;
        return;
    }

    current_Gold -= cost;
    ++current_levels[i];
    getNumSprite(maxLevels[i], levelFigures[i], levelDigitTexture, kSmallDigits, current_levels[i]);
    getNumSprite(current_Gold, goldFigure, goldDigitTexture, kLargeDigits, kNoSecond);
    moveHighlightTo(i);
    // Below the highest level the preview moves on to the next step. At the highest it needs no
    // call, because buttomContin has already shown that level before the purchase.
    if (current_levels[i] >= maxLevels[i]) {
        upgradeButtons[i]->setTextureRect(kButtonHighest);
        showCost(0);
    } else {
        showCost(nextCost(i));
        previewPlane->previewLevel(i, current_levels[i] + 1);
    }
    // Gold and level are passed in one call, as they belong to one purchase and a save with only
    // one of them would not add up.
    saveNow({&current_Gold, &current_levels[i]});
}

int ChangeScene::pressPackAt(engine::Point point)
{
    // A miss returns -1 and leaves the highlight untouched, so hiding it is the caller's task.
    for (int k = 0; k < kPacks; ++k) {
        if (ContintePoint(point, goldPacks[k])) {
            // The position can be taken over unchanged because the batch holding the packs is not
            // moved from the screen's origin.
            packHighlight->setPosition(goldPacks[k]->getPosition());
            packHighlight->setVisible(true);
            return k;
        }
    }
    return -1;
}

bool ChangeScene::onTouchBegan(engine::Touch& touch)
{
    // The touch is accepted even under the notice, because its release is what closes the notice.
    if (isPopupShown)
        return true;
    const engine::Point point = convertTouchToNodeSpace(touch);
    buttomContin(point);
    pressedPack = pressPackAt(point);
    return true;
}

void ChangeScene::onTouchMoved(engine::Touch& touch)
{
    if (isPopupShown)
        return;
    const engine::Point point = convertTouchToNodeSpace(touch);
    // Only a touch that is on a pack may move to another; one that began
    // or strayed off the packs stays off them.
    if (packHighlight->isVisible()) {
        // Hidden before the new test, so that sliding off every pack leaves no highlight and sets
        // pressedPack to -1.
        packHighlight->setVisible(false);
        pressedPack = pressPackAt(point);
    }
    buttomContin(point);
}

void ChangeScene::onTouchEnded(engine::Touch& touch)
{
    const engine::Point point = convertTouchToNodeSpace(touch);
    if (isPopupShown) {
        // The return below holds for hits and misses alike, so a touch that closes the notice
        // cannot also buy something underneath.
        if (ContintePoint(point, popupClose) || ContintePoint(point, popupButton)) {
            noGoldPopup->setVisible(false);
            isPopupShown = false;
        }
        return;
    }
    packHighlight->setVisible(false);
    // Choosing comes before buying: it sets the row's preview to the next level, which
    // updateContinte counts on.
    buttomContin(point);
    updateContinte(point);
    // The -1 test must come first, as it guards the index. A finger lifted outside the pressed
    // pack adds no gold.
    if (pressedPack != -1 && ContintePoint(point, goldPacks[pressedPack]))
        addPackGold(pressedPack);
    pressedPack = -1;
}

void ChangeScene::addPackGold(int pack)
{
    addGold(packGold[pack]);
    // Redrawn after addGold, so that the figure shows the new amount.
    getNumSprite(current_Gold, goldFigure, goldDigitTexture, kLargeDigits, kNoSecond);
}

void ChangeScene::buildFocus()
{
    std::vector<MenuFocus::Choice> choices;
    // Rows are added first, so a row's index in the list equals its attribute index. buttomContin
    // relies on this when it passes i to m_focus.choose.
    for (int i = 0; i < kAttributes; ++i)
        choices.push_back({[this, i] {
                               // A pack chosen before may still be highlighted, and a row's own
                               // selection does not clear that.
                               packHighlight->setVisible(false);
                               buttomContin(rowPlates[i]->getPosition());
                           },
                           [this, i] { updateContinte(upgradeButtons[i]->getPosition()); }});
    for (int k = 0; k < kPacks; ++k)
        choices.push_back({[this, k] {
                               // Off the rows: the preview shows the levels owned.
                               buttomContin(goldPacks[k]->getPosition());
                               pressPackAt(goldPacks[k]->getPosition());
                           },
                           [this, k] { addPackGold(k); }});
    m_focus = MenuFocus(std::move(choices), 0, true);
}

void ChangeScene::onMenuCommand(MenuCommand command)
{
    // Commands other than Press and Back are dropped while the notice is up, so the choice cannot
    // move behind it.
    if (isPopupShown) {
        // As the notice's button does.
        if (command == MenuCommand::Press || command == MenuCommand::Back) {
            noGoldPopup->setVisible(false);
            isPopupShown = false;
        }
        return;
    }
    // The focus is asked first, and only what it does not answer goes to the base screen.
    if (!m_focus.answer(command))
        BaseScene::onMenuCommand(command);
}

void ChangeScene::exitToMain()
{
    // The main menu clears CurrentLevel, so 0 means it opened this screen.
    if (CurrentLevel == 0) {
        BaseScene::exitToMain();
        return;
    }
    // Input is dealt with before the slide starts. The screen itself goes only in the slide's
    // callback, since it has to stay on the stage while it moves.
    inputBackFromUpgrade();
    stopInput();
    slideAway(this, Towards::Left, [this] { removeSelf(); });
}

void ChangeScene::removeSelf()
{
    // Taking the screen off the stage may free it; what the resume needs
    // is kept in hand.
    engine::RefPtr<ChangeScene> keep(this);
    BaseScene::removeSelf();
    // Tested after the screen has been taken off, so the battle resumes without it on top. When
    // resumeBattle is false, battleLayer is not touched here.
    if (resumeBattle) {
        battleLayer->onEnter();
        inputBackToBattle();
    }
}

// The upgrade screen: gold buys levels of the plane's five improvable
// attributes, with a live preview of the plane at the selected level and
// three gold packs. Opened from the main menu, and over a battle from the
// battle's own button, the pause overlay and the results overlay. The keys
// and the pad choose a row (as a touch on it does) or a pack; pressing buys
// the row's next level or takes the pack's gold.
#pragma once

#include "app/BaseScene.hpp"
#include "app/UpgradeAttributes.hpp"
#include "screens/MenuFocus.hpp"

#include "engine/Geometry.hpp"

#include <cstdint>

namespace engine {
class Layer;
class Node;
class Sprite;
class SpriteBatchNode;
class Texture2D;
} // namespace engine

class GameScene;
class PlayerPlane;

class ChangeScene : public BaseScene {
public:
    static constexpr int kAttributes = kUpgradeCount;
    static constexpr int kPacks = 3;
    // Drawing order of the screen when it lies over a battle.
    static constexpr int kOverBattleZ = 500;
    // Ahead of the battle layer, which registered before this screen at the
    // same priority 0 and claims every touch, even while paused.
    static constexpr int kTouchPriority = -1;

    static constexpr const std::int32_t (&maxLevels)[kAttributes] = kHighestUpgradeLevels;
    // upgradeCosts[i][L]: the gold that raises attribute i from L to L + 1.
    static const std::int32_t upgradeCosts[kAttributes][6];
    // What each gold pack adds.
    static const std::int32_t packGold[kPacks];

    // The stand-alone form: the main menu, the pause overlay and the
    // results overlay.
    ChangeScene();
    // The battle's own upgrade button: closing resumes that battle.
    ChangeScene(GameScene* battle, bool resumesBattle);
    const char* className() const override { return "ChangeScene"; }

    // The openers over a battle: the screen starts one width to the left,
    // is added to parent with z kOverBattleZ and slides in by one width.
    static void slideOver(engine::Node* parent, ChangeScene* screen);

    void initBitMaps() override;
    // From the main menu back to it; over a battle, the input goes back to
    // the pause overlay or the results overlay and the screen slides away.
    void exitToMain() override;
    // Every child, then the screen; for the battle's own button the battle
    // is resumed.
    void removeSelf() override;

    bool onTouchBegan(engine::Touch& touch) override;
    void onTouchMoved(engine::Touch& touch) override;
    void onTouchEnded(engine::Touch& touch) override;

    // A digit batch on texture showing value (see getNumSprite).
    engine::SpriteBatchNode* getSprite(std::int32_t value, engine::Texture2D* texture, int set, std::int32_t second);
    // Draws value in the batch anew, digits at x = c, 2c, ... (c the cell
    // width of the set); a second of 0 or more stands left of a separator
    // at x = 0.
    void getNumSprite(std::int32_t value, engine::SpriteBatchNode* batch, engine::Texture2D* texture, int set,
                      std::int32_t second);
    // Selects the row under point and shows its next level on the preview.
    void buttomContin(engine::Point point);
    // Buys the next level of the attribute whose button is under point.
    void updateContinte(engine::Point point);

    engine::Sprite* goldPacks[kPacks] = {};
    engine::Texture2D* levelDigitTexture = nullptr;
    engine::Texture2D* goldDigitTexture = nullptr;
    // Set 0: the large digits, cell 10 empty; set 1: the small digits, cell
    // 10 the separator.
    engine::Rect digitRects[2][11];
    engine::Sprite* upgradeButtons[kAttributes] = {};
    // Level, separator and highest level of each row.
    engine::SpriteBatchNode* levelFigures[kAttributes] = {};
    // Cost of the selected row's next level.
    engine::SpriteBatchNode* costFigure = nullptr;
    engine::SpriteBatchNode* goldFigure = nullptr;
    engine::Sprite* rowHighlight = nullptr;
    engine::Sprite* rowPlates[kAttributes] = {};
    PlayerPlane* previewPlane = nullptr;
    // The pack under the current touch, -1 for none.
    int pressedPack = -1;
    engine::Sprite* packHighlight = nullptr;
    // The notice that the gold does not cover a cost.
    engine::Layer* noGoldPopup = nullptr;
    engine::Sprite* popupClose = nullptr;
    engine::Sprite* popupButton = nullptr;
    bool isPopupShown = false;
    bool resumeBattle = false;
    // Null in the stand-alone form.
    GameScene* battleLayer = nullptr;

protected:
    void onMenuCommand(MenuCommand command) override;

private:
    void buildRows();
    // The rows, then the packs, for the keys; row 0 is chosen at first, as
    // its marker shows.
    void buildFocus();
    void addPackGold(int pack);
    void buildGoldPacks();
    void buildNotice();
    // A digit batch at (x, y) in the screen.
    void addFigure(engine::SpriteBatchNode* figure, float x, float y, int z);
    // The cost of attribute i's next level, 0 at the highest level.
    std::int32_t nextCost(int i) const;
    void showCost(std::int32_t cost);
    void moveHighlightTo(int row);
    // The pack under point, or -1; shows the pack marker on it.
    int pressPackAt(engine::Point point);

    MenuFocus m_focus;
};

// The results of a won run, laid into the battle layer: the won title, the
// star rating, the run's score and the gold owned, a badge for a new best
// score (stored at once), and the buttons that continue through the
// loading screen and that open the upgrade screen. The keys and the pad
// choose between the two, continue being chosen at first (so Return
// continues); Escape and B leave for the main menu.
#pragma once

#include "app/DigitFigures.hpp"
#include "app/Globals.hpp"
#include "screens/KeyedLayer.hpp"
#include "screens/MenuFocus.hpp"

#include "engine/Geometry.hpp"

#include <cstdint>

namespace engine {
class Texture2D;
}

class GameScene;

class GameOverScene : public KeyedLayer {
public:
    static constexpr int kTagContinue = 11;
    static constexpr int kTagUpgrade = 22;
    // Where the battle layer puts the overlay.
    static constexpr int kZOrder = 150;
    // A score above a level's line earns three stars, above 0.8 of it two,
    // above 0.6 of it one.
    static const std::int32_t fullStarScores[kLevelCount];

    // Builds the overlay for a run that scored score in CurrentLevel and
    // stores a beaten best score. The battle layer adds it to itself.
    GameOverScene(GameScene* battle, int score);
    const char* className() const override { return "GameOverScene"; }

    // Stars for score in a level whose three-star line is line.
    static int starCount(std::int32_t score, std::int32_t line);

    void clickedCall(engine::Ref* sender);
    // End of the slide to the loading screen: the battle layer goes, and
    // with it this overlay.
    void callBack();

    // Not owned; the overlay's parent.
    GameScene* battleLayer = nullptr;

protected:
    void onMenuCommand(MenuCommand command) override;

private:
    void continueRun();
    void openUpgrade();
    // The main menu slides in over the battle, which then goes.
    void leaveForMainMenu();
    // A row of kFigureSlots digit sprites at height y showing value.
    void addFigure(float y, std::int32_t value);

    engine::Texture2D* m_digitTexture = nullptr;
    engine::Rect m_digitCells[10];
    // The upgrade button above the continue button; continue first.
    MenuFocus m_focus;
};

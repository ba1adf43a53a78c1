// The level select: six level cards in a carousel, the chosen one large in
// the middle. A horizontal swipe moves the carousel by one card; a tap on
// the middle card chooses that level. The left and right keys (and the
// D-pad) move the carousel as a swipe does; Return, Space and A choose.
#pragma once

#include "app/BaseScene.hpp"
#include "app/Globals.hpp"

#include "engine/Geometry.hpp"

#include <array>

class ChooseScene : public BaseScene {
public:
    // A touch that moves further than this sideways is a swipe, not a tap.
    static constexpr float kSwipeThreshold = 50;

    ChooseScene();
    const char* className() const override { return "ChooseScene"; }

    void initBitMaps() override;
    bool onTouchBegan(engine::Touch& touch) override;
    void onTouchEnded(engine::Touch& touch) override;
    // Shows the name of the card at currentIndex and animates every card to
    // its place around it.
    void setCurrentPosition();

    int getCurrentIndex() const { return currentIndex; }
    engine::Sprite* getCard(int index) const { return levelCards[index]; }

protected:
    void onMenuCommand(MenuCommand command) override;

private:
    // A tap on the middle card.
    void chooseLevel();
    // Moves the carousel by step cards (1 to the next level); nothing
    // beyond the first or the last.
    void moveCarousel(int step);

    engine::Sprite* levelName = nullptr;
    std::array<engine::Rect, kLevelCount> levelNameRects{};
    std::array<engine::Sprite*, kLevelCount> levelCards{};
    int currentIndex = 0;
    int touchBeganX = 0;
    bool isCardTouched = false;
};

// The illustrated help: three pages side by side that a horizontal swipe
// pages through, with dots showing the page, a finger dragging the plane on
// page 1, a finger tapping the bomb button on page 2 and the items on page 3.
// The left and right keys (and the D-pad) turn the pages as a swipe does;
// Return, Space and A turn to the next one, and on the last page close.
#pragma once

#include "app/BaseScene.hpp"

#include <array>
#include <cstdint>

namespace engine {
class Sprite;
}

class HelpScene : public BaseScene {
public:
    static constexpr int kPageCount = 3;
    // A touch that moves further than this sideways turns the page.
    static constexpr float kSwipeThreshold = 20;

    HelpScene();
    ~HelpScene() override;
    const char* className() const override { return "HelpScene"; }

    bool onTouchBegan(engine::Touch& touch) override;
    void onTouchMoved(engine::Touch& touch) override;
    void onTouchEnded(engine::Touch& touch) override;
    // The page-2 demonstration, run every 0.1 s.
    void update(float dt) override;

    // The page-1 demonstration: the plane sways with the finger, then rests.
    void moveAction(float dt);
    void move_call();

    std::int32_t getTickCount() const { return tickCount; }

protected:
    void onMenuCommand(MenuCommand command) override;

private:
    // The next page for a step of 1, the previous for -1; nothing beyond
    // the first or the last.
    void turnPage(int step);
    void buildDragPage(engine::Layer* page);
    void buildBombPage(engine::Layer* page);
    void buildItemsPage(engine::Layer* page);
    void showPageDots();

    std::array<engine::Layer*, kPageCount> pages{};
    engine::Sprite* demoGroup = nullptr;
    engine::Sprite* dragFinger = nullptr;
    engine::Sprite* tapFinger = nullptr;
    engine::Sprite* tapFlash = nullptr;
    std::array<engine::Sprite*, kPageCount> pageDots{};
    float touchStartX = 0;
    std::int32_t pageIndex = 0;
    std::int32_t tickCount = 0;
    bool pageChanged = false;
};

// A collectable item: a small animated picture that drifts over the battle
// field, bounces off the screen edges and waits for the player's plane.
// Gems change colour and weapon items change kind every five seconds.
#pragma once

#include "engine/Geometry.hpp"
#include "engine/Sprite.hpp"

#include <cstdint>

class Props : public engine::Sprite {
public:
    // The kinds. A gem's kind is its colour; asked for as kGem it starts
    // green and begins its colour cycle at a random colour.
    static constexpr int kGem = 0;
    static constexpr int kRedGem = 1;
    static constexpr int kBlueGem = 2;
    static constexpr int kYellowGem = 3;
    static constexpr int kGold = 4;
    static constexpr int kMissiles = 5;
    // Looks like a repair item and does nothing.
    static constexpr int kNoUse = 6;
    static constexpr int kRepair = 7;
    static constexpr int kShield = 8;
    static constexpr int kBomb = 9;
    static constexpr int kWeaponStraight = 10;
    static constexpr int kWeaponSpread = 11;
    static constexpr int kWeaponHeavy = 12;

    // Adds itself to parent (drawing order 0) and to props and starts
    // drifting. Made with engine::make.
    Props(engine::Node* parent, engine::Vec2 position, int itemKind, int itemValue);
    const char* className() const override { return "Props"; }

    // Picture and endless animation of the current kind.
    void initProp();
    // Bounce, drift and the five-second change; nothing once collected.
    void update(float dt) override;
    // (x - w/2, y - h/2, w, h) from the position and the current content
    // size.
    engine::Rect getColiderRect() const;
    // Stops the item's timers and removes it from its parent with clean-up.
    void destory();

    // Collected: no longer moves, the collision pass removes it.
    bool isDead = false;
    // Amount carried; only gold uses it.
    std::int32_t value = 0;
    std::int32_t kind = 0;
    // [0] the starting frame; weapon items show [kind - 10].
    engine::Rect frameRects[3];
    engine::Node* parentNode = nullptr;
    // Points per frame.
    engine::Vec2 drift;
    // Content size taken at construction.
    engine::Size itemSize;
    // 1 for the weapon items.
    std::int32_t isWeaponItem = 0;
    // Changes every five seconds (gems and weapon items).
    bool isCycling = false;
    std::int32_t cycleCounter = 0;
    // Millisecond clock reading of the last change.
    std::int32_t lastChangeTime = 0;
};

// The card of the keys and the pad's buttons, laid over whatever screen is
// up by F1 or the pad's Y, the same on every screen. F1, Y, Escape, B or a
// touch takes it away; while it is up, no key, button or touch reaches the
// screens under it.
#pragma once

#include "engine/Layer.hpp"

class KeyCard : public engine::Layer {
public:
    // Above every screen and overlay of the running scene.
    static constexpr int kZOrder = 1000;
    static constexpr int kTag = 1000;

    // Lays a card over the scene that holds node, unless one is up there.
    static void show(engine::Node* node);
    // Whether a card lies over the scene that holds node.
    static bool isUpOver(engine::Node* node);

    KeyCard();
    const char* className() const override { return "KeyCard"; }

    void onKeyPressed(engine::KeyCode key) override;
    void onPadPressed(engine::PadButton button) override;
    bool onTouchBegan(engine::Touch& touch) override;
    void onTouchEnded(engine::Touch& touch) override;

private:
    // Takes the card away. It stays in the scene, hidden, until the next
    // frame, so that the screens under it also leave alone the rest of the
    // key presses of the moment that took it away.
    void hide();
};

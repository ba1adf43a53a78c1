// The common base of the full-screen layers entered from the main menu: the
// framed background with its close button, a hit test for sprites, and a
// back key that ignores bursts of presses and leads back to the main menu.
// Escape and the pad's B go back as the back key does.
#pragma once

#include "app/UtilTool.hpp"
#include "screens/KeyedLayer.hpp"

#include <cstdint>

namespace engine {
class Sprite;
}

class BaseScene : public KeyedLayer {
public:
    // A back-key press acts only after this much quiet since the previous one.
    static constexpr std::int32_t kBackKeyQuietMs = 700;
    // Tag of the menu holding the close button.
    static constexpr int kCloseMenuTag = 0;

    BaseScene() = default;
    const char* className() const override { return "BaseScene"; }

    // Builds the framed background and close button and registers the layer
    // for the back key and for touches. Subclasses call it from their own
    // constructors (a base constructor cannot reach their overrides).
    virtual void initBitMaps();
    // Slides this layer out to the right and a new main menu in after it.
    virtual void exitToMain();
    // Removes every child, then the layer itself, stopping their actions and
    // timers.
    virtual void removeSelf();

    bool onTouchBegan(engine::Touch& touch) override;
    void onTouchEnded(engine::Touch& touch) override;
    void keyBackClicked() override;

    // Whether point (in the sprite's parent's space) lies on the sprite's
    // unscaled picture rectangle centred on its position, edges included.
    // Anchor, scale, rotation and parent transforms are ignored on purpose:
    // the hit areas of the screens are the pictures' own sizes.
    bool ContintePoint(engine::Point point, engine::Sprite* sprite);
    // The close button: leaves through the layer's own exitToMain.
    void clickedClose(engine::Ref* sender);

protected:
    // Going back is the back key's press.
    void onMenuCommand(MenuCommand command) override;
    // Stops every touch, back-key press and key from reaching this layer.
    void stopInput();
};

// A layer of the game that answers the keys and the pad as menu commands
// (MenuKeys): every screen that takes input, the overlays and the battle.
// While the card of the keys is up it takes every command itself; F1 or
// the pad's Y lays it over whatever screen is up.
#pragma once

#include "screens/MenuKeys.hpp"

#include "engine/Layer.hpp"

class KeyedLayer : public engine::Layer {
public:
    void onKeyPressed(engine::KeyCode key) override;
    void onPadPressed(engine::PadButton button) override;

protected:
    // The keys and the pad come and go with the back key: a screen takes
    // them exactly while it takes the back key.
    void setKeysEnabled(bool enabled);
    // What the screen does for a command; the key card's own never come here.
    virtual void onMenuCommand(MenuCommand /*command*/) {}
    // Lays the key card over the running scene.
    virtual void openKeyCard();

private:
    void answer(MenuCommand command);
};

// The main menu: the hub leading to the level select, the upgrade screen
// and the help pages, with the two sound switches, the menu music and the
// back key that asks the host whether to quit.
#pragma once

#include "engine/Layer.hpp"

#include <cstdint>

namespace engine {
class Menu;
class Sprite;
}

class MainScene : public engine::Layer {
public:
    // Tags of the three buttons.
    static constexpr int kTagLevelSelect = 11;
    static constexpr int kTagUpgrade = 22;
    static constexpr int kTagHelp = 33;
    // A back-key press asks the exit question only after this much quiet.
    static constexpr std::int32_t kBackKeyQuietMs = 200;

    MainScene();
    ~MainScene() override;
    const char* className() const override { return "MainScene"; }

    void clickedMenu(engine::Ref* sender);
    void setAudio(engine::Ref* sender);
    void setMusic(engine::Ref* sender);
    void keyBackClicked() override;
    // Ends the slide out: the menu leaves the stage.
    void removeSelf();

private:
    engine::Sprite* background = nullptr;
    // Above 0 once a button has led away; never reset.
    int isClicked = 0;
    engine::Menu* soundMenu = nullptr;
    engine::Sprite* musicSprite = nullptr;
    engine::Sprite* audioSprite = nullptr;
};

// The main menu: the hub leading to the level select, the upgrade screen
// and the help pages, with the two sound switches, the menu music and the
// back key that asks the host whether to quit. The keys and the pad choose
// among the switches and the buttons; Escape and B are the back key.
#pragma once

#include "screens/KeyedLayer.hpp"
#include "screens/MenuFocus.hpp"

#include <cstdint>
#include <functional>

namespace engine {
class Menu;
class Sprite;
} // namespace engine

class MainScene : public KeyedLayer {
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

    // The way from a battle's overlay to the menu: the menu track starts
    // once if music is on (the new menu then finds it playing and leaves it
    // alone), and a new menu slides in from the left into scene over the
    // battle; then runs as the slide ends.
    static void slideInOverBattle(engine::Node* scene, std::function<void()> then);

protected:
    void onMenuCommand(MenuCommand command) override;

private:
    engine::Sprite* background = nullptr;
    // Above 0 once a button has led away; never reset.
    int isClicked = 0;
    engine::Menu* soundMenu = nullptr;
    engine::Sprite* musicSprite = nullptr;
    engine::Sprite* audioSprite = nullptr;
    // The switches, then the three buttons; the level select's first.
    MenuFocus m_focus;
};

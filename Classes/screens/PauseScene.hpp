// The overlay over a paused battle: it dims the screen and offers resume,
// the upgrade screen and the way back to the main menu, with the two sound
// switches (the music switch takes effect on resume or in the main menu).
// The keys and the pad choose among them; P, Escape, Start and B resume.
#pragma once

#include "screens/KeyedLayer.hpp"
#include "screens/MenuFocus.hpp"

namespace engine {
class Menu;
class Sprite;
} // namespace engine

class GameScene;

class PauseScene : public KeyedLayer {
public:
    // Tags of the three buttons.
    static constexpr int kTagResume = 11;
    static constexpr int kTagUpgrade = 22;
    static constexpr int kTagMainMenu = 33;
    // Where the battle puts the overlay: in its own parent, at this z.
    static constexpr int kZOrder = 300;

    // Builds the overlay, pauses the music and takes the input. The battle
    // adds it to the running scene and then pauses itself.
    explicit PauseScene(GameScene* battle);
    ~PauseScene() override;
    const char* className() const override { return "PauseScene"; }

    void clickButton(engine::Ref* sender);
    void setAudio(engine::Ref* sender);
    void setMusic(engine::Ref* sender);
    // End of the slide to the main menu: the battle goes.
    void removeGame();

    // Not owned; cleared by removeGame.
    GameScene* battleLayer = nullptr;
    engine::Menu* soundMenu = nullptr;
    engine::Sprite* musicSprite = nullptr;
    engine::Sprite* audioSprite = nullptr;

protected:
    void onMenuCommand(MenuCommand command) override;

private:
    void resume();
    void openUpgrade();
    void leaveForMainMenu();
    // Every child goes and the overlay leaves the running scene.
    void close();

    // The switches, then the three buttons; resume first.
    MenuFocus m_focus;
};

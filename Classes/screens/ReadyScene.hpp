// The title screen: a cartoon of two full-screen pages, each sliding and
// fading in and staying ten seconds unless a touch turns to the next step,
// then the main menu slides in. The back key ends the application; Escape,
// Return and the pad's buttons turn to the next step as a touch does.
#pragma once

#include "screens/KeyedLayer.hpp"

namespace engine {
class Sprite;
}

class ReadyScene : public KeyedLayer {
public:
    // How long each page stays without a touch.
    static constexpr float kPageSeconds = 10;

    ReadyScene();
    const char* className() const override { return "ReadyScene"; }

    void changeCartoon(float dt);
    void intoMenu(float dt);
    void removeSelf();

    bool onTouchBegan(engine::Touch& touch) override;
    void onTouchEnded(engine::Touch& touch) override;
    void keyBackClicked() override;

protected:
    void onMenuCommand(MenuCommand command) override;

private:
    // A touch's end or a key: the next step at once.
    void skip();

    int cartoonStep = 0;
    engine::Sprite* firstPage = nullptr;
    engine::Sprite* secondPage = nullptr;
};

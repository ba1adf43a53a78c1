// The short screen between the choice of a level and its battle: a still
// loading picture while the battle's pictures and animations are
// registered, then the battle of CurrentLevel slides in.
#pragma once

#include "engine/Layer.hpp"

#include <functional>

class LoadingScene : public engine::Layer {
public:
    // Every screen that starts a level slides the loading screen in the
    // same way: placed right of the screen, added to parent (the running
    // scene) and moved left by one screen width; then, when given, runs
    // when the slide ends.
    static LoadingScene* slideIn(engine::Node* parent, std::function<void()> then = {});

    // Shows the pictures and arms the loading step.
    LoadingScene();
    const char* className() const override { return "LoadingScene"; }

    // The whole loading work in one step; then the battle is due.
    void loadRes(float dt);
    // Builds the battle layer and slides it in as this screen slides out.
    void goToGame(float dt);
    // Every child, then the layer itself, with clean-up.
    void removeSelf();
};

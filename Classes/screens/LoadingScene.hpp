// The short screen between the choice of a level and its battle: a still
// loading picture while the battle's pictures and animations are
// registered, then the battle of CurrentLevel slides in.
#pragma once

#include "engine/Layer.hpp"

#include <functional>

class LoadingScene : public engine::Layer {
public:
    // A level started by something that does not slide away itself (the
    // results overlay goes with its battle; the host starts a level
    // straight away): the loading screen slides in from the right into
    // parent (the running scene); then, when given, runs when the slide
    // ends.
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

// The autoplay pilot. Before each frame it looks at the battle on the stage
// and plays it through the inputs a player has: a finger dragged over the
// battle layer, and the bomb and transform buttons through their keys. It
// never pauses. Outside a running battle it lets go and does nothing, so on
// the results overlay it stops. It decides from the game's state alone and
// draws no random numbers, so a seed gives the same flight every time.
#pragma once

#include "FieldView.hpp"

#include "engine/Geometry.hpp"
#include "engine/Ref.hpp"

class GameScene;

namespace desktop {

class Autopilot {
public:
    Autopilot();
    ~Autopilot();
    Autopilot(const Autopilot&) = delete;
    Autopilot& operator=(const Autopilot&) = delete;

    void beforeFrame();

private:
    void fly(GameScene& battle);
    void pressButtons(const GameScene& battle, const FieldView& view, float imminentHarm);
    void steer(engine::Vec2 step);
    void liftFinger();

    FieldReader m_reader;
    // The battle the reader's memory belongs to; held, so that a later
    // battle cannot take its address unnoticed.
    engine::RefPtr<GameScene> m_battle;
    bool m_fingerDown = false;
    engine::Vec2 m_finger;
};

} // namespace desktop

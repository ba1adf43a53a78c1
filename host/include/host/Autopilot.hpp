// The autoplay pilot. Before each frame it looks at the battle on the stage
// and plays it through the inputs a player has, fed in as the host feeds a
// player's (so a recording holds them): a finger dragged over the battle
// layer, and the bomb and transform buttons through their keys. It never
// pauses. Outside a running battle it lets go and does nothing, so on
// the results overlay it stops. It decides from the game's state alone and
// draws no random numbers, so a seed gives the same flight every time.
#pragma once

#include "host/FieldView.hpp"
#include "host/ScriptCommands.hpp"

#include "engine/Geometry.hpp"
#include "engine/KeyboardDispatcher.hpp"
#include "engine/Ref.hpp"

#include <cstdint>

class GameScene;

namespace host {

class InputFeed;

class Autopilot {
public:
    explicit Autopilot(InputFeed& inputs);
    ~Autopilot();
    Autopilot(const Autopilot&) = delete;
    Autopilot& operator=(const Autopilot&) = delete;

    // nowMs is the frame clock's reading, for the feed.
    void beforeFrame(std::int64_t nowMs);

private:
    void fly(GameScene& battle);
    void pressButtons(const GameScene& battle, const FieldView& view, float imminentHarm);
    void steer(engine::Vec2 step);
    void liftFinger();
    void press(engine::KeyCode key);
    void deliver(const Input& input);

    InputFeed& m_inputs;
    std::int64_t m_nowMs = 0;
    FieldReader m_reader;
    // The battle the reader's memory belongs to; held, so that a later
    // battle cannot take its address unnoticed.
    engine::RefPtr<GameScene> m_battle;
    bool m_fingerDown = false;
    engine::Vec2 m_finger;
};

} // namespace host

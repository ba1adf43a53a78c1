// The one way inputs reach the game, in every host: touches, keys, the
// gamepad, the back key, the background and foreground, a surface made
// again, and the answers to the exit question. A recording, when there is
// one, sees each of them exactly as the game does.
#pragma once

#include "host/GameHost.hpp"
#include "host/ScriptCommands.hpp"

#include <cstdint>

namespace host {

class Recorder;
class Session;

class InputFeed {
public:
    // recorder may be null.
    InputFeed(Session& session, GameHost& host, Recorder* recorder);

    // Delivers one input. nowMs is the frame clock's reading, which the
    // back-key fallback of the exit question compares.
    void deliver(const Input& input, std::int64_t nowMs);
    // Gives the host its way of answering the exit question; each answer is
    // recorded.
    void setAsker(GameHost::Asker asker);

private:
    Session& m_session;
    GameHost& m_host;
    Recorder* m_recorder;
};

} // namespace host

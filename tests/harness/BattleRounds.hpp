// A string of battles in one headless game, as the soak plays them: the
// pilot flies each battle to its results and the run continues from there
// into the next one; every so many battles one is left instead, a while
// in, through the pause overlay for the main menu and the level select,
// whose middle card starts the next. Between battles it reads what the
// engine's caches hold. Like a level run, one at a time.
#pragma once

#include "LevelRun.hpp"

#include "host/ScriptCommands.hpp"

#include "engine/Ref.hpp"

#include <cstddef>
#include <functional>

class GameScene;

namespace engine {
class Node;
}

namespace harness {

// How much each of the engine's caches holds.
struct CacheSizes {
    std::size_t textures = 0;
    // Every texture alive, cached or not (labels' text among them).
    std::size_t liveTextures = 0;
    std::size_t spriteFrames = 0;
    std::size_t animations = 0;
    bool operator==(const CacheSizes&) const = default;
};
CacheSizes cacheSizes();

class BattleRounds {
public:
    // Battle number leaveEvery, 2 leaveEvery, ... is left through the pause
    // overlay after leaveAfterFrames frames of play.
    BattleRounds(int leaveEvery, int leaveAfterFrames = 1200, long seed = 1);
    ~BattleRounds();

    // Plays the next battle to its end and brings the one after it on its
    // way; returns the battle's number, from 1.
    int playBattle();

    HeadlessGame& game() { return m_run.game(); }

private:
    void frame();
    // Frames until ready() holds; throws, naming what, when it does not.
    void waitFor(const char* what, const std::function<bool()>& ready);
    // A finger put down on the middle of a node, a frame, and lifted.
    void tap(const engine::Node& node);
    void touch(host::Touch::Phase phase, engine::Vec2 point);
    void continueFromResults();
    void leaveThroughPause();

    // The first battle's run, whose game and pilot play all the others.
    LevelRun m_run;
    // The battle played last; held, so that the next cannot take its
    // address unnoticed. Let go before the run's game goes.
    engine::RefPtr<GameScene> m_battle;
    int m_leaveEvery;
    int m_leaveAfterFrames;
    int m_battles = 0;
};

} // namespace harness

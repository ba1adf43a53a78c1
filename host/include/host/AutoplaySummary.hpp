// The figures of one battle from its start to its results, gathered frame
// by frame, and the one line that sums them up.
#pragma once

#include "engine/Ref.hpp"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>

class GameScene;

namespace host {

struct BattleFigures {
    int level = 0;
    // From the battle's first frame on the stage to its results.
    std::uint64_t frames = 0;
    int score = 0;
    int stars = 0;
    int goldGained = 0;
    int deaths = 0;
    // The most of each live-object array at once.
    std::size_t peakEnemies = 0;
    std::size_t peakEnemyBullets = 0;
    std::size_t peakPlayerBullets = 0;
    std::size_t peakItems = 0;
    double wallSeconds = 0;
};

// "autoplay level=... realtime=...x": the game's figures first, the
// timings (which change from run to run) last.
std::string summaryLine(const BattleFigures& figures, double frameSeconds);

// Watches the battle on the stage after every frame.
class BattleTally {
public:
    BattleTally();
    ~BattleTally();
    BattleTally(const BattleTally&) = delete;
    BattleTally& operator=(const BattleTally&) = delete;

    // True in the frame a battle's results overlay came up; its figures are
    // then final.
    bool afterFrame();
    const BattleFigures& figures() const { return m_figures; }

private:
    void start(GameScene& battle);

    // Held, so that a later battle cannot take its address unnoticed.
    engine::RefPtr<GameScene> m_battle;
    BattleFigures m_figures;
    int m_goldAtStart = 0;
    bool m_planeDead = false;
    bool m_finished = false;
    std::chrono::steady_clock::time_point m_started;
};

} // namespace host

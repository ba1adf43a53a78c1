/*
 * Measures a battle frame by frame and formats the figures as one line of key=value pairs.
 * BattleTally::afterFrame is meant to run once per frame: it starts afresh when a different battle
 * comes on stage, gathers counts and peaks, and returns true on the frame the results tag appears.
 * Only then are score, stars, gold and wall time filled in, so summaryLine needs the figures after
 * that.
 */
#include "host/AutoplaySummary.hpp"

#include "host/BattleOnStage.hpp"

#include "app/Globals.hpp"
#include "battle/GameScene.hpp"
#include "battle/PlayerPlane.hpp"
#include "screens/GameOverScene.hpp"

#include "engine/Ref.hpp"

#include <algorithm>
#include <cstdio>

namespace host {

namespace {

std::size_t lengthOf(const engine::Array* array)
{
    return array ? array->count() : 0;
}

void raise(std::size_t& peak, const engine::Array* array)
{
    peak = std::max(peak, lengthOf(array));
}

} // namespace

std::string summaryLine(const BattleFigures& f, double frameSeconds)
{
    const double gameSeconds = double(f.frames) * frameSeconds;
    char line[512];
    // With 3600 frames of 1/60 s, game_seconds is 60.00, and 2 wall seconds give realtime=30x.
    // Zero wall time prints 0x instead of dividing by it.
    std::snprintf(line, sizeof line,
                  "autoplay level=%d frames=%llu game_seconds=%.2f score=%d stars=%d gold_gained=%d deaths=%d "
                  "peak_enemies=%zu peak_enemy_bullets=%zu peak_player_bullets=%zu peak_items=%zu "
                  "wall_seconds=%.3f realtime=%.0fx",
                  f.level, static_cast<unsigned long long>(f.frames), gameSeconds, f.score, f.stars, f.goldGained,
                  f.deaths, f.peakEnemies, f.peakEnemyBullets, f.peakPlayerBullets, f.peakItems, f.wallSeconds,
                  f.wallSeconds > 0 ? gameSeconds / f.wallSeconds : 0.0);
    return line;
}

BattleTally::BattleTally() = default;
BattleTally::~BattleTally() = default;

bool BattleTally::afterFrame()
{
    GameScene* battle = battleOnStage();
    if (!battle) {
        // A battle that has left the stage is let go.
        m_battle = nullptr;
        return false;
    }
    if (battle != m_battle.get())
        start(*battle);
    // The finished battle may stay on stage for more frames; they must not count or report it
    // again.
    if (m_finished)
        return false;

    const PlayerPlane& plane = *battle->playerPlane;
    ++m_figures.frames;
    // Counts the change from alive to dead, so a plane that stays dead for 50 frames adds one
    // death.
    if (plane.isDead && !m_planeDead)
        ++m_figures.deaths;
    m_planeDead = plane.isDead;
    raise(m_figures.peakEnemies, enemy_items);
    raise(m_figures.peakEnemyBullets, enemy_Bullet);
    raise(m_figures.peakPlayerBullets, player_Bullet);
    raise(m_figures.peakItems, props);

    if (CurrentTag != kTagResults)
        return false;
    m_finished = true;
    m_figures.score = plane.score;
    // Levels count from 1 and the table from 0: level 1 reads entry 0.
    m_figures.stars = GameOverScene::starCount(plane.score, GameOverScene::fullStarScores[CurrentLevel - 1]);
    m_figures.goldGained = current_Gold - m_goldAtStart;
    m_figures.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - m_started).count();
    return true;
}

void BattleTally::start(GameScene& battle)
{
    m_battle = &battle;
    m_figures = BattleFigures{};
    m_figures.level = CurrentLevel;
    m_goldAtStart = current_Gold;
    m_planeDead = false;
    m_finished = false;
    m_started = std::chrono::steady_clock::now();
}

} // namespace host

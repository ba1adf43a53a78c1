// The wave director of one battle: it lines up the level's wave groups,
// releases their enemies on a millisecond timeline, shows the story cards,
// fires the screen bomb, and runs the collision passes that decide every
// contact on the battle field. The battle layer owns it.
#pragma once

#include "data/EnemyAttr.hpp"
#include "data/EnemyBatch.hpp"

#include "engine/Geometry.hpp"
#include "engine/Ref.hpp"

#include <cstdint>

namespace engine {
class Layer;
class Sprite;
}

class BasePlane;
class PlayerPlane;
class Props;

class GameManager {
public:
    // Starts the battle with four empty live-object arrays: new ones for
    // enemy_items, props and player_Bullet, and enemy_Bullet emptied.
    GameManager(engine::Layer* layer, PlayerPlane* plane);
    // The battle's objects go with it: the arrays are emptied, so nothing
    // of a finished battle stays alive in them.
    ~GameManager();
    GameManager(const GameManager&) = delete;
    GameManager& operator=(const GameManager&) = delete;

    // The screen bomb (false) and the clean-up after the boss's fall (true):
    // every enemy bullet is used up and taken away.
    void ScreenATK(bool killAll);
    // One collision pass: used-up player bullets, enemy bullets against the
    // plane, the beams every fifth pass. 1 when the boss fell in this pass.
    int detection();
    // The plane picks up the items it touches.
    void detectionProps();

    // True until the first release step has lined up the level.
    bool levelPending = true;
    // Set when the boss is built; the battle layer reads and clears it.
    bool bossArrived = false;
    // The battle's boss once its record is released; not in enemy_items.
    BasePlane* boss = nullptr;
    PlayerPlane* playerPlane = nullptr;
    // The item under test in detectionProps (null between passes).
    Props* currentProp = nullptr;
    // The next record to release, and the group it comes from.
    EnemyAttr nextAttr;
    EnemyBatch currentBatch;
    // Milliseconds from stamp until nextAttr is due.
    std::int32_t waitMs = 0;
    // Millisecond clock value of the last release or group change.
    std::int32_t stamp = 0;
    // False once the last group's last record is out.
    bool hasMoreGroups = true;
    // Where enemies are placed: the battle layer's objectLayer (not owned).
    engine::Layer* enemyLayer = nullptr;
    // The plane's collision box as the item pass and the bullet pass took it.
    engine::Rect propRect;
    engine::Rect planeRect;
    // The last story card shown.
    engine::Sprite* cardSprite = nullptr;
    // A story card is due 6 s after the last group change.
    bool cardPending = false;
    // Group changes so far (0 while the first group plays).
    std::int32_t groupCount = 0;
    // Collision passes so far; the beams are tested on every fifth.
    std::int32_t passCount = 0;
    // Records released so far in this battle.
    std::int32_t releasedRecords = 0;

private:
    // The player_Bullet this battle started, to tell whether a later
    // battle has replaced the arrays. Held, so that a later array cannot
    // take its address.
    engine::RefPtr<engine::Array> m_playerBullets;
};

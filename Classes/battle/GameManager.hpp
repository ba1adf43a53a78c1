// The wave director of one battle: it lines up the level's wave groups,
// releases their enemies on a millisecond timeline, builds the boss, shows
// the story cards, fires the screen bomb, and runs the collision passes
// that decide every contact on the battle field. The battle layer owns it.
#pragma once

#include "battle/BossOne.hpp"
#include "data/EnemyAttr.hpp"
#include "data/EnemyBatch.hpp"

#include "engine/Geometry.hpp"
#include "engine/Ref.hpp"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {
class Layer;
class Sprite;
} // namespace engine

class BaseBullet;
class EnemyPlane;
class PlayerPlane;
class Props;

// The outcome of a collision pass, which the battle layer keeps as its
// runState: the battle runs on, or the boss has fallen.
constexpr std::int32_t kBattleRunning = 0;
constexpr std::int32_t kBossFallen = 1;

class GameManager {
public:
    // The first record comes this long after the battle's first frame.
    static constexpr std::int32_t kFirstRecordMs = 4000;
    // A group change that brings a story card adds this before the group's
    // first record; the card itself comes this long after the change.
    static constexpr std::int32_t kCardDelayMs = 8000;
    static constexpr std::int32_t kCardShowMs = 6000;
    // The story card's picture on the battle layer.
    static constexpr int kCardZ = 2000;
    static constexpr int kCardTag = 2;

    // Starts the battle with four empty live-object arrays: new ones for
    // enemy_items, props and player_Bullet, and enemy_Bullet emptied.
    GameManager(engine::Layer* layer, PlayerPlane* plane);
    // The battle's objects go with it: the arrays are emptied, so nothing
    // of a finished battle stays alive in them.
    ~GameManager();
    GameManager(const GameManager&) = delete;
    GameManager& operator=(const GameManager&) = delete;

    // Once a frame while the battle runs: lines up the level on the first
    // call, then shows the story card and releases the records when due.
    void addEnemy();
    // Releases nextAttr and loads the record after it. True when that
    // record is of the same group; false at a group change or when none is
    // left.
    bool shootEnemy();
    // The screen bomb (false): every enemy bullet is used up, every
    // ordinary enemy loses 60 life and scores 70. The clean-up after the
    // boss's fall (true): the bullets too, and every ordinary enemy is
    // destroyed without score. The boss is not touched.
    void ScreenATK(bool killAll);
    // Slides story card n through the middle of the screen.
    void showCard(int n);
    // End of a story card's slide; the card stays out of sight.
    void callCard();
    // One collision pass: player bullets against the enemies, ramming,
    // enemy bullets against the plane, the beams every fifth pass and the
    // boss. kBossFallen when the boss fell in this pass, else
    // kBattleRunning.
    int detection();
    // The plane picks up the items it touches.
    void detectionProps();

    // True until the first release step has lined up the level.
    bool levelPending = true;
    // Set when the boss is built; the battle layer reads and clears it.
    bool bossArrived = false;
    // The battle's boss once its record is released; not in enemy_items.
    // Held until the director goes: the pass and the dump read it after
    // its destory.
    engine::RefPtr<BossOne> boss;
    PlayerPlane* playerPlane = nullptr;
    // The item under test in detectionProps (null between passes).
    Props* currentProp = nullptr;
    // The next record to release, the turn of the group it comes from, and
    // the index in that group of the record after it.
    EnemyAttr nextAttr;
    BatchTurn currentBatch;
    std::size_t nextRecord = 0;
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
    // The last story card shown; it stays on the battle layer.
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
    // The first call of the battle: the level's groups and its first record.
    void lineUpLevel(std::int32_t now);
    // A due record, and every zero-delay one after it in its group.
    void releaseDue();
    // Builds the enemy or the boss of a record.
    void release(const EnemyAttr& attr, bool lastOfGroup);
    // The next record of currentBatch becomes nextAttr, due after its delay
    // as the level shortens it, counted from now.
    void loadNextRecord();
    // The next record of currentBatch, taken.
    const EnemyAttr& takeRecord();
    // Step 2: player bullets and ramming against every enemy.
    void detectEnemies();
    // Player bullets against one enemy, then its ramming; whether it is
    // dead now. Used-up bullets are destroyed and taken out on the way.
    bool detectEnemy(EnemyPlane* enemy);
    void detectEnemyBullets();
    // Step 5: player bullets and ramming against the boss, and its fall.
    int detectBoss();

    // The player bullets during the pass over the enemies, in the order of
    // player_Bullet, each with its box and whether it is used up (as its
    // isDead); empty between passes.
    struct Shot {
        BaseBullet* bullet;
        engine::Rect box;
        bool usedUp;
    };
    std::vector<Shot> m_shots;
    // A second boss record of the level has been passed over and said so.
    bool m_extraBossLogged = false;
    // The player_Bullet this battle started, to tell whether a later
    // battle has replaced the arrays. Held, so that a later array cannot
    // take its address.
    engine::RefPtr<engine::Array> m_playerBullets;
};

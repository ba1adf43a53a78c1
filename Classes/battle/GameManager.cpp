#include "battle/GameManager.hpp"

#include "app/Globals.hpp"
#include "app/UtilTool.hpp"
#include "battle/ArraySweep.hpp"
#include "battle/BaseBullet.hpp"
#include "battle/BossOne.hpp"
#include "battle/EnemyPlane.hpp"
#include "battle/EnemyTypes.hpp"
#include "battle/PlayerPlane.hpp"
#include "battle/Props.hpp"
#include "battle/Scoring.hpp"
#include "data/APPData.hpp"
#include "data/FileParse.hpp"

#include "engine/Actions.hpp"
#include "engine/Layer.hpp"
#include "engine/Log.hpp"
#include "engine/Sprite.hpp"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <queue>
#include <utility>
#include <vector>

namespace {

constexpr const char* kTag = "GameManager";

// The group changes that bring story cards 1 and 2.
constexpr std::int32_t kCardChanges[] = {1, 25};

// The beams are tested on every fifth pass.
constexpr std::int32_t kBeamPassInterval = 5;

constexpr int kBombDamage = 60;
// Touching the boss costs the boss this and the plane that.
constexpr int kBossRamDamage = 1;
constexpr int kPlaneRamDamage = 100;

// The card slides in from the left, stays, and slides out to the right.
constexpr float kCardInSeconds = 0.5f;
constexpr float kCardStaySeconds = 3;
constexpr float kCardOutSeconds = 0.8f;
constexpr float kCardOutDistance = 600;

template <class T>
T takeFront(std::queue<T>& queue)
{
    T front = std::move(queue.front());
    queue.pop();
    return front;
}

bool bringsCard(std::int32_t groupCount)
{
    return std::find(std::begin(kCardChanges), std::end(kCardChanges), groupCount) != std::end(kCardChanges);
}

// A record's delay as the level shortens it: 1.0 in level 1, 10 % less
// for each level after it, in single precision as the game always had it.
// A delay the level file gives beyond any battle's length waits a billion
// milliseconds: converted as it stands it could leave the 32-bit range,
// which is undefined, and so could the story card's 8 s added to it.
std::int32_t levelDelayMs(float delaytime)
{
    constexpr float kLongestMs = 1e9f;
    const float factor = 1.1f - float(CurrentLevel) * 0.1f;
    return std::int32_t(std::clamp(delaytime * 1000.0f * factor, -kLongestMs, kLongestMs));
}

// A box around every box an enemy is hit by: a rectangle that misses it
// misses the enemy, without asking the enemy.
engine::Rect reachOf(const EnemyPlane& enemy)
{
    engine::Rect reach = enemy.colliderRect;
    for (const engine::Rect& part : enemy.partBoxes()) {
        const float left = std::min(reach.minX(), part.minX());
        const float bottom = std::min(reach.minY(), part.minY());
        reach = engine::Rect(left, bottom, std::max(reach.maxX(), part.maxX()) - left,
                             std::max(reach.maxY(), part.maxY()) - bottom);
    }
    return reach;
}

// A new empty array in place of the one the global holds.
void replaceArray(engine::Array*& global)
{
    if (global)
        global->release();
    global = new engine::Array();
}

void emptyArray(engine::Array* array)
{
    if (array)
        array->clear();
}

} // namespace

GameManager::GameManager(engine::Layer* layer, PlayerPlane* plane) : playerPlane(plane), enemyLayer(layer)
{
    replaceArray(enemy_items);
    replaceArray(props);
    replaceArray(player_Bullet);
    m_playerBullets = player_Bullet;
    // Bullets left from an earlier battle are dropped.
    emptyArray(enemy_Bullet);
}

GameManager::~GameManager()
{
    // A later battle may have started already; the arrays are then its own.
    if (player_Bullet != m_playerBullets.get())
        return;
    emptyArray(enemy_items);
    emptyArray(props);
    emptyArray(player_Bullet);
    emptyArray(enemy_Bullet);
}

void GameManager::addEnemy()
{
    const std::int32_t now = UtilTool::millisecondNow();
    if (levelPending) {
        lineUpLevel(now);
        return;
    }
    if (!hasMoreGroups)
        return;
    const std::int32_t elapsed = millisecondsBetween(stamp, now);
    if (cardPending && elapsed >= kCardShowMs) {
        cardPending = false;
        for (std::size_t i = 0; i < std::size(kCardChanges); ++i)
            if (groupCount == kCardChanges[i])
                showCard(int(i) + 1);
    }
    if (elapsed >= waitMs)
        releaseDue();
}

void GameManager::lineUpLevel(std::int32_t now)
{
    FileParse::getLevelData(CurrentLevel);
    levelPending = false;
    boss = nullptr;
    waitMs = kFirstRecordMs;
    groupCount = 0;
    passCount = 0;
    cardPending = false;
    stamp = now;
    enemy_items->clear();

    std::queue<BatchTurn>& turns = APPData::shareAppData()->batchQueue;
    if (turns.empty()) {
        engine::log(engine::LogLevel::Warning, kTag, "level %d has no enemy records: nothing is released",
                    CurrentLevel);
        hasMoreGroups = false;
        return;
    }
    currentBatch = takeFront(turns);
    nextRecord = 0;
    nextAttr = takeRecord();
}

void GameManager::releaseDue()
{
    // A group change ends the burst, even when the new group's first
    // record has no delay of its own.
    bool sameGroup = true;
    if (nextAttr.delaytime != 0)
        sameGroup = shootEnemy();
    while (sameGroup && nextAttr.delaytime == 0)
        sameGroup = shootEnemy();
}

bool GameManager::shootEnemy()
{
    const bool lastOfTurn = nextRecord == currentBatch.records;
    release(nextAttr, lastOfTurn);
    ++releasedRecords;
    if (!lastOfTurn) {
        loadNextRecord();
        return true;
    }
    std::queue<BatchTurn>& turns = APPData::shareAppData()->batchQueue;
    if (turns.empty()) {
        hasMoreGroups = false;
        return false;
    }
    currentBatch = takeFront(turns);
    nextRecord = 0;
    ++groupCount;
    loadNextRecord();
    if (bringsCard(groupCount)) {
        cardPending = true;
        waitMs += kCardDelayMs;
    }
    return false;
}

void GameManager::release(const EnemyAttr& attr, bool lastOfGroup)
{
    if (isBossType(attr.type)) {
        // A battle has one boss, whose fall ends it. A level that names a
        // boss again would put a second one on the field that nothing
        // tests, drawn and firing over the results for good; the records
        // around it are released as usual.
        if (boss) {
            if (!m_extraBossLogged)
                engine::log(engine::LogLevel::Warning, kTag,
                            "level %d names a second boss: passed over, a battle has one boss", CurrentLevel);
            m_extraBossLogged = true;
            return;
        }
        bossArrived = true;
        // It adds itself to enemyLayer.
        boss = engine::make<BossOne>(attr, enemyLayer, playerPlane);
        return;
    }
    auto* enemy = engine::make<EnemyPlane>(attr, enemyLayer, playerPlane, lastOfGroup);
    enemyLayer->addChild(enemy, EnemyPlane::kLayerZ, EnemyPlane::kLayerTag);
    enemy_items->add(enemy);
}

const EnemyAttr& GameManager::takeRecord()
{
    return currentBatch.batch->enemies[nextRecord++];
}

void GameManager::loadNextRecord()
{
    nextAttr = takeRecord();
    waitMs = levelDelayMs(nextAttr.delaytime);
    stamp = UtilTool::millisecondNow();
}

void GameManager::showCard(int n)
{
    const float w = m_winSize.width;
    const float h = m_winSize.height;
    char picture[32] = {};
    std::snprintf(picture, sizeof picture, "story%d.png", n);
    cardSprite = engine::Sprite::create(picture);
    cardSprite->setPosition(-w / 2, h / 2);
    enemyLayer->getParent()->addChild(cardSprite, kCardZ, kCardTag);
    cardSprite->runAction(engine::Sequence::create(
        engine::MoveBy::create(kCardInSeconds, engine::Vec2(w, 0)), engine::DelayTime::create(kCardStaySeconds),
        engine::MoveBy::create(kCardOutSeconds, engine::Vec2(kCardOutDistance, 0)),
        engine::CallFunc::create([this] { callCard(); })));
}

void GameManager::callCard() {}

void GameManager::ScreenATK(bool killAll)
{
    sweep<BaseBullet>(enemy_Bullet, [](BaseBullet* bullet) {
        bullet->isDead = true;
        return true;
    });
    sweep<EnemyPlane>(enemy_items, [this, killAll](EnemyPlane* enemy) {
        if (killAll) {
            enemy->blood = 0;
        } else {
            enemy->loseBlood(kBombDamage);
            playerPlane->addScore(kBombPoints, false);
        }
        return enemy->blood <= 0;
    });
}

int GameManager::detection()
{
    ++passCount;
    detectEnemies();
    detectEnemyBullets();
    if (playerPlane->isTransformed && passCount % kBeamPassInterval == 0)
        playerPlane->detectionRect(boss.get());
    return detectBoss();
}

void GameManager::detectEnemies()
{
    // Used-up player bullets are destroyed by the pass over the enemies, as
    // each enemy meets them. While no enemy is on the field (a battle's
    // start, the gaps between waves) that pass meets none, and the bullets
    // would pile up in player_Bullet and in the plane's batch for ever; so
    // then they are taken away here.
    if (enemy_items->count() == 0) {
        sweep<BaseBullet>(player_Bullet, [](BaseBullet* bullet) { return bullet->isDead; });
        return;
    }
    // Nothing moves while the pass runs, and nothing but the pass itself
    // marks a bullet used up: each bullet's box and flag are taken once,
    // not once for every enemy, and the pairs that miss are told apart
    // from this list alone.
    for (engine::Ref* item : player_Bullet->items()) {
        auto* bullet = static_cast<BaseBullet*>(item);
        m_shots.push_back({bullet, bullet->getColliderRect(), bullet->isDead});
    }
    sweep<EnemyPlane>(enemy_items, [this](EnemyPlane* enemy) { return detectEnemy(enemy); });
    m_shots.clear();
}

bool GameManager::detectEnemy(EnemyPlane* enemy)
{
    enemy->updateRect();
    const engine::Rect reach = reachOf(*enemy);
    // Most pairs miss: the shots whose box misses the reach and that are
    // not used up are passed over in a loop that calls nothing.
    const auto needsLook = [&reach](const Shot& shot) { return shot.usedUp || reach.intersectsRect(shot.box); };
    auto next = m_shots.begin();
    while ((next = std::find_if(next, m_shots.end(), needsLook)) != m_shots.end()) {
        Shot& shot = *next;
        if (!shot.usedUp && !enemy->isDead && enemy->intersectsRect(shot.box)) {
            BaseBullet* bullet = shot.bullet;
            // An enemy without life (a level file may give one) is
            // destroyed by the hit with nothing dealt.
            const int dealt = std::max(0, std::min(bullet->damage, enemy->blood));
            enemy->hurt(bullet->damage);
            bullet->isDead = true;
            shot.usedUp = true;
            playerPlane->addScore(kHitPoints * dealt + (enemy->isDead ? kKillBonus : 0), enemy->isDead);
        }
        if (!shot.usedUp) {
            ++next;
            continue;
        }
        engine::RefPtr<BaseBullet> keep(shot.bullet);
        shot.bullet->destory();
        player_Bullet->remove(shot.bullet);
        next = m_shots.erase(next);
    }
    if (!enemy->isDead && enemy->intersectsRect(playerPlane->getColliderRect())) {
        // A destroyed plane, parked below the screen with no life left, can
        // still be touched by a large enemy leaving downwards: nothing is
        // dealt then, rather than a negative amount that would heal the
        // enemy and take points away.
        const int dealt = std::max(0, std::min(enemy->blood, playerPlane->blood));
        enemy->hurt(dealt);
        playerPlane->hurt(dealt);
        playerPlane->addScore(kRamPoints * dealt, enemy->isDead);
    }
    return enemy->isDead;
}

void GameManager::detectEnemyBullets()
{
    planeRect = playerPlane->getColliderRect();
    // Nearly every bullet is alive and away from the plane.
    const engine::Rect plane = planeRect;
    const auto needsLook = [plane](const BaseBullet* bullet) {
        return bullet->isDead || plane.intersectsRect(bullet->getColliderRect());
    };
    sweepLooking<BaseBullet>(enemy_Bullet, needsLook, [this](BaseBullet* bullet) {
        if (!bullet->isDead && planeRect.intersectsRect(bullet->getColliderRect())) {
            playerPlane->hurt(bullet->damage);
            bullet->isDead = true;
        }
        return bullet->isDead;
    });
}

int GameManager::detectBoss()
{
    if (!boss)
        return kBattleRunning;
    BossOne* target = boss.get();
    sweep<BaseBullet>(player_Bullet, [this, target](BaseBullet* bullet) {
        if (!bullet->isDead && !target->isDead && target->intersectsRect(bullet->getColliderRect(), 0)) {
            target->hurt(bullet->damage);
            playerPlane->addScore(kBossHitPoints * bullet->damage, false);
            bullet->isDead = true;
        }
        return bullet->isDead;
    });
    if (!target->isDead && target->intersectsRect(playerPlane->getColliderRect(), 1)) {
        target->hurt(kBossRamDamage);
        playerPlane->hurt(kPlaneRamDamage);
    }
    if (!target->isDead)
        return kBattleRunning;
    target->destory();
    playerPlane->addScore(kBossFallPoints, false);
    playerPlane->changeTexture(0);
    ScreenATK(true);
    return kBossFallen;
}

void GameManager::detectionProps()
{
    propRect = playerPlane->getColliderRect();
    sweep<Props>(props, [this](Props* item) {
        currentProp = item;
        if (!item->isDead && propRect.intersectsRect(item->getColiderRect())) {
            playerPlane->getProps(item);
            item->isDead = true;
        }
        return item->isDead;
    });
    // The last item tested may be gone now.
    currentProp = nullptr;
}

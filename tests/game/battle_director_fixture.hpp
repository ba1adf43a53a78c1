// A battle whose level the test writes: wave groups put straight into the
// data store as the level file would fill it, records that wait inert above
// the screen, a plane that can be made to hold its fire and take every hit,
// and enemies placed on the field as the wave director places them.
#pragma once

#include "battle_scene_fixture.hpp"

#include "app/UtilTool.hpp"
#include "battle/BossOne.hpp"
#include "battle/EnemyPlane.hpp"
#include "battle/EnemyTypes.hpp"
#include "data/APPData.hpp"
#include "data/EnemyAttr.hpp"
#include "data/EnemyBatch.hpp"

#include "engine/SpriteBatchNode.hpp"

#include <string>
#include <vector>

class WaveDirectorTest : public BattleSceneTest {
protected:
    using Group = std::vector<EnemyAttr>;

    // A record of type 1 that stands still high above the screen, so that
    // it never reaches its field, never flies away and never fires.
    static EnemyAttr waiting(float delaytime, int type = 1)
    {
        EnemyAttr attr;
        attr.position = engine::Vec2(240, 1400);
        attr.type = type;
        attr.bloods = 10;
        attr.delaytime = delaytime;
        attr.shoottime = 1000;
        return attr;
    }

    // The groups become groups 1 to n of the data store; every level plays
    // the ids of order, or all of them in turn when it is empty.
    static void playLevel(const std::vector<Group>& groups, std::string order = {})
    {
        APPData* store = APPData::shareAppData();
        const bool allInTurn = order.empty();
        for (std::size_t i = 0; i < groups.size(); ++i) {
            EnemyBatch batch;
            batch.id = std::int32_t(i + 1);
            for (const EnemyAttr& attr : groups[i])
                batch.enemies.push_back(attr);
            store->batches[batch.id] = batch;
            if (allInTurn)
                order += (i == 0 ? "" : ",") + std::to_string(i + 1);
        }
        store->levelBatches.assign(6, order);
    }

    // The plane takes what hits it from now on (no start blinking, no
    // first-start shield) and fires no more bullets of its own.
    void exposePlane()
    {
        plane()->isInvincible = false;
        plane()->shieldPoints = 0;
        plane()->unschedule("shoot");
        plane()->isReady = false;
    }

    // The battle started, the plane exposed, and its last shots gone from
    // the screen.
    void startExposed()
    {
        startBattle();
        exposePlane();
        stepFrames(60);
    }

    // Built and added to the field as the wave director does it.
    EnemyPlane* spawn(const EnemyAttr& attr, bool lastOfGroup = false)
    {
        auto* enemy = engine::make<EnemyPlane>(attr, battle->objectLayer, plane(), lastOfGroup);
        battle->objectLayer->addChild(enemy, EnemyPlane::kLayerZ, EnemyPlane::kLayerTag);
        enemy_items->add(enemy);
        return enemy;
    }
    // An enemy of a given life (in level 1) standing still at a point.
    EnemyPlane* enemyAt(engine::Vec2 at, int life, int type = 1)
    {
        EnemyAttr attr = waiting(0, type);
        attr.position = at;
        attr.bloods = life;
        return spawn(attr);
    }

    // A player bullet as the plane's guns leave it: on the plane's batch and
    // in player_Bullet.
    TestBullet* shotAt(engine::Vec2 at, int damage)
    {
        auto* bullet = engine::make<TestBullet>(at, damage);
        plane()->bulletBatch->addChild(bullet);
        player_Bullet->add(bullet);
        return bullet;
    }

    // The boss as its record builds it, held still where a test puts it.
    BossOne* bossAt(engine::Vec2 at, int life)
    {
        EnemyAttr attr = waiting(0, kBossType);
        attr.bloods = life;
        director()->boss = engine::make<BossOne>(attr, battle->objectLayer, plane());
        BossOne* boss = director()->boss.get();
        boss->stopAllActions();
        boss->setPosition(at);
        return boss;
    }

    static std::int32_t now() { return UtilTool::millisecondNow(); }
};

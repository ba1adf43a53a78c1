// A boss in a battle's layer tree: objectLayer on the stand-in battle layer,
// a player's plane to aim at (kept off stage, so it stays where a test puts
// it) and the boss held by a counted reference, as the wave director holds
// it.
#pragma once

#include "battle_fixture.hpp"

#include "battle/BossOne.hpp"
#include "battle/EnemyBullet.hpp"
#include "battle/EnemyTypes.hpp"
#include "battle/PlayerPlane.hpp"
#include "data/EnemyAttr.hpp"

#include "engine/Layer.hpp"
#include "engine/Ref.hpp"
#include "engine/Sprite.hpp"
#include "engine/SpriteBatchNode.hpp"

#include <functional>

class BossTest : public BattleTest {
protected:
    // Frames from construction to the first finishCall (8 s + 2 s).
    static constexpr int kEntryFrames = 600;

    void SetUp() override
    {
        BattleTest::SetUp();
        objectLayer = engine::Layer::create();
        battleLayer->addChild(objectLayer, 0, 0);
        player = engine::make<PlayerPlane>(battleLayer, true);
        player->setPosition(engine::Vec2(240, 100));
    }

    void TearDown() override
    {
        boss = nullptr;
        player = nullptr;
        BattleTest::TearDown();
    }

    BossOne* makeBoss(int bloods = 3000)
    {
        EnemyAttr attr;
        attr.type = kBossType;
        attr.bloods = bloods;
        attr.position = engine::Vec2(240, 900);
        boss = engine::make<BossOne>(attr, objectLayer, player.get());
        return boss.get();
    }

    // Steps frames until done() holds, at most limit; the frames taken.
    int stepUntil(const std::function<bool()>& done, int limit = 100000)
    {
        int frames = 0;
        while (!done() && frames < limit) {
            stepFrames();
            ++frames;
        }
        return frames;
    }

    // The bullets fired so far, oldest first.
    std::vector<EnemyBullet*> bullets() const { return itemsOf<EnemyBullet>(enemy_Bullet); }
    // Takes every bullet off the field, as the collision pass would.
    void clearBullets()
    {
        boss->bulletBatch->removeAllChildren();
        enemy_Bullet->clear();
    }

    int visibleEmitters() const
    {
        int count = 0;
        for (engine::Sprite* emitter : boss->emitters)
            count += emitter->isVisible() ? 1 : 0;
        return count;
    }
    int visibleSegments() const
    {
        int count = 0;
        for (auto& beam : boss->laserSegments)
            for (engine::Sprite* segment : beam)
                count += segment->isVisible() ? 1 : 0;
        return count;
    }

    engine::Layer* objectLayer = nullptr;
    engine::RefPtr<PlayerPlane> player;
    engine::RefPtr<BossOne> boss;
};

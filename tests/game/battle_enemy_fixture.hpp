// The enemies' surroundings: the battle fixture plus an objectLayer on the
// battle layer, where the wave director puts enemies, and a still player's
// plane to aim at (kept off the stage, so it neither moves nor fires).
#pragma once

#include "battle_fixture.hpp"

#include "battle/EnemyBullet.hpp"
#include "battle/EnemyPlane.hpp"
#include "battle/PlayerPlane.hpp"
#include "data/EnemyAttr.hpp"

#include "engine/Layer.hpp"

class EnemyTest : public BattleTest {
protected:
    void SetUp() override
    {
        BattleTest::SetUp();
        objectLayer = engine::Layer::create();
        battleLayer->addChild(objectLayer);
        player = engine::make<PlayerPlane>(battleLayer, true);
        player->setPosition(100, 100);
    }

    void TearDown() override
    {
        player = nullptr;
        BattleTest::TearDown();
    }

    // A record that stands still at (240, 600) and fires once a minute.
    static EnemyAttr record(int type, int mode)
    {
        EnemyAttr attr;
        attr.position = engine::Vec2(240, 600);
        attr.type = type;
        attr.bloods = 10;
        attr.mode = mode;
        attr.shoottime = 60;
        return attr;
    }

    // Built and placed as the wave director does it.
    EnemyPlane* spawn(const EnemyAttr& attr, bool dropsBonus = false)
    {
        auto* plane = engine::make<EnemyPlane>(attr, objectLayer, player.get(), dropsBonus);
        objectLayer->addChild(plane, EnemyPlane::kLayerZ, EnemyPlane::kLayerTag);
        enemy_items->add(plane);
        return plane;
    }

    engine::Layer* objectLayer = nullptr;
    engine::RefPtr<PlayerPlane> player;
};

// A battle built by hand on the director, for the benchmarks that measure
// the game's classes at a scale no level reaches: the battle's pictures and
// live-object arrays loaded as the loading screen does, a scene holding the
// battle layer and its object layer, the player's plane parked out of every
// path with its guns silent, and the wave director over them.
#pragma once

#include "app/Catalogue.hpp"
#include "app/Globals.hpp"
#include "battle/GameManager.hpp"
#include "battle/PlayerPlane.hpp"
#include "data/APPData.hpp"

#include "engine/Clock.hpp"
#include "engine/Director.hpp"
#include "engine/FileUtils.hpp"
#include "engine/Layer.hpp"
#include "engine/RenderDevice.hpp"

#include <memory>

class ParkedBattle {
public:
    ParkedBattle(engine::RenderDevice& device, engine::Vec2 planeAt)
    {
        engine::Director& director = engine::Director::instance();
        director.setRenderDevice(&device);
        director.setClock(&m_clock);
        director.fileUtils().setAssetsRoot(CB_ASSETS_DIR);
        m_winSize = engine::Size(480, 800);
        CurrentLevel = 1;
        // As at launch: the store makes the bullet arrays the battle uses.
        APPData::shareAppData();
        loadRes();
        loadPlayerBulletSheet();

        scene = engine::Scene::create();
        battle = engine::Layer::create();
        scene->addChild(battle);
        objectLayer = engine::Layer::create();
        battle->addChild(objectLayer);
        plane = engine::make<PlayerPlane>(battle, true);
        battle->addChild(plane);
        plane->unscheduleAllTimers();
        plane->stopAllActions();
        plane->setPosition(planeAt);
        waveDirector = std::make_unique<GameManager>(objectLayer, plane);
    }
    ~ParkedBattle()
    {
        // The arrays go while the director lives: what they free are nodes.
        waveDirector.reset();
        APPData::purge();
        for (engine::Array** array : {&enemy_items, &props}) {
            if (*array)
                (*array)->release();
            *array = nullptr;
        }
        engine::Director::destroyInstance();
    }
    ParkedBattle(const ParkedBattle&) = delete;
    ParkedBattle& operator=(const ParkedBattle&) = delete;

    // One frame of the director, without drawing.
    void tick()
    {
        m_clock.advance(engine::Director::kDefaultAnimationInterval);
        engine::Director::instance().tick();
    }

    engine::Scene* scene = nullptr;
    engine::Layer* battle = nullptr;
    engine::Layer* objectLayer = nullptr;
    PlayerPlane* plane = nullptr;
    std::unique_ptr<GameManager> waveDirector;

private:
    engine::VirtualClock m_clock;
};

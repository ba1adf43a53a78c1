// A battle's surroundings without the battle layer: the screens' fixture
// plus the catalogue of animations and bullet frames, four fresh live-object
// arrays, a plain layer standing in for the battle layer, and a first
// start's saved state (level 1, every upgrade level 0, no gold, no bombs).
#pragma once

#include "screens_fixture.hpp"

#include "app/Catalogue.hpp"
#include "app/Globals.hpp"

#include "engine/AudioEngine.hpp"
#include "engine/Layer.hpp"
#include "engine/Ref.hpp"

#include <algorithm>
#include <string>
#include <vector>

class BattleTest : public ScreensTest {
protected:
    void SetUp() override
    {
        ScreensTest::SetUp();
        CurrentLevel = 1;
        std::fill(std::begin(current_levels), std::end(current_levels), 0);
        current_Gold = 0;
        bombCounts = 0;
        // The data store comes first, as at launch: made later (the upgrade
        // screen reads its texts) it would put arrays of its own in place of
        // these.
        APPData::shareAppData();
        for (engine::Array** array : liveArrays()) {
            if (*array)
                (*array)->release();
            *array = retained(engine::Array::create());
        }
        loadRes();
        loadPlayerBulletSheet();
        battleLayer = engine::Layer::create();
        scene->addChild(battleLayer);
    }

    void TearDown() override
    {
        // While the director lives: the objects they free are nodes.
        for (engine::Array** array : liveArrays()) {
            (*array)->release();
            *array = nullptr;
        }
        ScreensTest::TearDown();
    }

    // The sound effects played so far, oldest first.
    std::vector<std::string> effectsPlayed() const
    {
        std::vector<std::string> files;
        for (const engine::AudioCall& call : engine::Director::instance().audio().callLog())
            if (call.call == "playEffect")
                files.push_back(call.file);
        return files;
    }

    // Children of a node of class T, in drawing order.
    template <class T>
    static std::vector<T*> childrenOf(const engine::Node* parent)
    {
        std::vector<T*> found;
        for (engine::Node* child : parent->getChildren())
            if (auto* typed = dynamic_cast<T*>(child))
                found.push_back(typed);
        return found;
    }

    // The objects of a live array, cast back to what the game put in.
    template <class T>
    static std::vector<T*> itemsOf(const engine::Array* array)
    {
        std::vector<T*> found;
        for (engine::Ref* item : array->items())
            found.push_back(static_cast<T*>(item));
        return found;
    }

    engine::Layer* battleLayer = nullptr;

private:
    static std::vector<engine::Array**> liveArrays() { return {&enemy_items, &enemy_Bullet, &player_Bullet, &props}; }
    static engine::Array* retained(engine::Array* array)
    {
        array->retain();
        return array;
    }
};

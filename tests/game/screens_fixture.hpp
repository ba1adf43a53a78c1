// A fresh director with the generated assets, a running scene and the
// game-wide state as a first start leaves it, for the screens' tests.
#pragma once

#include "EngineTestSupport.hpp"

#include "app/Globals.hpp"
#include "data/APPData.hpp"

#include "engine/AudioEngine.hpp"
#include "engine/Director.hpp"
#include "engine/FileUtils.hpp"
#include "engine/Layer.hpp"
#include "engine/Menu.hpp"
#include "engine/Sprite.hpp"
#include "engine/TouchDispatcher.hpp"

#include <functional>
#include <string>
#include <vector>

class ScreensTest : public cbtest::DirectorTest {
protected:
    void SetUp() override
    {
        DirectorTest::SetUp();
        director().fileUtils().setAssetsRoot(CB_ASSETS_DIR);
        director().audio().setCallLogEnabled(true);
        m_winSize = engine::Size(480, 800);
        CurrentLevel = 0;
        isAudioOn = true;
        isMusicOn = true;
        canPlayMusic = false;
        prev_time = 0;
        current_time = 200;
        scene = runScene();
    }

    void TearDown() override
    {
        DirectorTest::TearDown();
        APPData::purge();
    }

    // The audio engine's calls as "call file", with " loop" for looped
    // music, oldest first.
    static std::vector<std::string> audioCalls()
    {
        std::vector<std::string> calls;
        for (const engine::AudioCall& call : engine::Director::instance().audio().callLog())
            calls.push_back(call.call + (call.file.empty() ? "" : " " + call.file) + (call.loop ? " loop" : ""));
        return calls;
    }

    // The picture cell that the sound switch at place shows, in a screen's
    // menu of switches (empty when no switch stands there).
    static engine::Rect switchCellIn(const engine::Node* switches, engine::Vec2 place)
    {
        for (engine::Node* item : switches->getChildren())
            if (item->getPosition() == place) {
                auto* look =
                    static_cast<engine::MenuItemSprite*>(static_cast<engine::MenuItemToggle*>(item)->getSelectedItem());
                return look->getNormalImage()->getTextureRect();
            }
        return {};
    }

    void touch(engine::Vec2 from, engine::Vec2 to)
    {
        auto& touches = director().touchDispatcher();
        touches.touchBegan(from);
        touches.touchMoved(to);
        touches.touchEnded(to);
    }
    void tap(engine::Vec2 at) { touch(at, at); }

    // The first child of parent that satisfies match, or null.
    static engine::Node* childWhere(const engine::Node* parent, const std::function<bool(engine::Node*)>& match)
    {
        for (engine::Node* child : parent->getChildren())
            if (match(child))
                return child;
        return nullptr;
    }
    static engine::Node* childWithZ(const engine::Node* parent, int z)
    {
        return childWhere(parent, [z](engine::Node* n) { return n->getZOrder() == z; });
    }

    engine::Scene* scene = nullptr;
};

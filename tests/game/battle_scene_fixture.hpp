// A battle layer of level 1 on the headless director, built as the loading
// screen builds it (with the catalogue already registered), for the battle
// layer's, the controls' and the wave director's tests.
#pragma once

#include "battle_fixture.hpp"

#include "battle/BaseBullet.hpp"
#include "battle/GameManager.hpp"
#include "battle/GameScene.hpp"
#include "battle/PlayerPlane.hpp"

#include "engine/Gamepad.hpp"
#include "engine/KeyboardDispatcher.hpp"
#include "engine/Sprite.hpp"
#include "engine/TouchDispatcher.hpp"

#include <initializer_list>

class BattleSceneTest : public BattleTest {
protected:
    // Frames until the battle takes input (2.5 s).
    static constexpr int kStartFrames = 150;

    void SetUp() override
    {
        BattleTest::SetUp();
        battle = buildBattle();
    }

    GameScene* buildBattle()
    {
        auto* layer = engine::make<GameScene>();
        scene->addChild(layer);
        return layer;
    }

    // A fresh director and battle, with prepare run on the game-wide state
    // before the battle is built.
    template <class Prepare>
    void rebuild(Prepare prepare)
    {
        TearDown();
        BattleTest::SetUp();
        prepare();
        battle = buildBattle();
    }

    // Steps until input is taken.
    void startBattle() { stepFrames(kStartFrames); }

    PlayerPlane* plane() const { return battle->playerPlane; }
    GameManager* director() const { return battle->waveDirector; }
    engine::KeyboardDispatcher& keys() { return DirectorTest::director().keyboardDispatcher(); }
    engine::Gamepad& pad() { return DirectorTest::director().gamepad(); }

    // What the layer answers to a touch that begins at point (true: it
    // claims the touch); the touch then ends where it began.
    bool touchBegins(engine::Vec2 point)
    {
        engine::Touch touch(point);
        const bool claims = battle->onTouchBegan(touch);
        if (claims)
            battle->onTouchEnded(touch);
        return claims;
    }
    // A finger put down at from and moved to each point in turn, one frame
    // apart, then lifted.
    void drag(engine::Vec2 from, std::initializer_list<engine::Vec2> path)
    {
        auto& touches = DirectorTest::director().touchDispatcher();
        touches.touchBegan(from);
        engine::Vec2 last = from;
        for (engine::Vec2 point : path) {
            stepFrames(1);
            touches.touchMoved(point);
            last = point;
        }
        touches.touchEnded(last);
    }

    GameScene* battle = nullptr;
};

// A bullet of a given size and damage that reports its destruction, for
// the arrays the collision passes walk.
class TestBullet : public BaseBullet {
public:
    TestBullet(engine::Vec2 position, int hit, bool* destroyed = nullptr) : m_destroyed(destroyed)
    {
        initData(hit);
        setPosition(position);
    }
    ~TestBullet() override
    {
        if (m_destroyed)
            *m_destroyed = true;
    }
    void initData(int hit) override
    {
        damage = hit;
        setContentSize(engine::Size(10, 10));
    }
    void destory() override
    {
        ++destroyCalls;
        BaseBullet::destory();
    }
    int destroyCalls = 0;

private:
    bool* m_destroyed;
};

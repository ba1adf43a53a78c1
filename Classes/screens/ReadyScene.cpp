#include "screens/ReadyScene.hpp"

#include "app/Globals.hpp"
#include "screens/MainScene.hpp"

#include "engine/Actions.hpp"
#include "engine/Director.hpp"
#include "engine/Sprite.hpp"

namespace {

constexpr const char* kChangeCartoonTimer = "changeCartoon";
constexpr const char* kIntoMenuTimer = "intoMenu";

// A page comes in from the right, one screen width, while it fades in.
engine::Action* pageEntry(float w, float fadeSeconds, float moveSeconds)
{
    return engine::Spawn::create(engine::FadeTo::create(fadeSeconds, 255),
                                 engine::MoveBy::create(moveSeconds, engine::Vec2(-w, 0)));
}

} // namespace

ReadyScene::ReadyScene()
{
    const float w = m_winSize.width;
    const float h = m_winSize.height;

    cartoonStep = 0;
    firstPage = engine::Sprite::create("ready_page1.jpg");
    firstPage->setPosition(1.5f * w, h / 2);
    addChild(firstPage, 0);

    setKeypadEnabled(true);

    firstPage->setOpacity(10);
    firstPage->runAction(pageEntry(w, 0.6f, 0.3f));
    scheduleOnce(kChangeCartoonTimer, [this](float dt) { changeCartoon(dt); }, kPageSeconds);

    engine::Director::instance().touchDispatcher().addTargetedDelegate(this, 1, true);
}

void ReadyScene::changeCartoon(float)
{
    const float w = m_winSize.width;
    const float h = m_winSize.height;

    cartoonStep = 1;
    unscheduleAllTimers();

    firstPage->runAction(engine::Spawn::create(engine::FadeTo::create(0.5f, 0),
                                               engine::MoveBy::create(0.5f, engine::Vec2(-w, 0))));

    secondPage = engine::Sprite::create("ready_page2.jpg");
    secondPage->setPosition(1.5f * w, h / 2);
    addChild(secondPage);

    scheduleOnce(kIntoMenuTimer, [this](float dt) { intoMenu(dt); }, kPageSeconds);

    secondPage->setOpacity(0);
    secondPage->runAction(pageEntry(w, 0.6f, 0.5f));
}

void ReadyScene::intoMenu(float)
{
    const float w = m_winSize.width;

    unscheduleAllTimers();
    engine::Director::instance().touchDispatcher().removeDelegate(this);

    secondPage->runAction(engine::Spawn::create(
        engine::Sequence::create(engine::FadeTo::create(0.5f, 0), engine::CallFunc::create([this] { removeSelf(); })),
        engine::MoveBy::create(0.5f, engine::Vec2(-w, 0))));

    auto* menu = engine::make<MainScene>();
    menu->setPosition(w, 0);
    getParent()->addChild(menu);
    menu->runAction(engine::MoveBy::create(0.5f, engine::Vec2(-w, 0)));
}

void ReadyScene::removeSelf()
{
    // Also for a title taken away before its cartoon ends: the dispatcher
    // would keep it alive and hand it touches.
    engine::Director::instance().touchDispatcher().removeDelegate(this);
    setKeypadEnabled(false);
    removeAllChildren(true);
    removeFromParent(true);
}

bool ReadyScene::onTouchBegan(engine::Touch&)
{
    return true;
}

void ReadyScene::onTouchEnded(engine::Touch&)
{
    unscheduleAllTimers();
    if (cartoonStep == 0)
        changeCartoon(0);
    else if (cartoonStep == 1)
        intoMenu(0);
}

void ReadyScene::keyBackClicked()
{
    engine::Director::instance().end();
}

#include "screens/ReadyScene.hpp"

#include "app/Globals.hpp"
#include "screens/MainScene.hpp"
#include "screens/ScreenSlide.hpp"

#include "engine/Actions.hpp"
#include "engine/Director.hpp"
#include "engine/Sprite.hpp"

#include <functional>
#include <utility>

namespace {

constexpr const char* kChangeCartoonTimer = "changeCartoon";
constexpr const char* kIntoMenuTimer = "intoMenu";

constexpr float kFadeInSeconds = 0.6f;

// A page comes in from the right, one screen width, while it fades in.
engine::Action* pageEntry(float slideSeconds)
{
    return engine::Spawn::create(engine::FadeTo::create(kFadeInSeconds, 255), screenSlide(Towards::Left, slideSeconds));
}

// A page goes on to the left as it fades out; then, when given, runs once
// it has faded.
engine::Action* pageExit(std::function<void()> then = {})
{
    engine::FiniteTimeAction* fade = engine::FadeTo::create(kTitleSlideSeconds, 0);
    if (then)
        fade = engine::Sequence::create(fade, engine::CallFunc::create(std::move(then)));
    return engine::Spawn::create(fade, screenSlide(Towards::Left, kTitleSlideSeconds));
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

    setKeysEnabled(true);

    firstPage->setOpacity(10);
    firstPage->runAction(pageEntry(kSlideSeconds));
    scheduleOnce(
        kChangeCartoonTimer, [this](float dt) { changeCartoon(dt); }, kPageSeconds);

    engine::Director::instance().touchDispatcher().addTargetedDelegate(this, 1, true);
}

void ReadyScene::changeCartoon(float)
{
    const float w = m_winSize.width;
    const float h = m_winSize.height;

    cartoonStep = 1;
    unscheduleAllTimers();

    firstPage->runAction(pageExit());

    secondPage = engine::Sprite::create("ready_page2.jpg");
    secondPage->setPosition(1.5f * w, h / 2);
    addChild(secondPage);

    scheduleOnce(
        kIntoMenuTimer, [this](float dt) { intoMenu(dt); }, kPageSeconds);

    secondPage->setOpacity(0);
    secondPage->runAction(pageEntry(kTitleSlideSeconds));
}

void ReadyScene::intoMenu(float)
{
    unscheduleAllTimers();
    engine::Director::instance().touchDispatcher().removeDelegate(this);
    // The keys skip no further; the back key still ends the application.
    setKeyboardEnabled(false);

    // The title goes once its last page has faded out.
    secondPage->runAction(pageExit([this] { removeSelf(); }));
    slideIn(getParent(), engine::make<MainScene>(), Towards::Left, {.seconds = kTitleSlideSeconds});
}

void ReadyScene::removeSelf()
{
    // Also for a title taken away before its cartoon ends: the dispatcher
    // would keep it alive and hand it touches.
    engine::Director::instance().touchDispatcher().removeDelegate(this);
    setKeysEnabled(false);
    removeAllChildren(true);
    removeFromParent(true);
}

bool ReadyScene::onTouchBegan(engine::Touch&)
{
    return true;
}

void ReadyScene::onTouchEnded(engine::Touch&)
{
    skip();
}

void ReadyScene::onMenuCommand(MenuCommand command)
{
    if (command == MenuCommand::Press || command == MenuCommand::Back || command == MenuCommand::Pause)
        skip();
}

void ReadyScene::skip()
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

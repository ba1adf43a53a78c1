#include "screens/LoadingScene.hpp"

#include "app/Catalogue.hpp"
#include "app/Globals.hpp"
#include "battle/GameScene.hpp"

#include "engine/Actions.hpp"
#include "engine/Sprite.hpp"

#include <utility>

namespace {

constexpr float kStepSeconds = 0.3f;
constexpr float kSlideSeconds = 0.3f;

} // namespace

LoadingScene* LoadingScene::slideIn(engine::Node* parent, std::function<void()> then)
{
    const float w = m_winSize.width;
    auto* loading = engine::make<LoadingScene>();
    loading->setPosition(w, 0);
    parent->addChild(loading);
    engine::FiniteTimeAction* slide = engine::MoveBy::create(kSlideSeconds, engine::Vec2(-w, 0));
    if (then)
        slide = engine::Sequence::create(slide, engine::CallFunc::create(std::move(then)));
    loading->runAction(slide);
    return loading;
}

LoadingScene::LoadingScene()
{
    const float w = m_winSize.width;
    const float h = m_winSize.height;
    auto* background = engine::Sprite::create("menu_ui01.jpg");
    background->setPosition(w / 2, h / 2);
    addChild(background, 30, 1);
    auto* picture = engine::Sprite::create("loading_ui01.png");
    picture->setPosition(w / 2, h / 2);
    addChild(picture, 50, 1);
    scheduleOnce("loadRes", [this](float dt) { loadRes(dt); }, kStepSeconds);
}

void LoadingScene::loadRes(float)
{
    ::loadRes();
    scheduleOnce("goToGame", [this](float dt) { goToGame(dt); }, kStepSeconds);
}

void LoadingScene::goToGame(float)
{
    const float w = m_winSize.width;
    auto* battle = engine::make<GameScene>();
    runAction(engine::Sequence::create(engine::MoveBy::create(kSlideSeconds, engine::Vec2(-w, 0)),
                                       engine::CallFunc::create([this] { removeSelf(); })));
    battle->setPosition(w, 0);
    getParent()->addChild(battle);
    battle->runAction(engine::MoveBy::create(kSlideSeconds, engine::Vec2(-w, 0)));
}

void LoadingScene::removeSelf()
{
    removeAllChildren(true);
    removeFromParent(true);
}

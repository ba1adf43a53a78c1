/*
 * Bridges the level choice and the battle with a chain of two timers: the constructor draws the
 * picture and arms loadRes, which does the loading and arms goToGame, which slides the battle in
 * and has this layer removed.
 */
#include "screens/LoadingScene.hpp"

#include "app/Catalogue.hpp"
#include "app/Globals.hpp"
#include "battle/GameScene.hpp"
#include "screens/ScreenSlide.hpp"

#include "engine/Sprite.hpp"

#include <utility>

namespace {

// The picture stays this long before the loading work, and again after it.
constexpr float kStepSeconds = 0.3f;

} // namespace

LoadingScene* LoadingScene::slideIn(engine::Node* parent, std::function<void()> then)
{
    auto* loading = engine::make<LoadingScene>();
    ::slideIn(parent, loading, Towards::Left, {.then = std::move(then)});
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
    scheduleOnce(
        "loadRes", [this](float dt) { loadRes(dt); }, kStepSeconds);
}

void LoadingScene::loadRes(float)
{
    ::loadRes();
    // CurrentLevel is read when the timer fires, not at construction, so it must hold the chosen
    // level by then.
    preloadBattlePictures(CurrentLevel);
    scheduleOnce(
        "goToGame", [this](float dt) { goToGame(dt); }, kStepSeconds);
}

void LoadingScene::goToGame(float)
{
    handOver(this, engine::make<GameScene>(), Towards::Left, [this] { removeSelf(); });
}

void LoadingScene::removeSelf()
{
    removeAllChildren(true);
    // Comes last because it may release this layer; no member may be touched after it.
    removeFromParent(true);
}

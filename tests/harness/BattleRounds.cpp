#include "BattleRounds.hpp"

#include "host/BattleOnStage.hpp"
#include "host/InputFeed.hpp"

#include "app/Globals.hpp"
#include "battle/GameScene.hpp"
#include "screens/ChooseScene.hpp"
#include "screens/GameOverScene.hpp"
#include "screens/MainScene.hpp"
#include "screens/PauseScene.hpp"

#include "engine/Animation.hpp"
#include "engine/Director.hpp"
#include "engine/Layer.hpp"
#include "engine/Menu.hpp"
#include "engine/Sprite.hpp"
#include "engine/SpriteFrame.hpp"
#include "engine/Texture.hpp"

#include <stdexcept>
#include <string>

namespace harness {

namespace {

// Far more than any screen takes to come, or a level to be won.
constexpr int kPatienceFrames = 60 * 60 * 20;

engine::Director& director()
{
    return engine::Director::instance();
}

// The first node under root, depth first, that is a T and satisfies match.
template <class T, class Match>
T* findNode(engine::Node* root, Match match)
{
    if (!root)
        return nullptr;
    if (auto* node = dynamic_cast<T*>(root); node && match(*node))
        return node;
    for (engine::Node* child : root->getChildren())
        if (T* found = findNode<T>(child, match))
            return found;
    return nullptr;
}

template <class T>
T* onStage()
{
    return findNode<T>(director().getRunningScene(), [](const T&) { return true; });
}

engine::MenuItem* menuItem(engine::Node* screen, int tag)
{
    return findNode<engine::MenuItem>(screen, [tag](const engine::MenuItem& item) { return item.getTag() == tag; });
}

// A screen that has slid into place takes its touches.
bool settled(const engine::Node* screen)
{
    return screen && screen->getPosition() == engine::Vec2(0, 0) && screen->numberOfRunningActions() == 0;
}

} // namespace

CacheSizes cacheSizes()
{
    engine::Director& d = director();
    return {d.textureCache().textures().size(), d.textureCache().liveTextureCount(), d.spriteFrameCache().count(),
            d.animationCache().animations().size()};
}

BattleRounds::BattleRounds(int leaveEvery, int leaveAfterFrames, long seed)
    : m_run(1, true, seed), m_leaveEvery(leaveEvery), m_leaveAfterFrames(leaveAfterFrames)
{}

BattleRounds::~BattleRounds() = default;

int BattleRounds::playBattle()
{
    ++m_battles;
    // The battle before may still be sliding away.
    waitFor("the battle", [this] {
        GameScene* battle = host::battleOnStage();
        return battle && battle != m_battle.get() && battle->isStarted;
    });
    m_battle = host::battleOnStage();
    if (m_battles % m_leaveEvery == 0)
        leaveThroughPause();
    else
        continueFromResults();
    return m_battles;
}

void BattleRounds::frame()
{
    m_run.steer();
    game().step();
}

void BattleRounds::waitFor(const char* what, const std::function<bool()>& ready)
{
    for (int i = 0; i < kPatienceFrames; ++i) {
        if (ready())
            return;
        frame();
    }
    throw std::runtime_error("battle " + std::to_string(m_battles) + ": never came: " + what);
}

void BattleRounds::tap(const engine::Node& node)
{
    const engine::Size size = node.getContentSize();
    const engine::Vec2 middle = node.convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
    // A frame first for the pilot to lift its finger off a battle that has
    // stopped; then the tap, with the pilot out of the way.
    frame();
    touch(host::Touch::Phase::Down, middle);
    game().step();
    touch(host::Touch::Phase::Up, middle);
}

void BattleRounds::touch(host::Touch::Phase phase, engine::Vec2 point)
{
    game().inputs().deliver(host::Touch{phase, point}, game().nowMs());
}

void BattleRounds::continueFromResults()
{
    waitFor("the results", [] { return CurrentTag == kTagResults; });
    tap(*menuItem(onStage<GameOverScene>(), GameOverScene::kTagContinue));
}

void BattleRounds::leaveThroughPause()
{
    for (int i = 0; i < m_leaveAfterFrames && CurrentTag == kTagPlaying; ++i)
        frame();
    // The pilot never pauses; the player does, here with the pause key.
    waitFor("the battle running", [] { return CurrentTag == kTagPlaying; });
    for (const bool down : {true, false})
        game().inputs().deliver(host::KeyChange{engine::KeyCode::P, down}, game().nowMs());
    waitFor("the pause overlay", [] { return settled(onStage<PauseScene>()); });
    tap(*menuItem(onStage<PauseScene>(), PauseScene::kTagMainMenu));
    waitFor("the main menu", [] { return !host::battleOnStage() && settled(onStage<MainScene>()); });
    tap(*menuItem(onStage<MainScene>(), MainScene::kTagLevelSelect));
    waitFor("the level select", [] { return settled(onStage<ChooseScene>()); });
    const ChooseScene& choose = *onStage<ChooseScene>();
    tap(*choose.getCard(choose.getCurrentIndex()));
}

} // namespace harness

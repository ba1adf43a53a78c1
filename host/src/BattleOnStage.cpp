/*
 * Returns the shared battle scene only while it is, or sits anywhere below, the running scene;
 * otherwise null.
 */
#include "host/BattleOnStage.hpp"

#include "battle/GameScene.hpp"

#include "engine/Director.hpp"

namespace host {

GameScene* battleOnStage()
{
    GameScene* battle = GameScene::shareBaseScene();
    const engine::Node* scene = engine::Director::instance().getRunningScene();
    for (const engine::Node* node = battle; node; node = node->getParent())
        if (node == scene)
            return battle;
    return nullptr;
}

} // namespace host

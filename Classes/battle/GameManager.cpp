#include "battle/GameManager.hpp"

#include "app/Globals.hpp"
#include "battle/BaseBullet.hpp"
#include "battle/PlayerPlane.hpp"
#include "battle/Props.hpp"

#include "engine/Ref.hpp"

namespace {

// The beams are tested on every fifth pass.
constexpr std::int32_t kBeamPassInterval = 5;

// Walks the array in order and hands each element to visit, which answers
// whether the element is used up. A used-up one is destroyed and taken out
// without skipping the element after it. It is held meanwhile: its own
// destory may take it out of the array already (a player bullet does).
template <class T, class Visit>
void sweep(engine::Array* array, Visit visit)
{
    for (std::size_t i = 0; i < array->count();) {
        engine::RefPtr<T> item(static_cast<T*>(array->at(i)));
        if (!visit(item.get())) {
            ++i;
            continue;
        }
        item->destory();
        array->remove(item.get());
    }
}

// A new empty array in place of the one the global holds.
void replaceArray(engine::Array*& global)
{
    if (global)
        global->release();
    global = new engine::Array();
}

void emptyArray(engine::Array* array)
{
    if (array)
        array->clear();
}

} // namespace

GameManager::GameManager(engine::Layer* layer, PlayerPlane* plane) : playerPlane(plane), enemyLayer(layer)
{
    replaceArray(enemy_items);
    replaceArray(props);
    replaceArray(player_Bullet);
    m_playerBullets = player_Bullet;
    // Bullets left from an earlier battle are dropped.
    emptyArray(enemy_Bullet);
}

GameManager::~GameManager()
{
    // A later battle may have started already; the arrays are then its own.
    if (player_Bullet != m_playerBullets.get())
        return;
    emptyArray(enemy_items);
    emptyArray(props);
    emptyArray(player_Bullet);
    emptyArray(enemy_Bullet);
}

void GameManager::ScreenATK(bool /*killAll*/)
{
    // killAll decides how the ordinary enemies are hurt; they join this
    // pass with the enemy class.
    sweep<BaseBullet>(enemy_Bullet, [](BaseBullet* bullet) {
        bullet->isDead = true;
        return true;
    });
}

int GameManager::detection()
{
    ++passCount;

    // Used-up player bullets are destroyed by the pass over the enemies, as
    // each enemy meets them. While no enemy is on the field (a battle's
    // start, the gaps between waves) that pass meets none, and the bullets
    // would pile up in player_Bullet and in the plane's batch for ever; so
    // then they are taken away here.
    if (enemy_items->count() == 0)
        sweep<BaseBullet>(player_Bullet, [](BaseBullet* bullet) { return bullet->isDead; });

    planeRect = playerPlane->getColliderRect();
    sweep<BaseBullet>(enemy_Bullet, [this](BaseBullet* bullet) {
        if (!bullet->isDead && planeRect.intersectsRect(bullet->getColliderRect())) {
            playerPlane->hurt(bullet->damage);
            bullet->isDead = true;
        }
        return bullet->isDead;
    });

    if (playerPlane->isTransformed && passCount % kBeamPassInterval == 0)
        playerPlane->detectionRect(boss);
    return 0;
}

void GameManager::detectionProps()
{
    propRect = playerPlane->getColliderRect();
    sweep<Props>(props, [this](Props* item) {
        currentProp = item;
        if (!item->isDead && propRect.intersectsRect(item->getColiderRect())) {
            playerPlane->getProps(item);
            item->isDead = true;
        }
        return item->isDead;
    });
    // The last item tested may be gone now.
    currentProp = nullptr;
}

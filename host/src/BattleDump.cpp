/*
 * Turns the battle on stage into a JSON tree read from the live game objects. dumpBattle is the
 * entry point: it gives null when no battle is on stage, otherwise it takes the layer's fields and
 * adds a section for each kind of object. The plane, the director and the boss are reached through
 * the battle, while bullets, enemies and items come from global arrays. Nothing is cached, so each
 * call shows the state at that moment.
 */
#include "host/BattleDump.hpp"

#include "host/BattleOnStage.hpp"
#include "host/StateDump.hpp"

#include "app/Globals.hpp"
#include "battle/BaseBullet.hpp"
#include "battle/BossOne.hpp"
#include "battle/EnemyPlane.hpp"
#include "battle/GameManager.hpp"
#include "battle/GameScene.hpp"
#include "battle/PlayerPlane.hpp"
#include "battle/Props.hpp"

#include "engine/Layer.hpp"
#include "engine/Ref.hpp"

namespace host {

namespace {

JsonValue point(engine::Vec2 p)
{
    return jsonPair(p.x, p.y);
}

// Each element of a live-object array, as its class (the arrays hold
// nothing else).
template <class T, class Dump>
JsonValue dumpArray(const engine::Array* array, Dump dump)
{
    // Elements keep the array's order, so an index in the dump is the index in the live array. A
    // null array gives an empty list, not null, and readers can treat both alike.
    JsonValue out = JsonValue::array();
    if (!array)
        return out;
    // The cast is unchecked: T must be the class the array really holds.
    for (engine::Ref* item : array->items())
        out.push(dump(*static_cast<const T*>(item)));
    return out;
}

// Serves both the player's and the enemies' bullets, so a field added here appears in both lists.
JsonValue dumpBullet(const BaseBullet& bullet)
{
    JsonValue out = JsonValue::object();
    out.set("kind", bullet.kind);
    out.set("pos", point(bullet.getPosition()));
    out.set("speed", point(bullet.speed));
    out.set("damage", bullet.damage);
    // Dead objects still in their array are dumped too. The length of a list can therefore exceed
    // the number of live objects; this flag tells them apart.
    out.set("isDead", bullet.isDead);
    out.set("rotation", bullet.getRotation());
    return out;
}

// What every plane has; the enemy and the boss add their own fields.
void addPlaneBasics(JsonValue& out, const BasePlane& plane)
{
    out.set("pos", point(plane.getPosition()));
    out.set("blood", plane.blood);
    out.set("isDead", plane.isDead);
}

} // namespace

JsonValue dumpBattle()
{
    const GameScene* battle = battleOnStage();
    if (!battle)
        return nullptr;
    // The layer's fields lie at the top level of the result, beside the sections added below, so a
    // new section needs a key that dumpBattleLayer does not use.
    JsonValue out = dumpBattleLayer(*battle);
    // Both the plane and the director are dereferenced without a test: a battle on stage must
    // already have them.
    out.set("plane", dumpPlane(*battle->playerPlane));
    out.set("playerBullets", dumpPlayerBullets());
    out.set("director", dumpDirector(*battle->waveDirector));
    out.set("enemies", dumpEnemies());
    out.set("enemyBullets", dumpEnemyBullets());
    out.set("items", dumpItems());
    out.set("boss", dumpBoss(*battle->waveDirector));
    return out;
}

// Holds only the scene's own scalars and scroll state. It returns a plain object so that
// dumpBattle can go on adding sections to it.
JsonValue dumpBattleLayer(const GameScene& battle)
{
    JsonValue out = JsonValue::object();
    out.set("frameCount", battle.frameCount);
    out.set("runState", battle.runState);
    out.set("isStarted", battle.isStarted);
    out.set("speedBurst", battle.speedBurst);
    out.set("burstStep", battle.burstStep);
    out.set("bgSpeed", point(battle.bgSpeed));
    out.set("bgWraps", battle.bgWraps);
    out.set("bgFlip", battle.bgFlip);
    out.set("parallaxOffset", battle.parallaxOffset);
    out.set("isDragging", battle.isDragging);
    out.set("objectLayer", point(battle.objectLayer->getPosition()));
    return out;
}

JsonValue dumpPlane(const PlayerPlane& plane)
{
    JsonValue out = JsonValue::object();
    out.set("pos", point(plane.getPosition()));
    out.set("blood", plane.blood);
    // Kept apart from blood, not summed, so a check can tell a hit on the shield from one on the
    // plane.
    out.set("shieldPoints", plane.shieldPoints);
    out.set("isDead", plane.isDead);
    out.set("isInvincible", plane.isInvincible);
    out.set("isReady", plane.isReady);
    out.set("isTransformed", plane.isTransformed);
    out.set("energy", plane.energy);
    out.set("killCount", plane.killCount);
    out.set("score", plane.score);
    out.set("weaponType", plane.weaponType);
    out.set("weaponPower", plane.weaponPower);
    out.set("hasItemMissiles", plane.hasItemMissiles);
    // The whole array in index order, so one upgrade can be checked by its position.
    out.set("upgradeLevels", jsonIntArray(plane.upgradeLevels));
    out.set("shotCounter", plane.shotCounter);
    out.set("missileCounter", plane.missileCounter);
    out.set("blinkCount", plane.blinkCount);
    out.set("visible", plane.isVisible());
    out.set("frame", plane.frameName());
    return out;
}

JsonValue dumpPlayerBullets()
{
    return dumpArray<BaseBullet>(player_Bullet, dumpBullet);
}

JsonValue dumpEnemies()
{
    return dumpArray<EnemyPlane>(enemy_items, [](const EnemyPlane& enemy) {
        JsonValue out = JsonValue::object();
        out.set("type", enemy.type);
        out.set("mode", enemy.mode);
        // Adds pos, blood and isDead, the part shared with the boss; a change to those keys alters
        // both dumps.
        addPlaneBasics(out, enemy);
        out.set("leftField", enemy.leftField);
        out.set("enterState", enemy.enterState);
        out.set("shotCount", enemy.shotCount);
        out.set("rotation", enemy.getRotation());
        out.set("speed", point(enemy.speed));
        return out;
    });
}

JsonValue dumpEnemyBullets()
{
    return dumpArray<BaseBullet>(enemy_Bullet, dumpBullet);
}

JsonValue dumpItems()
{
    return dumpArray<Props>(props, [](const Props& item) {
        JsonValue out = JsonValue::object();
        out.set("kind", item.kind);
        out.set("pos", point(item.getPosition()));
        out.set("drift", point(item.drift));
        out.set("value", item.value);
        out.set("isDead", item.isDead);
        return out;
    });
}

JsonValue dumpDirector(const GameManager& director)
{
    JsonValue out = JsonValue::object();
    out.set("groupCount", director.groupCount);
    out.set("passCount", director.passCount);
    out.set("hasMoreGroups", director.hasMoreGroups);
    out.set("waitMs", director.waitMs);
    out.set("cardPending", director.cardPending);
    // The key is shorter than the member's name; expectations must use "released".
    out.set("released", director.releasedRecords);
    return out;
}

// Null while the director holds no boss, so the key is present in the battle's dump either way. A
// dead boss that the director still holds is dumped in full, with isDead true.
JsonValue dumpBoss(const GameManager& director)
{
    if (!director.boss)
        return nullptr;
    const BossOne& boss = *director.boss;
    JsonValue out = JsonValue::object();
    addPlaneBasics(out, boss);
    out.set("maxBlood", boss.maxBlood);
    out.set("isFiring", boss.isFiring);
    out.set("phase", boss.phase);
    out.set("scriptStep", boss.scriptStep);
    out.set("shootInterval", boss.shootInterval);
    out.set("spinCount", boss.spinCount);
    out.set("laserOn", boss.laserOn);
    out.set("laserArmed", boss.laserArmed);
    out.set("laserMode", boss.laserMode);
    out.set("texture", boss.texture());
    return out;
}

} // namespace host

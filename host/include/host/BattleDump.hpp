// The battle's section of the state dump: the battle layer, the player's
// plane and bullets, the wave director, the enemies and their bullets, the
// items and the boss. The names are fixed for every battle issue; a part
// the game does not have yet is null or an empty array.
#pragma once

#include "host/Json.hpp"

class GameManager;
class GameScene;
class PlayerPlane;

namespace host {

// Null while no battle layer is on the stage.
JsonValue dumpBattle();

// The parts, one at a time.
JsonValue dumpBattleLayer(const GameScene& battle);
JsonValue dumpPlane(const PlayerPlane& plane);
// The live-object arrays in order.
JsonValue dumpPlayerBullets();
JsonValue dumpEnemies();
JsonValue dumpEnemyBullets();
JsonValue dumpItems();
JsonValue dumpDirector(const GameManager& director);
// Null until the boss has come.
JsonValue dumpBoss(const GameManager& director);

} // namespace host

// The battle layer a player would see: the most recently built one, while
// it stands in the running scene. The state dump and the autoplay pilot
// both read the battle through it.
#pragma once

class GameScene;

namespace host {

// Null while no battle layer is on the stage.
GameScene* battleOnStage();

} // namespace host

// Every sound the game plays by file name: the two music tracks and the
// effects.
#pragma once

namespace catalogue {

struct Sound {
    const char* file; // relative to the assets folder
    bool isMusic;
};

inline constexpr Sound kSounds[] = {
    {"music/bg_menu.ogg", true}, {"music/bg_stage1.ogg", true}, {"music/player_shoot.ogg", false},
    {"music/laser.ogg", false},  {"music/get_item.ogg", false}, {"music/enemy_bomb.ogg", false},
    {"music/button.ogg", false}, {"music/gamewin.ogg", false},
};

} // namespace catalogue

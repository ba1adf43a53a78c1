// The two sound switches that the main menu and the pause overlay show in
// their top right corner: pictures cut from "musicControl.png", their
// places, and the flip that shows and saves the new value.
#pragma once

#include "engine/Menu.hpp"

namespace engine {
class Sprite;
}

struct SoundSwitches {
    engine::Sprite* musicSprite = nullptr;
    engine::Sprite* audioSprite = nullptr;
    // The two switches themselves, for the keys to choose.
    engine::MenuItem* musicItem = nullptr;
    engine::MenuItem* audioItem = nullptr;
};

// Adds the music switch at (0.75 w, 0.93 h) and the sound-effect switch at
// (0.86 w, 0.93 h) to menu, each a one-state toggle showing the cell of its
// switch's current value; menu is placed at the origin.
SoundSwitches addSoundSwitches(engine::Menu* menu, engine::MenuCallback onMusic, engine::MenuCallback onAudio);

// Invert isAudioOn / isMusicOn, show the new cell and save the switch at
// once. What the music itself does is up to the screen.
void flipAudioSwitch(engine::Sprite* audioSprite);
void flipMusicSwitch(engine::Sprite* musicSprite);

/*
 * Makes the two sound switches and flips them. The globals isMusicOn and isAudioOn hold the state,
 * and the sprites merely show it, so each flip changes the global first, then picks the cell and
 * saves.
 */
#include "screens/SoundSwitches.hpp"

#include "app/Catalogue.hpp"
#include "app/Globals.hpp"
#include "app/SavedValues.hpp"

#include "engine/Sprite.hpp"

#include <utility>

namespace {

constexpr const char* kSwitchPicture = catalogue::kSoundSwitches.file;

// Cells of the switch picture: the sound-effect row on top, music below;
// the "on" cell on the left.
engine::Rect audioCell(bool on)
{
    return cellOf(catalogue::kSoundSwitches, on ? 0 : 1);
}

engine::Rect musicCell(bool on)
{
    // Music takes the second pair of cells: 2 for on and 3 for off.
    return cellOf(catalogue::kSoundSwitches, on ? 2 : 3);
}

engine::MenuItemToggle* toggle(engine::Sprite* picture, float x, float y, engine::MenuCallback callback)
{
    // The one picture serves as both normal and selected look, so the toggle itself never changes
    // what is shown; the flip functions do that through the sprite.
    auto* item =
        engine::MenuItemToggle::create(std::move(callback), {engine::MenuItemSprite::create(picture, picture)});
    item->setPosition(x, y);
    return item;
}

} // namespace

SoundSwitches addSoundSwitches(engine::Menu* menu, engine::MenuCallback onMusic, engine::MenuCallback onAudio)
{
    const float w = m_winSize.width;
    const float h = m_winSize.height;
    SoundSwitches switches;
    switches.musicSprite = engine::Sprite::create(kSwitchPicture, musicCell(isMusicOn));
    switches.audioSprite = engine::Sprite::create(kSwitchPicture, audioCell(isAudioOn));
    switches.musicItem = toggle(switches.musicSprite, 0.75f * w, 0.93f * h, std::move(onMusic));
    switches.audioItem = toggle(switches.audioSprite, 0.86f * w, 0.93f * h, std::move(onAudio));
    menu->addChild(switches.musicItem);
    menu->addChild(switches.audioItem);
    // With the menu at the origin, item positions are screen positions: on 480 by 800 the music
    // switch sits at (360, 744).
    menu->setPosition(0, 0);
    return switches;
}

void flipAudioSwitch(engine::Sprite* audioSprite)
{
    isAudioOn = !isAudioOn;
    audioSprite->setTextureRect(audioCell(isAudioOn));
    saveNow({&isAudioOn});
}

void flipMusicSwitch(engine::Sprite* musicSprite)
{
    isMusicOn = !isMusicOn;
    musicSprite->setTextureRect(musicCell(isMusicOn));
    saveNow({&isMusicOn});
}

// The battle's sound effects: each plays only while the effects switch is on.
#pragma once

#include "app/Globals.hpp"

#include "engine/AudioEngine.hpp"
#include "engine/Director.hpp"

inline void playSoundEffect(const char* file)
{
    if (isAudioOn)
        engine::Director::instance().audio().playEffect(file);
}

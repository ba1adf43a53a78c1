/*
 * Each function fills a zeroed SDL_Event and hands it to SDL_PushEvent, which copies it, so the
 * local may go out of scope. Nothing is handled here: a pushed event waits until the program next
 * takes events from SDL.
 */
#include "SyntheticInput.hpp"

#include <SDL.h>

namespace engine_sdl {

namespace {

SDL_Keycode sdlKeyOf(SyntheticKey key)
{
    switch (key) {
    case SyntheticKey::F11: return SDLK_F11;
    case SyntheticKey::Return: return SDLK_RETURN;
    case SyntheticKey::Escape: return SDLK_ESCAPE;
    case SyntheticKey::Right: return SDLK_RIGHT;
    }
    return SDLK_UNKNOWN;
}

} // namespace

void pushKey(SyntheticKey key, bool down, bool alt)
{
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = sdlKeyOf(key);
    // The scancode is looked up from the keycode, so both name the same key under the current
    // layout; SDLK_UNKNOWN yields the unknown scancode.
    event.key.keysym.scancode = SDL_GetScancodeFromKey(event.key.keysym.sym);
    event.key.keysym.mod = alt ? KMOD_LALT : KMOD_NONE;
    SDL_PushEvent(&event);
}

void pushMouseMotion(int x, int y)
{
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    SDL_PushEvent(&event);
}

void pushMouseButton(int x, int y, bool down)
{
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.button.x = x;
    event.button.y = y;
    SDL_PushEvent(&event);
}

} // namespace engine_sdl

/*
 * Holds one share of an SDL subsystem, or of SDL_ttf for Core, for as long as the object lives. A
 * failed start leaves the reason in m_error and gives nothing back on destruction.
 */
#include "engine_sdl/SdlLibrary.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

namespace engine_sdl {

namespace {

Uint32 sdlFlag(SdlLibrary::Subsystem subsystem)
{
    switch (subsystem) {
    case SdlLibrary::Subsystem::Video: return SDL_INIT_VIDEO;
    case SdlLibrary::Subsystem::Audio: return SDL_INIT_AUDIO;
    case SdlLibrary::Subsystem::GameController: return SDL_INIT_GAMECONTROLLER;
    case SdlLibrary::Subsystem::Core: break;
    }
    return 0;
}

} // namespace

SdlLibrary::SdlLibrary(Subsystem subsystem) : m_subsystem(subsystem)
{
    if (subsystem == Subsystem::Core) {
        // The software renderer and SDL_image need no subsystem; text needs
        // SDL_ttf, which counts its own initialisations.
        m_ok = TTF_Init() == 0;
        if (!m_ok)
            m_error = TTF_GetError();
        return;
    }
    m_ok = SDL_InitSubSystem(sdlFlag(subsystem)) == 0;
    if (!m_ok)
        m_error = SDL_GetError();
}

SdlLibrary::~SdlLibrary()
{
    if (!m_ok)
        return;
    if (m_subsystem == Subsystem::Core)
        TTF_Quit();
    else
        SDL_QuitSubSystem(sdlFlag(m_subsystem));
    // SDL and SDL_ttf count their users, so SDL_Quit waits until the last share of both is gone.
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0 && TTF_WasInit() == 0)
        SDL_Quit();
}

} // namespace engine_sdl

// Keeps SDL and its satellite libraries initialised while any part of the
// backend needs them. SDL counts the initialisations of each subsystem, so
// every holder asks for exactly what it uses and the last one out shuts it
// down: video only for a window, audio only for a real sound device, game
// controllers only where a window can have them.
#pragma once

#include <string>

namespace engine_sdl {

class SdlLibrary {
public:
    enum class Subsystem { Core, Video, Audio, GameController };

    explicit SdlLibrary(Subsystem subsystem);
    ~SdlLibrary();
    SdlLibrary(const SdlLibrary&) = delete;
    SdlLibrary& operator=(const SdlLibrary&) = delete;

    // False when SDL refused to start the subsystem; error() then says why,
    // for the holder to report.
    bool ok() const { return m_ok; }
    const std::string& error() const { return m_error; }

private:
    Subsystem m_subsystem;
    bool m_ok = false;
    std::string m_error;
};

} // namespace engine_sdl

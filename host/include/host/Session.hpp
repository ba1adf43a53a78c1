// One run of the game in a host: wires the host's devices, clock and
// folders into the engine, launches through the surface-creation entry, and
// carries the background, foreground and surface paths. Tears the engine
// down when it goes, so a run ends without leaks.
#pragma once

#include "app/Globals.hpp"

#include <cstdint>
#include <string>

namespace engine {
class AudioDevice;
class Clock;
class RenderDevice;
class VirtualClock;
} // namespace engine

namespace host {

class GameHost;

// The levels openLevel opens: those of the level select.
inline constexpr int kFirstLevel = 1;
inline constexpr int kLastLevel = kLevelCount;

// The settings store's file in the data folder.
inline constexpr const char* kSettingsFile = "settings.xml";

struct SessionSetup {
    std::string assetsFolder;
    std::string dataFolder;
    engine::RenderDevice* renderDevice = nullptr;
    engine::AudioDevice* audioDevice = nullptr;
    engine::Clock* clock = nullptr;
    // Headless runs keep the audio call log for the state dump.
    bool logAudioCalls = false;
    long seed = 1;
    // Whether the game may write in the data folder. When it may not
    // (another copy of the game saves there, or it cannot be written) the
    // game reads the saved values and the data files there and writes
    // nothing: no save, no copy of a data file.
    bool saves = true;
};

// After a stall (a dragged window, a page in a background tab, a debugger)
// a host catches up at most this much time; the rest is dropped rather
// than played back at high speed.
inline constexpr double kMostCaughtUpSeconds = 0.25;

// One frame on a virtual clock, as fast as it goes: the clock moves one
// frame step, the director runs the frame and the audio device catches up.
void stepHeadless(engine::VirtualClock& clock, engine::AudioDevice& audio);

class Session {
public:
    Session(GameHost& host, const SessionSetup& setup);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // The first surface: makes the application object and launches it.
    void launch(int width, int height);
    // A surface made again (or a lost render device): reloads what it held.
    void recreateSurface();

    // Each calls the application only on a real change, so a repeated
    // "background" is one transition.
    void enterBackground();
    void enterForeground();
    // A battle under way pauses with its overlay, as its pause button
    // would; anything else is left as it is. The desktop window's rule for
    // losing the focus, before it goes to the background.
    void pauseBattle();

    // Skips the title and the menus: the loading screen of level slides
    // in as if the level had been chosen on the level select.
    void openLevel(int level);

    // Answers an exit question that is waiting. When the game has ended the
    // application, saves through the background path, as the platform does
    // on the way out, and returns true.
    bool finishIfEnded(std::int64_t nowMs);

private:
    GameHost& m_host;
    int m_width = 0;
    int m_height = 0;
};

} // namespace host

// One level played headless in this process, frame by frame: a fresh data
// folder (a first start: no gold, no upgrades, unless a settings file is
// given to start from), the level opened as with --level, and the pilot at
// the controls or nobody. The benchmarks time what they need around each
// frame. One at a time: the engine is one per process.
#pragma once

#include "HeadlessGame.hpp"

#include "host/Autopilot.hpp"
#include "host/AutoplaySummary.hpp"

#include <filesystem>
#include <memory>
#include <string>

namespace harness {

// A folder of its own under the temporary folder, removed with the object.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& name);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

// The assets folder of the build tree.
std::string assetsFolder();

class LevelRun {
public:
    // steered false leaves the plane alone for the whole level. A level
    // file, when given, is played in place of the shipped one; a settings
    // file, when given, is the saved state the game starts from.
    LevelRun(int level, bool steered, long seed = 1, const std::string& levelFile = {},
             const std::string& settingsFile = {});
    ~LevelRun();

    // One frame; true once the results are up (the figures are final).
    bool frame();
    // Its parts, to be timed apart: the pilot's input, then the game's frame
    // (game().step()), then the tally, true once the results are up.
    void steer();
    bool tally();
    // Frames until the results; the figures.
    const host::BattleFigures& playToResults();

    HeadlessGame& game() { return *m_game; }
    const host::BattleFigures& figures() const { return m_tally->figures(); }

private:
    ScratchFolder m_data;
    std::unique_ptr<HeadlessGame> m_game;
    // Both hold battle objects, so they go before the game.
    std::unique_ptr<host::Autopilot> m_pilot;
    std::unique_ptr<host::BattleTally> m_tally;
};

} // namespace harness

/*
 * Sets up one level in a scratch data folder and plays it frame by frame. The constructor fills
 * the folder, launches the game on it and opens the level; after that each frame is the pilot's
 * input, the game's step and the tally, in that order.
 */
#include "LevelRun.hpp"

#include <stdexcept>

#include <unistd.h>

#ifndef CB_ASSETS_DIR
#error "CB_ASSETS_DIR names the build tree's assets folder"
#endif

namespace harness {

namespace {

// Folders of one process told apart.
int g_folders = 0;

} // namespace

// The process id and the counter keep names apart: the first folder of process 1234, for level 6,
// ends in cb-level6-1234-1.
ScratchFolder::ScratchFolder(const std::string& name)
    : m_path(std::filesystem::temp_directory_path() /
             ("cb-" + name + "-" + std::to_string(::getpid()) + "-" + std::to_string(++g_folders)))
{
    // Process ids come round again, and copy_file throws when its target already exists.
    std::filesystem::remove_all(m_path);
    std::filesystem::create_directories(m_path);
}

ScratchFolder::~ScratchFolder()
{
    // With an error code remove_all reports failure instead of throwing, which a destructor must
    // not do.
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

std::string assetsFolder()
{
    return CB_ASSETS_DIR;
}

namespace {

// The game plays the copy of the level file in its data folder and starts
// from the settings file there.
const std::filesystem::path& withFiles(const std::filesystem::path& data, const std::string& levelFile,
                                       const std::string& settingsFile)
{
    if (!levelFile.empty())
        std::filesystem::copy_file(levelFile, data / "level.xml");
    if (!settingsFile.empty())
        std::filesystem::copy_file(settingsFile, data / host::kSettingsFile);
    return data;
}

} // namespace

// m_data is declared before m_game, so the folder exists and is filled before the launch reads it.
LevelRun::LevelRun(int level, bool steered, long seed, const std::string& levelFile, const std::string& settingsFile)
    : m_data("level" + std::to_string(level)),
      m_game(HeadlessGame::launch(assetsFolder(), withFiles(m_data.path(), levelFile, settingsFile).string(), seed))
{
    if (!m_game)
        throw std::runtime_error("cannot start the software renderer");
    m_game->session().openLevel(level);
    if (steered)
        m_pilot = std::make_unique<host::Autopilot>(m_game->inputs());
    m_tally = std::make_unique<host::BattleTally>();
}

LevelRun::~LevelRun()
{
    m_pilot.reset();
    m_tally.reset();
}

bool LevelRun::frame()
{
    steer();
    m_game->step();
    return tally();
}

void LevelRun::steer()
{
    if (m_pilot)
        m_pilot->beforeFrame(m_game->nowMs());
}

bool LevelRun::tally()
{
    return m_tally->afterFrame();
}

const host::BattleFigures& LevelRun::playToResults()
{
    // No frame limit here: only the tally ends the loop.
    while (!frame()) {
    }
    return figures();
}

} // namespace harness

// The application object: fixes the design surface at launch, loads the
// saved state and the data files, shows the first screen, and saves and
// pauses when the application goes to the background.
#pragma once

#include "engine/Application.hpp"

#include <set>
#include <string>

class GameApp : public engine::Application {
public:
    // The design surface every position of the game is given in.
    static constexpr float kDesignWidth = 480;
    static constexpr float kDesignHeight = 800;

    GameApp() = default;
    ~GameApp() override;

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    // Loads every saved key into the game-wide state, then the data files.
    void readCounts();
    // Writes every game-wide value that has a saved key, all in one write
    // of the settings file.
    void savaCounts();

    // The keys the settings store keeps for the game (from savedValues()).
    static std::set<std::string> savedKeys();
};

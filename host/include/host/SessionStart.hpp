// What a session starts from besides its inputs: the seed, the level opened
// straight away, the saved values and the data files of the data folder. A
// recording carries it, so that its replay in a fresh data folder starts
// from the same saved state as the session did.
#pragma once

#include "engine/Settings.hpp"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace host {

struct DataFile {
    // One of FileParse::dataFileNames().
    std::string name;
    std::string contents;
};

struct SessionStart {
    std::optional<long> seed;
    std::optional<int> level;
    // Saved keys and their values, in the order the game saves them.
    std::vector<std::pair<std::string, engine::Settings::Value>> settings;
    std::vector<DataFile> dataFiles;

    // Whether there are saved values or data files to put in place before
    // the launch.
    bool carriesSavedState() const { return !settings.empty() || !dataFiles.empty(); }
};

// Whether name is a data file a start may carry (never a path).
bool isDataFileName(const std::string& name);

// The saved values the launch read and the data files the game plays, taken
// right after the launch: every saved key with its value, and each data
// file's copy in the data folder that exists.
SessionStart captureSavedState();

// Puts the saved values and the data files of start into folder before a
// session there reads them. Saved keys the start does not name keep the
// value the folder has. False, with the reason, when a file could not be
// written.
bool writeSavedState(const SessionStart& start, const std::string& folder, std::string& error);

} // namespace host

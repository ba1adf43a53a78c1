/*
 * Takes a copy of a running game's settings and data files, and writes such a copy into a folder.
 * Capturing reads the live globals and the director's file service, while writing needs only the
 * copy. A Session opens its settings file in its constructor, so the folder must be filled before
 * one is built on it.
 */
#include "host/SessionStart.hpp"

#include "host/Session.hpp"

#include "app/GameApp.hpp"
#include "app/SavedValues.hpp"
#include "data/FileParse.hpp"

#include "engine/Director.hpp"
#include "engine/FileUtils.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

namespace host {

bool isDataFileName(const std::string& name)
{
    const std::vector<std::string> names = FileParse::dataFileNames();
    return std::find(names.begin(), names.end(), name) != names.end();
}

SessionStart captureSavedState()
{
    SessionStart start;
    // The globals hold what the launch read, defaults included.
    for (const SavedValue& saved : savedValues())
        start.settings.emplace_back(saved.key, saved.value());
    const engine::FileUtils& files = engine::Director::instance().fileUtils();
    for (const std::string& name : FileParse::dataFileNames()) {
        // A name that yields no contents is skipped, so writeSavedState later leaves a file of
        // that name in its target folder alone.
        if (auto contents = files.getFileData(files.getWritablePath() + name))
            start.dataFiles.push_back({name, std::move(*contents)});
    }
    return start;
}

bool writeSavedState(const SessionStart& start, const std::string& folder, std::string& error)
{
    const std::filesystem::path base(folder);
    for (const DataFile& file : start.dataFiles) {
        const std::string path = (base / file.name).string();
        if (!engine::detail::writeFileAtomically(path, file.contents)) {
            // The first failure ends the call; data files written before it stay in the folder.
            error = "cannot write " + path + ": " + std::strerror(errno);
            return false;
        }
    }
    // Without settings to store, an existing settings file is neither opened nor changed.
    if (start.settings.empty())
        return true;
    engine::Settings settings;
    settings.setKnownKeys(GameApp::savedKeys());
    settings.open((base / kSettingsFile).string());
    settings.setValues(start.settings);
    if (!settings.lastWriteSucceeded()) {
        error = "cannot write " + settings.filePath();
        return false;
    }
    return true;
}

} // namespace host

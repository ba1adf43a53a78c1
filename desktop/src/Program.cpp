#include "Program.hpp"

#include "DataFolderLock.hpp"
#include "DesktopSettings.hpp"
#include "EarlierSaves.hpp"
#include "HeadlessRunner.hpp"
#include "Manual.hpp"
#include "Options.hpp"
#include "Paths.hpp"
#include "StopSignals.hpp"
#include "WindowRunner.hpp"

#include "levelcheck/LevelChecker.hpp"

#include "host/Autoplay.hpp"
#include "host/GameHost.hpp"
#include "host/InputFeed.hpp"
#include "host/Recorder.hpp"
#include "host/ScriptParser.hpp"
#include "host/Session.hpp"
#include "host/SessionStart.hpp"
#include "host/StateDump.hpp"

#include "engine/Clock.hpp"
#include "engine/Director.hpp"
#include "engine/FileUtils.hpp"
#include "engine/Log.hpp"
#include "engine_sdl/HeadlessAudioDevice.hpp"
#include "engine_sdl/SdlAudioDevice.hpp"
#include "engine_sdl/SdlRenderDevice.hpp"
#include "engine_sdl/Window.hpp"

#include <ctime>
#include <optional>

#ifndef CLOUDBREAKER_VERSION
#define CLOUDBREAKER_VERSION "unknown"
#endif

namespace desktop {

namespace {

constexpr long kDefaultHeadlessSeed = 1;

struct Folders {
    std::string assets;
    std::string data;
    // Held while this copy saves in the data folder; null when it may not.
    std::unique_ptr<DataFolderLock> lock;
    // Why it may not, when it may not.
    std::string notSaved;
};

int usageError(std::ostream& err, const std::string& message)
{
    err << "cloudbreaker: " << message << std::endl;
    return host::kExitUsage;
}

// dataFolder, when given, stands in for the default data folder.
std::optional<Folders> findFolders(const Options& options, const std::optional<std::string>& dataFolder,
                                   std::string& error)
{
    Folders folders;
    const auto assets = findAssetsFolder(options.assets, error);
    if (!assets)
        return std::nullopt;
    folders.assets = *assets;
    const bool isDefault = !options.dataDir && !dataFolder;
    auto data = options.dataDir ? options.dataDir : dataFolder ? dataFolder : defaultDataFolder();
    if (!data) {
        error = "no per-user data folder is known (HOME is not set); give one with --data-dir DIR";
        return std::nullopt;
    }
    // Without the folder's lock the game plays on, reading what the folder
    // holds and writing nothing there, so that it never overwrites the
    // progress of the copy that holds it.
    std::optional<std::string> problem = prepareDataFolder(*data);
    if (!problem) {
        std::string lockProblem;
        folders.lock = DataFolderLock::take(*data, lockProblem);
        if (!folders.lock)
            problem = lockProblem;
    }
    if (!problem && isDefault) {
        std::string why;
        switch (moveEarlierSaves(*data, why)) {
        case EarlierSaves::Moved:
            engine::log(engine::LogLevel::Info, "host", "moved the saves of %s to %s",
                        earlierSavesFolder(*data).c_str(), data->c_str());
            break;
        case EarlierSaves::Failed:
            engine::log(engine::LogLevel::Warning, "host", "%s; the rest of the saves stay in %s", why.c_str(),
                        earlierSavesFolder(*data).c_str());
            break;
        case EarlierSaves::InUse:
            // The player's progress is still in the earlier folder: play
            // from there, as a second copy of the game would.
            folders.lock.reset();
            data = earlierSavesFolder(*data);
            problem = why;
            break;
        case EarlierSaves::None:
        case EarlierSaves::Kept: break;
        }
    }
    if (problem) {
        engine::log(engine::LogLevel::Warning, "host", "the data folder %s %s; progress will not be saved",
                    data->c_str(), problem->c_str());
        folders.notSaved = "the data folder " + *data + " " + *problem;
    } else if (const int removed = engine::detail::removeStagingLeftovers(*data)) {
        engine::log(engine::LogLevel::Info, "host", "removed %d unfinished save%s from %s", removed,
                    removed == 1 ? "" : "s", data->c_str());
    }
    folders.data = *data;
    return folders;
}

// The flight test sizes every plane by its picture, so the check runs on a
// director with the assets folder and the software renderer, as a headless
// run would. Without an assets folder the pictures do not load and the
// report says so for each record.
int checkLevel(const Options& options, std::ostream& out)
{
    std::string error;
    const auto assets = findAssetsFolder(options.assets, error);
    // Without a renderer the pictures do not load and each record says so.
    auto renderer = engine_sdl::SdlRenderDevice::createOffscreen(error);
    auto& director = engine::Director::instance();
    if (assets)
        director.fileUtils().setAssetsRoot(*assets);
    director.setRenderDevice(renderer.get());
    const int status = checkLevelFile(*options.checkLevel, out);
    engine::Director::destroyInstance();
    return status;
}

host::RunLimits limitsOf(const Options& options)
{
    return host::RunLimits{options.frames, options.dumpAt, options.dumpTo.value_or("")};
}

// The start of a run: the options given, else what the script sets up.
host::SessionStart startOf(const Options& options, const host::Script* script, long defaultSeed)
{
    host::SessionStart start = script ? script->start : host::SessionStart{};
    start.seed = options.seed ? options.seed : start.seed ? start.seed : defaultSeed;
    if (options.level)
        start.level = options.level;
    return start;
}

// Launches the session and opens the level of the start. With --record, the
// recording begins from what the launch read.
std::optional<host::Recorder> launch(host::Session& session, int width, int height, const Options& options,
                                     const host::SessionStart& start)
{
    session.launch(width, height);
    std::optional<host::Recorder> recorder;
    if (options.record) {
        host::SessionStart recorded = host::captureSavedState();
        recorded.seed = start.seed;
        recorded.level = start.level;
        recorder.emplace(*options.record, std::move(recorded));
    }
    if (start.level)
        session.openLevel(*start.level);
    return recorder;
}

// Writes the recording of a run that has ended with status.
int finishRecording(const std::optional<host::Recorder>& recorder, const host::GameHost& gameHost, int status,
                    std::ostream& err)
{
    std::string error;
    if (!recorder || recorder->write(host::dumpState(gameHost), error))
        return status;
    err << "cloudbreaker: " << error << std::endl;
    return status == host::kExitOk ? host::kExitFailed : status;
}

int runHeadless(const Options& options, const Folders& folders, const host::Script* script, std::ostream& out,
                std::ostream& err)
{
    const host::SessionStart start = startOf(options, script, kDefaultHeadlessSeed);
    std::string error;
    if (start.carriesSavedState() && !folders.lock) {
        err << "cloudbreaker: cannot set up the saved values: " << folders.notSaved << std::endl;
        return host::kExitFailed;
    }
    if (start.carriesSavedState() && !host::writeSavedState(start, folders.data, error)) {
        err << "cloudbreaker: " << error << std::endl;
        return host::kExitFailed;
    }
    auto renderer = engine_sdl::SdlRenderDevice::createOffscreen(error);
    if (!renderer)
        return usageError(err, error);
    engine_sdl::HeadlessAudioDevice audio;
    engine::VirtualClock clock;
    host::GameHost gameHost;
    host::SessionSetup setup{folders.assets, folders.data, renderer.get(), &audio, &clock, true, *start.seed};
    setup.saves = folders.lock != nullptr;
    int status = host::kExitOk;
    {
        host::Session session(gameHost, setup);
        std::optional<host::Recorder> recorder =
            launch(session, engine_sdl::SdlRenderDevice::kWidth, engine_sdl::SdlRenderDevice::kHeight, options, start);
        auto screenshot = [&renderer](const std::string& path, std::string& why) {
            engine::Director::instance().drawScene();
            return renderer->saveScreenshot(path, why);
        };
        host::InputFeed inputs(session, gameHost, recorder ? &*recorder : nullptr);
        HeadlessRunner runner(session, gameHost, inputs, clock, audio, screenshot, limitsOf(options), out, err);
        host::Autoplay autoplay(inputs, out);
        if (options.autoplay)
            runner.setAutoplay(&autoplay);
        status = finishRecording(recorder, gameHost, runner.run(script), err);
    }
    return status;
}

int runWindowed(const Options& options, const Folders& folders, std::ostream& out, std::ostream& err)
{
    std::string error;
    auto window = engine_sdl::Window::open(error, options.renderer.value_or(engine_sdl::Renderer::Gl));
    if (!window)
        return usageError(err, "no window can be opened: " + error +
                                   "; play without one with --headless (see --help), or on a virtual display with "
                                   "xvfb-run cloudbreaker");
    window->setIcon(windowIconFile(folders.assets));
    DesktopSettings desktopSettings(folders.data, folders.lock != nullptr);
    if (options.fullscreen || desktopSettings.fullscreen())
        window->setFullscreen(true);
    const host::SessionStart start = startOf(options, nullptr, static_cast<long>(std::time(nullptr)));
    engine_sdl::SdlAudioDevice audio;
    // The game's clock follows the updates, not the wall, so that a window
    // session is the same frame by frame as its headless replay.
    engine::VirtualClock clock;
    host::GameHost gameHost;
    host::SessionSetup setup{folders.assets, folders.data, &window->device(), &audio, &clock, false, *start.seed};
    setup.saves = folders.lock != nullptr;
    int status = host::kExitOk;
    {
        host::Session session(gameHost, setup);
        const engine::Size pixels = window->size();
        std::optional<host::Recorder> recorder =
            launch(session, static_cast<int>(pixels.width), static_cast<int>(pixels.height), options, start);
        host::InputFeed inputs(session, gameHost, recorder ? &*recorder : nullptr);
        WindowRunner runner(*window, desktopSettings, session, gameHost, inputs, clock, limitsOf(options), err);
        host::Autoplay autoplay(inputs, out);
        if (options.autoplay)
            runner.setAutoplay(&autoplay);
        status = finishRecording(recorder, gameHost, runner.run(), err);
    }
    return status;
}

} // namespace

int runCloudbreaker(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    const OptionsParse parsed = parseOptions(args);
    if (!parsed.options)
        return usageError(err, parsed.error);
    const Options& options = *parsed.options;
    if (options.help) {
        out << helpText();
        return host::kExitOk;
    }
    if (options.version) {
        out << "cloudbreaker " << CLOUDBREAKER_VERSION << std::endl;
        return host::kExitOk;
    }
    // A player's terminal stays quiet: warnings and errors only, unless
    // asked for more.
    engine::setLogLevel(options.verbose ? engine::LogLevel::Debug : engine::LogLevel::Warning);
    if (options.checkLevel)
        return checkLevel(options, out);

    // The whole script is checked before anything starts.
    std::optional<host::Script> script;
    if (options.script) {
        host::ScriptParse loaded = host::loadScript(*options.script);
        if (!loaded.script)
            return usageError(err, loaded.error);
        script = std::move(loaded.script);
    }
    std::string error;
    if (options.record && !canCreateFile(*options.record, error))
        return usageError(err, "cannot write the recording: " + error);
    // From here on a stop signal ends the run as closing the window does,
    // and every folder and file below is put away on the way out.
    const StopSignals stopSignals;
    if (const int removed = TemporaryFolder::removeAbandoned())
        engine::log(engine::LogLevel::Info, "host", "removed %d temporary data folder%s left by runs that were killed",
                    removed, removed == 1 ? "" : "s");
    // A script that sets up saved values runs in a folder of its own unless
    // one is named: it must not replace a player's saves.
    std::unique_ptr<TemporaryFolder> ownFolder;
    if (script && script->start.carriesSavedState() && !options.dataDir) {
        ownFolder = TemporaryFolder::make(error);
        if (!ownFolder)
            return usageError(err, error);
    }
    const auto folders =
        findFolders(options, ownFolder ? std::optional<std::string>(ownFolder->path()) : std::nullopt, error);
    if (!folders)
        return usageError(err, error);
    if (options.headless)
        return runHeadless(options, *folders, script ? &*script : nullptr, out, err);
    return runWindowed(options, *folders, out, err);
}

} // namespace desktop

#include "Program.hpp"

#include "Autoplay.hpp"
#include "DesktopHost.hpp"
#include "HeadlessGame.hpp"
#include "HeadlessRunner.hpp"
#include "Options.hpp"
#include "Paths.hpp"
#include "Script.hpp"
#include "Session.hpp"
#include "WindowRunner.hpp"

#include "data/LevelChecker.hpp"

#include "engine/Clock.hpp"
#include "engine/Director.hpp"
#include "engine/FileUtils.hpp"
#include "engine/Log.hpp"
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
};

int usageError(std::ostream& err, const std::string& message)
{
    err << "cloudbreaker: " << message << std::endl;
    return kExitUsage;
}

std::optional<Folders> findFolders(const Options& options, std::string& error)
{
    Folders folders;
    const auto assets = findAssetsFolder(options.assets, error);
    if (!assets)
        return std::nullopt;
    folders.assets = *assets;
    const auto data = options.dataDir ? options.dataDir : defaultDataFolder();
    if (!data) {
        error = "no per-user data folder is known (HOME is not set); give one with --data-dir DIR";
        return std::nullopt;
    }
    if (!prepareDataFolder(*data, error))
        return std::nullopt;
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
    auto renderer = engine_sdl::SdlRenderDevice::createOffscreen();
    auto& director = engine::Director::instance();
    if (assets)
        director.fileUtils().setAssetsRoot(*assets);
    director.setRenderDevice(renderer.get());
    const int status = checkLevelFile(*options.checkLevel, out);
    engine::Director::destroyInstance();
    return status;
}

RunLimits limitsOf(const Options& options)
{
    return RunLimits{options.frames, options.dumpAt, options.dumpTo.value_or("")};
}

int runHeadless(const Options& options, const Folders& folders, const Script* script, std::ostream& out,
                std::ostream& err)
{
    auto game = HeadlessGame::launch(folders.assets, folders.data, options.seed.value_or(kDefaultHeadlessSeed));
    if (!game)
        return usageError(err, "cannot start the software renderer");
    if (options.level)
        game->session().openLevel(*options.level);
    auto screenshot = [&game](const std::string& path) { return game->screenshot(path); };
    HeadlessRunner runner(game->session(), game->host(), game->clock(), game->audio(), screenshot, limitsOf(options),
                          out, err);
    Autoplay autoplay(out);
    if (options.autoplay)
        runner.setAutoplay(&autoplay);
    return runner.run(script);
}

int runWindowed(const Options& options, const Folders& folders, std::ostream& out, std::ostream& err)
{
    auto window = engine_sdl::Window::open();
    if (!window)
        return usageError(err, "no window can be opened (is there a display?); try --headless --frames N");
    engine_sdl::SdlAudioDevice audio;
    engine::SystemClock clock;
    DesktopHost host;
    SessionSetup setup{folders.assets, folders.data, &window->device(), &audio, &clock, false,
                       options.seed.value_or(static_cast<long>(std::time(nullptr)))};
    int status = kExitOk;
    {
        Session session(host, setup);
        const engine::Size pixels = window->size();
        session.launch(static_cast<int>(pixels.width), static_cast<int>(pixels.height));
        if (options.level)
            session.openLevel(*options.level);
        WindowRunner runner(*window, session, host, limitsOf(options), out, err);
        Autoplay autoplay(out);
        if (options.autoplay)
            runner.setAutoplay(&autoplay);
        status = runner.run();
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
        return kExitOk;
    }
    if (options.version) {
        out << "cloudbreaker " << CLOUDBREAKER_VERSION << std::endl;
        return kExitOk;
    }
    if (options.verbose)
        engine::setLogLevel(engine::LogLevel::Debug);
    if (options.checkLevel)
        return checkLevel(options, out);

    // The whole script is checked before anything starts.
    std::optional<Script> script;
    if (options.script) {
        ScriptParse loaded = loadScript(*options.script);
        if (!loaded.script)
            return usageError(err, loaded.error);
        script = std::move(loaded.script);
    }
    std::string error;
    const auto folders = findFolders(options, error);
    if (!folders)
        return usageError(err, error);
    if (options.headless)
        return runHeadless(options, *folders, script ? &*script : nullptr, out, err);
    return runWindowed(options, *folders, out, err);
}

} // namespace desktop

#include "LaunchTarget.hpp"

#include "StubRenderDevice.hpp"
#include "WorkFolder.hpp"

#include "host/Autopilot.hpp"
#include "host/BattleOnStage.hpp"
#include "host/GameHost.hpp"
#include "host/InputFeed.hpp"
#include "host/Session.hpp"

#include "app/Globals.hpp"
#include "app/SavedValues.hpp"
#include "battle/EnemyBullet.hpp"
#include "battle/GameManager.hpp"
#include "battle/GameScene.hpp"
#include "data/FileParse.hpp"

#include "engine/Clock.hpp"
#include "engine/Director.hpp"
#include "engine/Log.hpp"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string_view>
#include <unistd.h>
#include <variant>

#ifndef CB_ASSETS_DIR
#error "CB_ASSETS_DIR names the build tree's assets folder"
#endif

namespace cbfuzz {

namespace {

namespace fs = std::filesystem;

// Past the loading screen (about 40 frames) and the first record (4 s into
// the battle), five seconds of a battle.
constexpr int kFrames = 600;

[[noreturn]] void violated(const std::string& what)
{
    std::fprintf(stderr, "fuzz target launch: %s\n", what.c_str());
    std::abort();
}

struct LaunchInput {
    int level = 1;
    bool pilot = false;
    // By file name; a file without a section is not in the data folder.
    std::map<std::string, std::string> files;
};

// The first line names the level (a digit 1 to 6; any other first byte
// picks one) and, with the word "pilot", puts the pilot at the controls.
// Each line "--- level.xml", "--- settings.xml" or "--- string.xml" starts
// that file, which runs to the next such line.
LaunchInput splitInput(std::string_view text)
{
    LaunchInput input;
    const std::string_view header = text.substr(0, text.find('\n'));
    if (!header.empty()) {
        const unsigned char first = static_cast<unsigned char>(header.front());
        input.level = first >= '1' && first <= '6' ? first - '0' : 1 + first % 6;
    }
    input.pilot = header.find("pilot") != std::string_view::npos;
    std::string* file = nullptr;
    std::size_t at = header.size() + 1;
    while (at < text.size()) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        const std::string_view line = text.substr(at, end - at);
        const std::string_view withEnd = text.substr(at, std::min(end + 1, text.size()) - at);
        at = end + 1;
        bool marker = false;
        for (const char* name : {"level.xml", "settings.xml", "string.xml"}) {
            if (line == std::string("--- ") + name) {
                file = &input.files[name];
                file->clear();
                marker = true;
            }
        }
        if (!marker && file)
            file->append(withEnd);
    }
    return input;
}

// The data folder of the launches, made once a process.
const WorkFolder& dataFolder()
{
    static const WorkFolder folder("cb-fuzz-launch");
    return folder;
}

void freshFolder(const LaunchInput& input)
{
    const fs::path& folder = dataFolder().emptied();
    for (const auto& [name, bytes] : input.files)
        std::ofstream(folder / name, std::ios::binary) << bytes;
}

// Whatever the saved file held, the game took no value beyond what it uses.
void checkHeldValues()
{
    for (const SavedValue& saved : savedValues()) {
        const auto* number = std::get_if<std::int32_t*>(&saved.global);
        if (number && (**number < saved.least || **number > saved.most))
            violated(saved.key + " was loaded as " + std::to_string(**number) + ", beyond " +
                     std::to_string(saved.least) + " to " + std::to_string(saved.most));
    }
}

// However the level file multiplies its records, a battle holds no more
// than a level may release and the enemy bullets stay within their limit.
void checkBattleBounds()
{
    const GameScene* battle = host::battleOnStage();
    if (!battle || !battle->waveDirector)
        return;
    const GameManager& director = *battle->waveDirector;
    if (std::size_t(director.releasedRecords) > FileParse::kLevelRecordLimit)
        violated("the battle released " + std::to_string(director.releasedRecords) + " records");
    if (enemy_items->count() > FileParse::kLevelRecordLimit)
        violated(std::to_string(enemy_items->count()) + " enemies are alive");
    if (enemy_Bullet->count() > EnemyBullet::kMostAlive)
        violated(std::to_string(enemy_Bullet->count()) + " enemy bullets are alive");
}

} // namespace

void launchGame(const std::uint8_t* data, std::size_t size)
{
    const LaunchInput input = splitInput(std::string_view(reinterpret_cast<const char*>(data), size));
    freshFolder(input);
    engine::setLogLevel(engine::LogLevel::Error);
    cbtest::StubRenderDevice device{cbtest::StubRenderDevice::SizedByHeaders{}};
    engine::VirtualClock clock;
    host::GameHost gameHost;
    // Answered no, as a headless run answers it by default.
    gameHost.setAsker([] { return host::ExitAnswer::No; });
    {
        host::Session session(
            gameHost, host::SessionSetup{CB_ASSETS_DIR, dataFolder().path().string() + "/", &device, nullptr, &clock});
        session.launch(480, 800);
        checkHeldValues();
        host::InputFeed inputs(session, gameHost, nullptr);
        session.openLevel(input.level);
        std::optional<host::Autopilot> pilot;
        if (input.pilot)
            pilot.emplace(inputs);
        engine::Director& director = engine::Director::instance();
        for (int frame = 0; frame < kFrames && !session.finishIfEnded(clock.microseconds() / 1000); ++frame) {
            if (pilot)
                pilot->beforeFrame(clock.microseconds() / 1000);
            clock.advance(director.getAnimationInterval());
            director.tick();
            checkBattleBounds();
        }
    }
}

} // namespace cbfuzz

#include "HeadlessGame.hpp"
#include "LevelRun.hpp"

#include "host/GameHost.hpp"
#include "host/InputFeed.hpp"
#include "host/Session.hpp"
#include "host/StateDump.hpp"

#include "app/Globals.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

namespace host {
namespace {

std::vector<long> randomsAfterSession(long seed)
{
    const auto folder = std::filesystem::temp_directory_path() / ("cb-session-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    GameHost host;
    SessionSetup setup;
    setup.dataFolder = folder.string();
    setup.seed = seed;
    Session session(host, setup);
    std::vector<long> values;
    for (int i = 0; i < 5; ++i)
        values.push_back(lrand48());
    std::filesystem::remove_all(folder);
    return values;
}

TEST(Session, TheSeedMakesTheRandomNumbersRepeatable)
{
    const auto first = randomsAfterSession(7);
    EXPECT_EQ(randomsAfterSession(7), first);
    EXPECT_NE(randomsAfterSession(8), first);
}

// A second session in one process starts as the first did: nothing of the
// first one's battle (the level, who owns the input, the battle's arrays)
// carries over, nor what code that ran the game's classes without a
// session left in the game-wide state.
TEST(Session, ASecondSessionInOneProcessStartsClean)
{
    const auto launched = [](const harness::ScratchFolder& data) {
        auto game = harness::HeadlessGame::launch(harness::assetsFolder(), data.path().string(), 1);
        EXPECT_NE(game, nullptr);
        return game;
    };
    std::string first;
    {
        const harness::ScratchFolder data("session-first");
        auto game = launched(data);
        ASSERT_NE(game, nullptr);
        first = toCompactJson(dumpGlobals());
        game->session().openLevel(3);
        for (int i = 0; i < 400; ++i)
            game->step();
        game->inputs().deliver(Signal::Back, game->nowMs());
        ASSERT_EQ(CurrentTag, kTagPaused);
        ASSERT_NE(enemy_items, nullptr);
    }
    CurrentLevel = 4;
    CurrentTag = kTagResults;
    prev_time = 9000;
    current_Gold = 77;
    const harness::ScratchFolder data("session-second");
    auto game = launched(data);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(toCompactJson(dumpGlobals()), first);
    EXPECT_EQ(enemy_items, nullptr);
    EXPECT_EQ(props, nullptr);
}

} // namespace
} // namespace host

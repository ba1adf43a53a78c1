#include "host/GameHost.hpp"
#include "host/Session.hpp"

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

} // namespace
} // namespace host

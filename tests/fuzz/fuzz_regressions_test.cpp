// Feeds every seed and every input that once found a fault to its target's
// entry function, so the normal build (and its sanitizer build) keeps them
// passing without libFuzzer.
#include "FuzzTargets.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

std::string readBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

class FuzzInputs : public ::testing::TestWithParam<std::string> {};

TEST_P(FuzzInputs, EveryKeptInputPasses)
{
    const cbfuzz::FuzzTarget* target = cbfuzz::findFuzzTarget(GetParam());
    ASSERT_NE(target, nullptr);
    int inputs = 0;
    for (const char* kind : {"corpus", "regressions"}) {
        const fs::path folder = fs::path(CB_FUZZ_INPUTS) / kind / GetParam();
        if (!fs::is_directory(folder))
            continue;
        for (const auto& entry : fs::directory_iterator(folder)) {
            SCOPED_TRACE(entry.path().string());
            const std::string bytes = readBytes(entry.path());
            target->run(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
            ++inputs;
        }
    }
    EXPECT_GT(inputs, 0) << "every target keeps a seed corpus";
}

std::vector<std::string> targetNames()
{
    std::vector<std::string> names;
    for (const cbfuzz::FuzzTarget& target : cbfuzz::fuzzTargets())
        names.push_back(target.name);
    return names;
}

INSTANTIATE_TEST_SUITE_P(Fuzz, FuzzInputs, ::testing::ValuesIn(targetNames()),
                         [](const auto& test) { return test.param; });

} // namespace

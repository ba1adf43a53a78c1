// The moves of the input owner: each one lands on its value from the values
// it leaves, and one made from any other value is reported and made all the
// same.

#include "EngineTestSupport.hpp"

#include "app/Globals.hpp"

#include <algorithm>
#include <utility>
#include <vector>

TEST(InputOwner, EveryMoveLandsOnItsValueAndOnlyTheValuesItLeavesPassUnreported)
{
    struct Case {
        const char* name;
        void (*move)();
        // The values the move leaves, and where each one goes.
        std::vector<std::pair<std::int32_t, std::int32_t>> leaves;
        // Where it goes from any other value.
        std::int32_t otherwise;
    };
    const Case cases[] = {
        {"new battle",
         inputToNewBattle,
         {{0, 100}, {100, 100}, {101, 100}, {102, 100}, {103, 100}, {104, 100}, {7, 100}},
         100},
        {"pause", inputToPause, {{100, 101}}, 101},
        {"back to the battle", inputBackToBattle, {{101, 100}}, 100},
        {"upgrade over the battle", inputToUpgradeOverBattle, {{100, 102}, {101, 102}}, 102},
        {"results", inputToResults, {{100, 103}}, 103},
        {"upgrade over the results", inputToUpgradeOverResults, {{103, 104}}, 104},
        {"back from the upgrade screen", inputBackFromUpgrade, {{102, 101}, {104, 103}}, 103},
        {"to nobody", inputToNobody, {{101, 0}, {103, 0}}, 0},
    };
    for (const Case& c : cases) {
        for (std::int32_t from : {0, 100, 101, 102, 103, 104, 7}) {
            const auto leaves =
                std::find_if(c.leaves.begin(), c.leaves.end(), [from](const auto& move) { return move.first == from; });
            const bool allowed = leaves != c.leaves.end();
            CurrentTag = from;
            cbtest::LogCapture log;
            c.move();
            EXPECT_EQ(CurrentTag, allowed ? leaves->second : c.otherwise) << c.name << " from " << from;
            const std::string said = log.text();
            if (allowed)
                EXPECT_EQ(said, "") << c.name << " from " << from;
            else
                EXPECT_NE(said.find("ERROR CurrentTag: " + std::string(c.name) + " from " + std::to_string(from)),
                          std::string::npos)
                    << said;
        }
    }
    CurrentTag = kTagNone;
}

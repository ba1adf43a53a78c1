// The soak's string of battles, a few of them: what the engine's caches
// hold does not grow from one round of battles to the next, so a level
// entered again replaces its pictures, frames and animations rather than
// adding to them.
#include "BattleRounds.hpp"

#include <gtest/gtest.h>

#include <ostream>

namespace harness {

// Readable sizes in a failure.
void PrintTo(const CacheSizes& s, std::ostream* os)
{
    *os << s.textures << " textures (" << s.liveTextures << " alive), " << s.spriteFrames << " sprite frames, "
        << s.animations << " animations";
}

namespace {

TEST(SoakCaches, StayTheSameFromOneRoundOfBattlesToTheNext)
{
    // A round: level 1 won and continued into level 2, which is left through
    // the pause overlay for the main menu and the level select, where level 1
    // comes again.
    BattleRounds rounds(2);
    for (int i = 0; i < 2; ++i)
        rounds.playBattle();
    const CacheSizes first = cacheSizes();
    EXPECT_GT(first.animations, 0u);
    for (int round = 2; round <= 3; ++round) {
        for (int i = 0; i < 2; ++i)
            rounds.playBattle();
        EXPECT_EQ(cacheSizes(), first) << "after round " << round;
    }
}

} // namespace
} // namespace harness

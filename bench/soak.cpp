// The soak: battles one after another in one process, the pilot flying
// each to its results and the run continuing from there, every tenth
// battle left through the pause overlay for the main menu and the level
// select. Prints the resident memory and the engine's caches after every
// tenth battle, and the growth from battle 10 to the last.
//
//   soak [BATTLES]     (default 100)
#include "Arguments.hpp"
#include "BattleRounds.hpp"

#include <cstdio>
#include <fstream>

#include <unistd.h>

namespace {

constexpr int kLeaveEvery = 10;

long residentKilobytes()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

} // namespace

int main(int argc, char** argv)
{
    const int battles = argc > 1 ? numberArgument(argv[0], argv[1], 1, 1000000) : 100;
    harness::BattleRounds rounds(kLeaveEvery);
    long baseline = 0;
    harness::CacheSizes baselineCaches;
    std::printf("%7s %12s %9s %13s %13s %11s\n", "battle", "resident KB", "textures", "live textures", "sprite frames",
                "animations");
    for (int i = 1; i <= battles; ++i) {
        rounds.playBattle();
        if (i % kLeaveEvery != 0 && i != battles)
            continue;
        const long resident = residentKilobytes();
        const harness::CacheSizes caches = harness::cacheSizes();
        std::printf("%7d %12ld %9zu %13zu %13zu %11zu\n", i, resident, caches.textures, caches.liveTextures,
                    caches.spriteFrames, caches.animations);
        std::fflush(stdout);
        if (i == kLeaveEvery) {
            baseline = resident;
            baselineCaches = caches;
        }
    }
    if (baseline > 0 && battles > kLeaveEvery) {
        const long last = residentKilobytes();
        std::printf("resident memory from battle %d to %d: %+.2f %% (%+ld KB); caches %s\n", kLeaveEvery, battles,
                    100.0 * double(last - baseline) / double(baseline), last - baseline,
                    harness::cacheSizes() == baselineCaches ? "unchanged" : "CHANGED");
    }
    return 0;
}

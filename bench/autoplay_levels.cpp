// The pilot's results and the speed of whole levels: every level played by
// the pilot headless to its results, without drawing and with every frame
// drawn by the software renderer, as real-time multiples; and the deaths of
// a plane that is never steered in the same level and seed, for comparison.
//
//   autoplay_levels [--no-draw] [LEVEL...]     (default: levels 1 to 6)
#include "Arguments.hpp"
#include "LevelRun.hpp"

#include "engine/Director.hpp"

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Timed {
    host::BattleFigures figures;
    double wallSeconds = 0;
};

Timed play(int level, bool steered, bool draw)
{
    harness::LevelRun run(level, steered);
    const auto start = Clock::now();
    while (!run.frame()) {
        if (draw)
            engine::Director::instance().drawScene();
    }
    return {run.figures(), std::chrono::duration<double>(Clock::now() - start).count()};
}

double realTime(const Timed& timed)
{
    return double(timed.figures.frames) / 60.0 / timed.wallSeconds;
}

} // namespace

int main(int argc, char** argv)
{
    bool draw = true;
    std::vector<int> levels;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--no-draw")
            draw = false;
        else
            levels.push_back(numberArgument(argv[0], argv[i], 1, 6));
    }
    if (levels.empty())
        levels = {1, 2, 3, 4, 5, 6};

    std::printf("%-5s %7s %8s %5s %6s %6s %9s %10s %8s\n", "level", "frames", "score", "stars", "deaths", "idle",
                "gold", "no draw", "drawn");
    for (const int level : levels) {
        const Timed piloted = play(level, true, false);
        const Timed idle = play(level, false, false);
        const host::BattleFigures& f = piloted.figures;
        std::printf("%-5d %7llu %8d %5d %6d %6d %9d %9.0fx", level, static_cast<unsigned long long>(f.frames),
                    f.score, f.stars, f.deaths, idle.figures.deaths, f.goldGained, realTime(piloted));
        if (draw)
            std::printf(" %7.1fx", realTime(play(level, true, true)));
        std::printf("\n");
        std::fflush(stdout);
    }
    return 0;
}

// The pilot's results and the speed of whole levels: every level played by
// the pilot headless to its results, several times; the game's own update
// (the director's frames, without the pilot's thinking or any drawing) and
// the same with every frame drawn by the software renderer, each as the
// median real-time multiple of the runs; the pilot's own time a frame; and
// the deaths of a plane that is never steered in the same level and seed,
// for comparison.
//
//   autoplay_levels [--no-draw] [--runs N] [LEVEL...]     (default: 5 runs, levels 1 to 6)
#include "Arguments.hpp"
#include "LevelRun.hpp"

#include "engine/Director.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

struct Timed {
    host::BattleFigures figures;
    // The game's frames, and the drawing when asked for.
    double gameSeconds = 0;
    double pilotSeconds = 0;
};

Timed play(int level, bool steered, bool draw)
{
    harness::LevelRun run(level, steered);
    Timed timed;
    for (;;) {
        auto start = Clock::now();
        run.steer();
        timed.pilotSeconds += secondsSince(start);
        start = Clock::now();
        run.game().step();
        if (draw)
            engine::Director::instance().drawScene();
        timed.gameSeconds += secondsSince(start);
        if (run.tally())
            break;
    }
    timed.figures = run.figures();
    return timed;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The median over the runs of what measure gives for each.
template <class Measure>
double medianOf(int runs, int level, bool draw, Measure measure)
{
    std::vector<double> values;
    for (int i = 0; i < runs; ++i)
        values.push_back(measure(play(level, true, draw)));
    return median(values);
}

} // namespace

int main(int argc, char** argv)
{
    bool draw = true;
    int runs = 5;
    std::vector<int> levels;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--no-draw")
            draw = false;
        else if (arg == "--runs" && i + 1 < argc)
            runs = numberArgument(argv[0], argv[++i], 1, 1000);
        else
            levels.push_back(numberArgument(argv[0], argv[i], 1, 6));
    }
    if (levels.empty())
        levels = {1, 2, 3, 4, 5, 6};

    std::printf("medians of %d runs\n", runs);
    std::printf("%-5s %7s %8s %5s %6s %6s %9s %10s %9s %8s\n", "level", "frames", "score", "stars", "deaths", "idle",
                "gold", "update", "pilot", "drawn");
    for (const int level : levels) {
        const Timed first = play(level, true, false);
        const Timed idle = play(level, false, false);
        const host::BattleFigures& f = first.figures;
        const double gameSeconds = double(f.frames) / 60.0;
        std::vector<double> updates;
        std::vector<double> pilots;
        for (int i = 0; i < runs; ++i) {
            const Timed run = i == 0 ? first : play(level, true, false);
            updates.push_back(gameSeconds / run.gameSeconds);
            pilots.push_back(run.pilotSeconds / double(f.frames) * 1e6);
        }
        std::printf("%-5d %7llu %8d %5d %6d %6d %9d %9.0fx %6.1f us", level, static_cast<unsigned long long>(f.frames),
                    f.score, f.stars, f.deaths, idle.figures.deaths, f.goldGained, median(updates), median(pilots));
        if (draw)
            std::printf(" %7.1fx", medianOf(runs, level, true,
                                            [gameSeconds](const Timed& t) { return gameSeconds / t.gameSeconds; }));
        std::printf("\n");
        std::fflush(stdout);
    }
    return 0;
}

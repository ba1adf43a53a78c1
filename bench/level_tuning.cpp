// What a level designer tunes against, for every level: the pilot's run
// from a first start and with every upgrade at its highest, and the run of
// a plane that is never steered (from a first start), each with its score
// against the level's three-star line, its stars and deaths, the time to
// the boss (the release of its record), the boss's fight (from that release
// to its fall) and the enemy bullets on screen, on average and at most,
// before the boss.
//
//   level_tuning [--level-file FILE] [--upgraded SETTINGS] [--seed N] [LEVEL...]
//
// FILE is played in place of the shipped level file; SETTINGS is the saved
// state of a player with every upgrade bought (default: the one the
// autoplay tests start from); N the seed (default 1, as the autoplay tests
// play), to see how much a level's figures owe to its random draws.
// Default levels: 1 to 6.
#include "Arguments.hpp"
#include "LevelRun.hpp"

#include "host/BattleOnStage.hpp"

#include "app/Globals.hpp"
#include "battle/GameManager.hpp"
#include "battle/GameScene.hpp"
#include "screens/GameOverScene.hpp"

#include "engine/Director.hpp"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#ifndef CB_UPGRADED_SETTINGS
#error "CB_UPGRADED_SETTINGS names the settings of a player with every upgrade bought"
#endif

namespace {

struct Measured {
    host::BattleFigures figures;
    // Frames from the battle's start to the boss's release and to its fall.
    std::uint64_t bossFrame = 0;
    std::uint64_t fallFrame = 0;
    // Enemy bullets alive after each frame before the boss, added up.
    std::uint64_t bulletFrames = 0;
    std::size_t peakBullets = 0;
};

Measured play(int level, bool steered, long seed, const std::string& levelFile, const std::string& settings)
{
    harness::LevelRun run(level, steered, seed, levelFile, settings);
    Measured m;
    while (!run.frame()) {
        const GameScene* battle = host::battleOnStage();
        if (!battle || !battle->waveDirector)
            continue;
        const std::uint64_t frame = run.figures().frames;
        const GameManager& director = *battle->waveDirector;
        if (!director.boss) {
            const std::size_t bullets = enemy_Bullet ? enemy_Bullet->count() : 0;
            m.bulletFrames += bullets;
            m.peakBullets = std::max(m.peakBullets, bullets);
            continue;
        }
        if (m.bossFrame == 0)
            m.bossFrame = frame;
        if (m.fallFrame == 0 && director.boss->isDead)
            m.fallFrame = frame;
    }
    m.figures = run.figures();
    return m;
}

double seconds(std::uint64_t frames)
{
    return double(frames) * engine::Director::kDefaultAnimationInterval;
}

void printRow(const char* name, const Measured& m)
{
    const host::BattleFigures& f = m.figures;
    const double line = GameOverScene::fullStarScores[f.level - 1];
    std::printf("%-5d %-9s %8d %6.2f %5d %6d", f.level, name, f.score, f.score / line, f.stars, f.deaths);
    if (m.bossFrame > 0) {
        const double beforeBoss = double(m.bossFrame);
        std::printf(" %8.1f %7.1f %8.1f %6zu", seconds(m.bossFrame), seconds(m.fallFrame - m.bossFrame),
                    double(m.bulletFrames) / beforeBoss, m.peakBullets);
    }
    std::printf("\n");
}

} // namespace

int main(int argc, char** argv)
{
    std::string levelFile;
    std::string upgraded = CB_UPGRADED_SETTINGS;
    long seed = 1;
    std::vector<int> levels;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--level-file" && i + 1 < argc)
            levelFile = argv[++i];
        else if (arg == "--upgraded" && i + 1 < argc)
            upgraded = argv[++i];
        else if (arg == "--seed" && i + 1 < argc)
            seed = numberArgument(argv[0], argv[++i], INT32_MIN, INT32_MAX);
        else
            levels.push_back(numberArgument(argv[0], arg.c_str(), 1, 6));
    }
    if (levels.empty())
        levels = {1, 2, 3, 4, 5, 6};

    std::printf("%-5s %-9s %8s %6s %5s %6s %8s %7s %8s %6s\n", "level", "run", "score", "/line", "stars", "deaths",
                "to boss", "boss", "bullets", "peak");
    for (const int level : levels) {
        printRow("first", play(level, true, seed, levelFile, {}));
        printRow("upgraded", play(level, true, seed, levelFile, upgraded));
        printRow("idle", play(level, false, seed, levelFile, {}));
        std::fflush(stdout);
    }
    return 0;
}

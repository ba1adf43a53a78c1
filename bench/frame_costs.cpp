// What one frame of the hardest level costs. Level 6 is flown by the
// pilot headless, and the game's update (the director's frame, without
// drawing) of every frame is timed, with the pilot's own thinking apart:
// p50, p99, the maximum, and the worst frames with what was on the field.
// Then the busiest stretch (the two seconds whose updates took longest) is
// found, its middle frame is drawn by the software renderer, and, where a
// display is at hand (a virtual one will do), the same run is shown in a
// window over that stretch with vsync off, once drawn by SDL's software
// renderer and once by the batched GLES 2 device: each frame's own time
// (update, draw and show), the headroom it leaves in a 60th of a second,
// and the GLES 2 device's draw calls.
//
// Last, the drawing time along the run: the frame at every tenth of it
// drawn again, beside the number of nodes in the scene, which shows whether
// a longer level makes each frame dearer to draw.
//
//   frame_costs [--level-file FILE] [LEVEL]     (default 6, the shipped levels)
#include "Arguments.hpp"
#include "LevelRun.hpp"

#include "host/BattleOnStage.hpp"

#include "app/Globals.hpp"
#include "battle/BossOne.hpp"
#include "battle/GameManager.hpp"
#include "battle/GameScene.hpp"

#include "engine/Director.hpp"
#include "engine/Texture.hpp"
#include "engine_sdl/Window.hpp"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double microsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

// What stood on the field after a frame.
struct FrameRecord {
    std::uint64_t frame = 0;
    double updateMicros = 0;
    double pilotMicros = 0;
    std::size_t objects = 0;
    std::size_t enemyBullets = 0;
    // The boss's attack script step, 0 before the boss.
    int bossStep = 0;
    // The frame saved a setting (gold or bombs) or loaded a picture.
    bool saved = false;
    bool loaded = false;
    // The battle was in play after the frame (not the menus, the loading
    // screen or the results).
    bool inPlay = false;
};

// What a frame may write to disk or load, read before and after it.
struct Traces {
    std::int32_t gold = 0;
    std::int32_t bombs = 0;
    std::size_t textures = 0;
    static Traces now()
    {
        return {current_Gold, bombCounts, engine::Director::instance().textureCache().liveTextureCount()};
    }
};

std::size_t lengthOf(const engine::Array* array)
{
    return array ? array->count() : 0;
}

FrameRecord afterFrame(std::uint64_t frame, double update, double pilot, const Traces& before)
{
    const Traces after = Traces::now();
    FrameRecord record{frame,
                       update,
                       pilot,
                       0,
                       0,
                       0,
                       after.gold != before.gold || after.bombs != before.bombs,
                       after.textures > before.textures};
    record.inPlay = CurrentTag == kTagPlaying;
    record.enemyBullets = lengthOf(enemy_Bullet);
    record.objects = lengthOf(enemy_items) + record.enemyBullets + lengthOf(player_Bullet) + lengthOf(props);
    if (const GameScene* battle = host::battleOnStage())
        if (const BossOne* boss = battle->waveDirector->boss.get())
            record.bossStep = boss->scriptStep;
    return record;
}

const char* attackOf(int step)
{
    if (step == 0)
        return "before the boss";
    if (step <= 11)
        return "aimed streams and fans";
    if (step <= 99)
        return "the spiral";
    if (step <= 105)
        return "rings";
    return "lasers and fans";
}

double percentile(std::vector<double> values, double share)
{
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, std::size_t(share * double(values.size())))];
}

void printWorst(const char* title, std::vector<FrameRecord> records)
{
    std::sort(records.begin(), records.end(),
              [](const FrameRecord& a, const FrameRecord& b) { return a.updateMicros > b.updateMicros; });
    std::printf("%s:\n", title);
    for (std::size_t i = 0; i < std::min<std::size_t>(8, records.size()); ++i) {
        const FrameRecord& r = records[i];
        std::printf("  frame %6llu %8.1f us  %4zu objects, %4zu enemy bullets, boss step %3d (%s)%s%s\n",
                    static_cast<unsigned long long>(r.frame), r.updateMicros, r.objects, r.enemyBullets, r.bossStep,
                    attackOf(r.bossStep), r.saved ? ", saved a setting" : "", r.loaded ? ", loaded pictures" : "");
    }
}

std::vector<FrameRecord> flyLevel(int level, const std::string& levelFile)
{
    harness::LevelRun run(level, true, 1, levelFile);
    std::vector<FrameRecord> records;
    for (std::uint64_t frame = 1;; ++frame) {
        auto start = Clock::now();
        run.steer();
        const double pilot = microsSince(start);
        const Traces before = Traces::now();
        start = Clock::now();
        run.game().step();
        const double update = microsSince(start);
        records.push_back(afterFrame(frame, update, pilot, before));
        if (run.tally())
            return records;
    }
}

// The median of several draws of the frame after which the run stands.
double drawMicros(int repeats)
{
    std::vector<double> draws;
    for (int i = 0; i < repeats; ++i) {
        const auto start = Clock::now();
        engine::Director::instance().drawScene();
        draws.push_back(microsSince(start));
    }
    return percentile(draws, 0.5);
}

double drawPeakFrame(int level, const std::string& levelFile, std::uint64_t peak)
{
    harness::LevelRun run(level, true, 1, levelFile);
    for (std::uint64_t frame = 1; frame <= peak; ++frame)
        run.frame();
    return drawMicros(15);
}

std::size_t nodesBelow(const engine::Node* node)
{
    std::size_t count = 1;
    for (const engine::Node* child : node->getChildren())
        count += nodesBelow(child);
    return count;
}

// The run again, the frame at every tenth of it drawn.
void drawAlongTheRun(int level, const std::string& levelFile, std::uint64_t frames)
{
    std::printf("drawing along the run (software renderer):\n");
    harness::LevelRun run(level, true, 1, levelFile);
    for (std::uint64_t tenth = 1; tenth <= 10; ++tenth) {
        const std::uint64_t until = frames * tenth / 10 - 1;
        for (std::uint64_t frame = frames * (tenth - 1) / 10; frame < until; ++frame)
            run.frame();
        const double micros = drawMicros(9);
        std::printf("  frame %6llu: %6.0f us, %5zu nodes\n", static_cast<unsigned long long>(until), micros,
                    nodesBelow(engine::Director::instance().getRunningScene()));
    }
}

// The battle frames from first to last (1-based) whose updates took
// longest together, over kStretchFrames; the battle's first frame builds it
// and is left out.
constexpr std::size_t kStretchFrames = 120;

struct Stretch {
    std::uint64_t first = 0;
    std::uint64_t last = 0;
    double meanUpdateMicros = 0;
};

Stretch busiestStretch(const std::vector<FrameRecord>& all)
{
    std::vector<FrameRecord> records;
    std::copy_if(all.begin(), all.end(), std::back_inserter(records), [](const FrameRecord& r) { return r.inPlay; });
    if (records.size() <= kStretchFrames + 1)
        return {all.front().frame, all.back().frame, 0};
    double sum = 0;
    for (std::size_t i = 1; i <= kStretchFrames; ++i)
        sum += records[i].updateMicros;
    double best = sum;
    std::size_t bestEnd = kStretchFrames;
    for (std::size_t end = kStretchFrames + 1; end < records.size(); ++end) {
        sum += records[end].updateMicros - records[end - kStretchFrames].updateMicros;
        if (sum > best) {
            best = sum;
            bestEnd = end;
        }
    }
    return {records[bestEnd + 1 - kStretchFrames].frame, records[bestEnd].frame, best / double(kStretchFrames)};
}

double processCpuMicros()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e6 + double(now.tv_nsec) / 1e3;
}

struct WindowFrames {
    std::string renderer;
    std::vector<double> micros;
    // The process's CPU time (every thread, the renderer's too) a frame.
    std::vector<double> cpuMicros;
    // The GLES 2 device's: at the stretch's middle frame, and the most.
    std::optional<int> middleCalls;
    int mostCalls = 0;
};

// Each frame's own time in the window over the stretch: update, draw and
// show, with vsync off so that no frame waits for the display. Empty where
// no window opens, or where the GLES 2 device was asked for and the display
// gives no context for it.
WindowFrames windowFrames(int level, const Stretch& stretch, engine_sdl::Renderer renderer)
{
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    std::string error;
    auto window = engine_sdl::Window::open(error, renderer);
    if (!window || (renderer == engine_sdl::Renderer::Gl && !window->drawsWithGl()))
        return {};
    WindowFrames result;
    result.renderer = window->rendererName();
    std::printf("window: video driver %s, %s, vsync %s\n", SDL_GetCurrentVideoDriver(), result.renderer.c_str(),
                window->isVsync() ? "on" : "off");
    harness::ScratchFolder data("window");
    auto game = harness::HeadlessGame::launchOn(window->device(), harness::assetsFolder(), data.path().string(), 1);
    game->session().openLevel(level);
    {
        host::Autopilot pilot(game->inputs());
        for (std::uint64_t frame = 1; frame < stretch.first; ++frame) {
            pilot.beforeFrame(game->nowMs());
            game->step();
        }
        const std::uint64_t middle = (stretch.first + stretch.last) / 2;
        for (std::uint64_t frame = stretch.first; frame <= stretch.last; ++frame) {
            window->pollEvents();
            pilot.beforeFrame(game->nowMs());
            const auto start = Clock::now();
            const double cpuStart = processCpuMicros();
            game->step();
            engine::Director::instance().drawScene();
            result.micros.push_back(microsSince(start));
            result.cpuMicros.push_back(processCpuMicros() - cpuStart);
            if (const std::optional<int> calls = window->drawCalls()) {
                result.mostCalls = std::max(result.mostCalls, *calls);
                if (frame == middle)
                    result.middleCalls = calls;
            }
        }
    }
    game.reset();
    return result;
}

void printWindowFrames(const WindowFrames& window, std::uint64_t middle)
{
    constexpr double kFrameMicros = 1e6 / 60;
    const double p50 = percentile(window.micros, 0.5);
    const double p99 = percentile(window.micros, 0.99);
    std::printf("window over the busiest stretch, %s, vsync off: frame p50 %.0f us, p99 %.0f us, max %.0f us; "
                "headroom at p50 %.0f us (%.0f%% of a 60th of a second), at p99 %.0f us\n",
                window.renderer.c_str(), p50, p99, *std::max_element(window.micros.begin(), window.micros.end()),
                kFrameMicros - p50, 100 * (kFrameMicros - p50) / kFrameMicros, kFrameMicros - p99);
    const double cpu = percentile(window.cpuMicros, 0.5);
    std::printf("  the process's CPU time a frame (every thread): p50 %.0f us, %.1f%% of a core at 60 frames a "
                "second\n",
                cpu, 100 * cpu / kFrameMicros);
    if (window.middleCalls)
        std::printf("  draw calls: %d at frame %llu, at most %d over the stretch\n", *window.middleCalls,
                    static_cast<unsigned long long>(middle), window.mostCalls);
}

} // namespace

int main(int argc, char** argv)
{
    int level = 6;
    std::string levelFile;
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--level-file" && i + 1 < argc)
            levelFile = argv[++i];
        else
            level = numberArgument(argv[0], argv[i], 1, 6);
    }
    const std::vector<FrameRecord> records = flyLevel(level, levelFile);

    std::vector<double> updates;
    std::vector<double> pilots;
    for (const FrameRecord& r : records) {
        updates.push_back(r.updateMicros);
        pilots.push_back(r.pilotMicros);
    }
    std::printf("level %d, %zu frames\n", level, records.size());
    std::printf("update: p50 %.1f us, p99 %.1f us, max %.1f us (budget 16667 us)\n", percentile(updates, 0.5),
                percentile(updates, 0.99), *std::max_element(updates.begin(), updates.end()));
    std::printf("pilot:  p50 %.1f us, p99 %.1f us, max %.1f us\n", percentile(pilots, 0.5), percentile(pilots, 0.99),
                *std::max_element(pilots.begin(), pilots.end()));

    printWorst("worst updates", records);
    // The target: no battle frame after the first over 2 ms of update.
    std::vector<FrameRecord> battle;
    for (const FrameRecord& r : records)
        if (r.inPlay)
            battle.push_back(r);
    if (battle.size() > 1) {
        battle.erase(battle.begin());
        std::vector<double> battleUpdates;
        for (const FrameRecord& r : battle)
            battleUpdates.push_back(r.updateMicros);
        std::printf("battle frames in play after the first: %zu; update p50 %.1f us, p99 %.1f us, max %.1f us\n",
                    battle.size(), percentile(battleUpdates, 0.5), percentile(battleUpdates, 0.99),
                    *std::max_element(battleUpdates.begin(), battleUpdates.end()));
        printWorst("worst of those", battle);
    }
    // Saving waits for the disk and loading decodes pictures; the rest is
    // the game itself.
    std::vector<FrameRecord> play;
    for (const FrameRecord& r : records)
        if (!r.saved && !r.loaded)
            play.push_back(r);
    std::vector<double> playUpdates;
    for (const FrameRecord& r : play)
        playUpdates.push_back(r.updateMicros);
    std::printf("update without saves and loads: p50 %.1f us, p99 %.1f us, max %.1f us\n", percentile(playUpdates, 0.5),
                percentile(playUpdates, 0.99), *std::max_element(playUpdates.begin(), playUpdates.end()));
    printWorst("worst of those", play);

    const Stretch stretch = busiestStretch(records);
    const FrameRecord& middle = records[(stretch.first + stretch.last) / 2 - 1];
    std::printf("busiest stretch: frames %llu to %llu, update %.1f us a frame on average; its middle frame %llu: "
                "%zu objects (%zu enemy bullets), boss step %d (%s)\n",
                static_cast<unsigned long long>(stretch.first), static_cast<unsigned long long>(stretch.last),
                stretch.meanUpdateMicros, static_cast<unsigned long long>(middle.frame), middle.objects,
                middle.enemyBullets, middle.bossStep, attackOf(middle.bossStep));
    std::printf("drawing that frame (software renderer): %.0f us\n", drawPeakFrame(level, levelFile, middle.frame));
    drawAlongTheRun(level, levelFile, records.size());
    bool shown = false;
    for (const engine_sdl::Renderer renderer : {engine_sdl::Renderer::Software, engine_sdl::Renderer::Gl}) {
        const WindowFrames window = windowFrames(level, stretch, renderer);
        if (window.micros.empty())
            continue;
        printWindowFrames(window, middle.frame);
        shown = true;
    }
    if (!shown)
        std::printf("window over the busiest stretch: no display\n");
    return 0;
}

// Kill during save: a process saves the way a run does, over and over
// (gold as the plane picks it up, bombs as the button uses them, a level
// bought with gold on the upgrade screen, a best score on the results,
// everything at once on the way to the background), and is killed with
// SIGKILL at random instants. After every kill the settings file is read as
// the next start reads it, once it has removed the killed save's staging
// file: every key must hold its old or its new value, keys saved together
// must all be old or all new, no key may be missing and no file may have
// been set aside as broken.
//
//   kill_during_save [KILLS] [FOLDER]     (default 1000, a temporary folder)
#include "Arguments.hpp"
#include "LevelRun.hpp"

#include "host/GameHost.hpp"
#include "host/Session.hpp"

#include "app/GameApp.hpp"
#include "app/Globals.hpp"
#include "app/SavedValues.hpp"
#include "app/UpgradeAttributes.hpp"

#include "engine/Director.hpp"
#include "engine/FileUtils.hpp"
#include "engine/Settings.hpp"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kMaxKeys = 32;

// Shared between this process and the saver it forks. For each saved key
// (in the game's order) the value surely on disk and the one being written;
// they differ only while a save of that key is under way.
struct SaveProgress {
    std::atomic<int> started{0};
    std::atomic<long> saves{0};
    std::atomic<std::int32_t> acknowledged[kMaxKeys];
    std::atomic<std::int32_t> attempted[kMaxKeys];
};

const std::vector<SavedValue>& keys()
{
    return savedValues();
}

std::size_t indexOf(const SavedValue::Global& global)
{
    for (std::size_t i = 0; i < keys().size(); ++i)
        if (keys()[i].global == global)
            return i;
    std::abort();
}

std::int32_t* number(std::size_t key)
{
    return std::get<std::int32_t*>(keys()[key].global);
}

bool isNumber(std::size_t key)
{
    return std::holds_alternative<std::int32_t*>(keys()[key].global);
}

// The value kept for a key: within what the game uses of it, since the next
// start holds a value beyond that to it and would read another number.
std::int32_t within(std::size_t key, std::int32_t value)
{
    const SavedValue& saved = keys()[key];
    return saved.least + value % (saved.most - saved.least + 1);
}

engine::Settings& store()
{
    return engine::Director::instance().settings();
}

// One save of the run: the keys it changes get the value, then the store
// writes them as the game's code does.
class Saver {
public:
    Saver(SaveProgress& progress, GameApp& app) : m_progress(progress), m_app(app) {}

    void save(std::int32_t value, std::int32_t kind)
    {
        switch (kind % 5) {
        case 0: single(&current_Gold, value); break;
        case 1: single(&bombCounts, value); break;
        case 2: {
            // A level bought: the gold and the level go together.
            std::int32_t* level = &current_levels[value % kUpgradeCount];
            together({&current_Gold, level}, value, [level] { saveNow({&current_Gold, level}); });
            break;
        }
        case 3: single(&maxScores[value % 6], value); break;
        default: {
            std::vector<SavedValue::Global> all;
            for (std::size_t key = 0; key < keys().size(); ++key)
                if (isNumber(key))
                    all.push_back(keys()[key].global);
            // The trip to the background writes every key in one go.
            together(all, value, [this] { m_app.savaCounts(); });
            break;
        }
        }
        ++m_progress.saves;
    }

private:
    void single(std::int32_t* global, std::int32_t value)
    {
        const std::string& key = keys()[indexOf(global)].key;
        together({global}, value, [&key, global] { store().setIntegerForKey(key, *global); });
    }

    template <class Write>
    void together(const std::vector<SavedValue::Global>& globals, std::int32_t value, Write write)
    {
        for (const SavedValue::Global& global : globals) {
            const std::size_t key = indexOf(global);
            *std::get<std::int32_t*>(global) = within(key, value);
            m_progress.attempted[key] = within(key, value);
        }
        write();
        if (!store().lastWriteSucceeded())
            _exit(3);
        for (const SavedValue::Global& global : globals)
            m_progress.acknowledged[indexOf(global)] = within(indexOf(global), value);
    }

    SaveProgress& m_progress;
    GameApp& m_app;
};

[[noreturn]] void runSaver(const fs::path& folder, SaveProgress& progress)
{
    host::GameHost gameHost;
    host::SessionSetup setup;
    setup.dataFolder = folder.string();
    host::Session session(gameHost, setup);
    // The application object, not launched: its background save. The
    // session would delete it; the saver never gets that far.
    auto* app = new GameApp();
    for (const SavedValue& saved : keys())
        saved.load(store());
    std::int32_t value = 0;
    for (std::size_t key = 0; key < keys().size(); ++key) {
        if (!isNumber(key))
            continue;
        progress.acknowledged[key] = progress.attempted[key] = *number(key);
        value = std::max(value, *number(key));
    }
    // A first start has no file yet: the first trip to the background makes
    // it with every key, before any kill may come.
    if (store().entries().size() < keys().size()) {
        app->savaCounts();
        store().flush();
    }
    progress.started = 1;
    // The kind of save follows the value, so that every round starts with
    // another kind.
    Saver saver(progress, *app);
    while (true) {
        ++value;
        saver.save(value, value);
    }
}

struct Findings {
    int killedMidSave = 0;
    int newValues = 0;
    int wrong = 0;
    int mixed = 0;
    int lost = 0;
    int setAside = 0;
    // The kill fell between the steps that put the new file in place; the
    // next start reads the last good copy.
    int fromCopy = 0;
    // Staging files of killed saves, which the next start removes.
    int unfinished = 0;
};

// What the next start would read, against what the saver had done.
void check(const fs::path& folder, const SaveProgress& progress, Findings& findings)
{
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().find(".broken-") != std::string::npos) {
            ++findings.setAside;
            fs::remove(entry.path());
        }
    findings.unfinished += engine::detail::removeStagingLeftovers(folder.string());
    findings.fromCopy += !fs::exists(folder / "settings.xml");
    engine::Settings read;
    read.setKnownKeys(GameApp::savedKeys());
    read.open((folder / "settings.xml").string());
    bool underWay = false;
    int oldOnes = 0;
    int newOnes = 0;
    for (std::size_t key = 0; key < keys().size(); ++key) {
        if (!isNumber(key))
            continue;
        const std::int32_t acknowledged = progress.acknowledged[key];
        const std::int32_t attempted = progress.attempted[key];
        if (!read.entries().count(keys()[key].key)) {
            ++findings.lost;
            continue;
        }
        const std::int32_t found = read.getIntegerForKey(keys()[key].key, 0);
        if (attempted == acknowledged) {
            findings.wrong += found != acknowledged;
            continue;
        }
        underWay = true;
        if (found == attempted)
            ++newOnes;
        else if (found == acknowledged)
            ++oldOnes;
        else
            ++findings.wrong;
    }
    findings.killedMidSave += underWay;
    findings.newValues += newOnes > 0;
    findings.mixed += newOnes > 0 && oldOnes > 0;
}

// A few saves, to time one.
double microsPerSave(const fs::path& folder)
{
    const fs::path timing = folder / "timing";
    fs::create_directories(timing);
    engine::Settings settings;
    settings.open((timing / "settings.xml").string());
    const auto start = std::chrono::steady_clock::now();
    constexpr int kSaves = 20;
    for (int i = 0; i < kSaves; ++i) {
        settings.setIntegerForKey("current_Gold", i);
        settings.flush();
    }
    const double spent = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
    fs::remove_all(timing);
    return spent / kSaves;
}

int killAndCheck(int argc, char** argv)
{
    const int kills = argc > 1 ? numberArgument(argv[0], argv[1], 1, 1000000) : 1000;
    harness::ScratchFolder scratch("kill-during-save");
    const fs::path folder = argc > 2 ? fs::path(argv[2]) : scratch.path();
    fs::create_directories(folder);

    void* shared = ::mmap(nullptr, sizeof(SaveProgress), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (shared == MAP_FAILED)
        return 2;
    auto* progress = new (shared) SaveProgress;

    // Kills fall within the first few saves of each saver, across every step
    // of a write.
    const double perSave = microsPerSave(folder);
    std::mt19937 random(14);
    std::uniform_int_distribution<int> delayMicros(0, std::max(2000, int(6 * perSave)));
    Findings findings;
    for (int round = 0; round < kills; ++round) {
        progress->started = 0;
        const pid_t saver = ::fork();
        if (saver < 0)
            return 2;
        if (saver == 0)
            runSaver(folder, *progress);
        while (!progress->started) {
            int status = 0;
            if (::waitpid(saver, &status, WNOHANG) != 0) {
                std::fprintf(stderr, "the saver stopped by itself, status %d\n", status);
                return 1;
            }
            std::this_thread::yield();
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
        ::kill(saver, SIGKILL);
        int status = 0;
        ::waitpid(saver, &status, 0);
        if (!WIFSIGNALED(status)) {
            std::fprintf(stderr, "the saver failed a write, status %d\n", status);
            return 1;
        }
        check(folder, *progress, findings);
    }
    const bool sound = findings.wrong == 0 && findings.mixed == 0 && findings.lost == 0 && findings.setAside == 0;
    std::printf("%d kills, %ld saves in all (%.0f us a save in %s)\n", kills, progress->saves.load(), perSave,
                folder.c_str());
    std::printf("killed during a save: %d (new values kept: %d, old ones: %d)\n", findings.killedMidSave,
                findings.newValues, findings.killedMidSave - findings.newValues);
    std::printf("read from the last good copy: %d; unfinished saves removed at the next start: %d\n", findings.fromCopy,
                findings.unfinished);
    std::printf("keys neither old nor new: %d, saves half kept: %d, keys lost: %d, files set aside: %d\n",
                findings.wrong, findings.mixed, findings.lost, findings.setAside);
    std::printf("%s\n", sound ? "every key held its old or its new value" : "FAULTS FOUND");
    return sound ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    // A folder that cannot be made or read ends the run with its reason.
    try {
        return killAndCheck(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", argv[0], e.what());
        return 2;
    }
}

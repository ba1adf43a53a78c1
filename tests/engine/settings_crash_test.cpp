// Kills a process that keeps saving a setting (alone, or in a batch with a
// second key), at random instants, and checks after every kill that the
// file holds a value from the last one known to be on disk to the newest,
// and never half of a batch. The writer waits for the disk only at every
// fourth set, so kills also fall while sets pile up behind a write.
#include "engine/FileUtils.hpp"
#include "engine/Settings.hpp"

#include "EngineTestSupport.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <random>
#include <sys/mman.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Shared between the test and the writer it forks.
struct WriterProgress {
    std::atomic<int> started{0};
    // The newest value set, and the last one known to be on disk.
    std::atomic<std::int32_t> attempted{0};
    std::atomic<std::int32_t> acknowledged{0};
};

[[noreturn]] void runWriter(const std::string& file, bool batch, WriterProgress& progress)
{
    engine::Settings store;
    store.open(file);
    std::int32_t value = store.getIntegerForKey("counter", 0);
    progress.started = 1;
    while (true) {
        ++value;
        progress.attempted = value;
        if (batch)
            store.setValues({{"counter", value}, {"echo", value}});
        else
            store.setIntegerForKey("counter", value);
        if (value % 4 != 0)
            continue;
        if (!store.lastWriteSucceeded())
            _exit(3);
        progress.acknowledged = value;
    }
}

int writeMicros(const std::string& file)
{
    engine::Settings store;
    store.open(file);
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 5; ++i) {
        store.setIntegerForKey("counter", i);
        store.flush();
    }
    const auto spent = std::chrono::steady_clock::now() - start;
    return int(std::chrono::duration_cast<std::chrono::microseconds>(spent).count() / 5);
}

// The parameter: whether the writer saves batches.
class SettingsCrashTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "cb-crash-XXXXXX").string();
        m_folder = ::mkdtemp(pattern.data());
        // A small memory disk makes one write take microseconds, so the kills
        // fall across many writes and all of their steps; the steps are the
        // same system calls as on any disk.
        m_mounted = ::mount("tmpfs", m_folder.c_str(), "tmpfs", 0, "size=1m") == 0;
        void* shared =
            ::mmap(nullptr, sizeof(WriterProgress), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
        ASSERT_NE(shared, MAP_FAILED);
        m_progress = new (shared) WriterProgress;
    }
    void TearDown() override
    {
        if (m_progress)
            ::munmap(m_progress, sizeof(WriterProgress));
        if (m_mounted)
            ::umount2(m_folder.c_str(), MNT_DETACH);
        fs::remove_all(m_folder);
    }

    std::string m_folder;
    bool m_mounted = false;
    WriterProgress* m_progress = nullptr;
};

TEST_P(SettingsCrashTest, KilledWriterLeavesOldOrNewValue)
{
    const bool batch = GetParam();
    const std::string file = m_folder + "/settings.xml";
    std::mt19937 random(7);
    // Kills come within 0 to 3 ms of the start, or within three writes where
    // a write takes longer (a real disk waits for every sync).
    std::uniform_int_distribution<int> delayMicros(0, std::max(3000, 3 * writeMicros(m_folder + "/timing.xml")));
    const int kills = 300;
    int completed = 0;
    for (int round = 0; round < kills; ++round) {
        m_progress->started = 0;
        const pid_t writer = ::fork();
        ASSERT_GE(writer, 0);
        if (writer == 0)
            runWriter(file, batch, *m_progress);
        while (!m_progress->started) {
            int status = 0;
            ASSERT_EQ(::waitpid(writer, &status, WNOHANG), 0) << "the writer stopped by itself";
            std::this_thread::yield();
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
        ::kill(writer, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(writer, &status, 0), writer);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer failed a write, status " << status;

        const std::int32_t acknowledged = m_progress->acknowledged;
        const std::int32_t attempted = m_progress->attempted;
        // As the next start does: a kill in the middle of a write leaves its
        // staging file, which no writer holds any more.
        engine::detail::removeStagingLeftovers(m_folder);
        for (const auto& entry : fs::directory_iterator(m_folder))
            ASSERT_EQ(entry.path().string().find(".tmp-"), std::string::npos) << entry.path();
        cbtest::LogCapture capture;
        engine::Settings store;
        store.open(file);
        const std::string log = capture.text();
        const std::int32_t found = store.getIntegerForKey("counter", -1);
        if (acknowledged > 0) {
            ASSERT_GE(found, acknowledged) << "round " << round;
        } else if (found == -1) {
            continue; // killed before the first write ever finished
        }
        ASSERT_LE(found, attempted) << "round " << round;
        if (batch) {
            ASSERT_EQ(store.getIntegerForKey("echo", -1), found) << "round " << round;
        }
        // Reading the main file must always work: nothing set aside, no warning.
        ASSERT_EQ(log.find("WARNING"), std::string::npos) << "round " << round << ": " << log;
        for (const auto& entry : fs::directory_iterator(m_folder))
            ASSERT_EQ(entry.path().string().find(".broken-"), std::string::npos) << entry.path();
        completed += acknowledged > 0;
    }
    // Writes must really have happened between the kills for this to test anything.
    EXPECT_GT(m_progress->acknowledged.load(), kills / 2);
    EXPECT_GT(completed, kills / 2);
    RecordProperty("writes", m_progress->acknowledged.load());
    RecordProperty("on_memory_disk", m_mounted ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Writes, SettingsCrashTest, ::testing::Bool(),
                         [](const auto& test) { return test.param ? "Batch" : "SingleKey"; });

} // namespace

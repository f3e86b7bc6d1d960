#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/storage/KeyValueStorage.h"
#include "tests/TempDir.h"

namespace engine {
namespace {

using tests::TempDir;

constexpr int ROUNDS = 200;
constexpr std::uint32_t WRITES_PER_CHILD = 1000;

// Each write of a child is named by its round and number, so the parent can rebuild what it wrote.
std::string KeyOf(int round, std::uint32_t n) {
    return "r" + std::to_string(round) + "_" + std::to_string(n);
}
int IntOf(int round, std::uint32_t n) {
    return round * 100003 + static_cast<int>(n);
}
float FloatOf(std::uint32_t n) {
    return static_cast<float>(n) + 0.25f;
}
std::string StringOf(int round, std::uint32_t n) {
    return "value " + std::to_string(IntOf(round, n));
}

// Runs in the forked child: storage calls and write(2) only, no test macros, and _exit so that
// nothing of the parent's process (test runner, sanitizer reports at exit) runs twice.
[[noreturn]] void RunWriter(const std::filesystem::path& file, int round, int reportFd) {
    try {
        auto storage = KeyValueStorage::Open(file);
        for (std::uint32_t n = 0; n < WRITES_PER_CHILD; ++n) {
            const std::string key = KeyOf(round, n);
            switch (n % 3) {
                case 0:
                    storage->SetInt(key, IntOf(round, n));
                    break;
                case 1:
                    storage->SetFloat(key, FloatOf(n));
                    break;
                default:
                    storage->SetString(key, StringOf(round, n));
                    break;
            }
            storage->SetInt("last_round", round);
            if (write(reportFd, &n, sizeof n) != sizeof n) _exit(3);
        }
        for (;;) pause();  // wait for the kill like a game that is still running
    } catch (...) {
        _exit(2);
    }
}

// Reads the numbers of the completed writes until the child's end of the pipe is closed.
std::vector<std::uint32_t> DrainReports(int fd) {
    std::vector<std::uint32_t> reports;
    std::uint32_t n = 0;
    while (read(fd, &n, sizeof n) == sizeof n) reports.push_back(n);
    return reports;
}

TEST(KeyValueStorageDurability, EveryReportedWriteSurvivesAKilledProcess) {
    TempDir dir;
    const auto file = dir / "player.db";
    std::mt19937 random(20261223);
    std::vector<std::vector<std::uint32_t>> written(ROUNDS);

    for (int round = 0; round < ROUNDS; ++round) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            RunWriter(file, round, fds[1]);
        }
        close(fds[1]);
        // Even rounds kill at any moment, also while the child opens and recovers the file; odd
        // rounds wait for the first write so that every round of them kills mid-stream.
        std::vector<std::uint32_t> reports;
        if (round % 2 == 1) {
            std::uint32_t first = 0;
            if (read(fds[0], &first, sizeof first) == sizeof first) reports.push_back(first);
        }
        std::this_thread::sleep_for(
            std::chrono::microseconds(std::uniform_int_distribution<int>(0, 5000)(random)));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status))
            << "round " << round << ": the writer exited by itself with code " << WEXITSTATUS(status);
        const auto rest = DrainReports(fds[0]);
        close(fds[0]);
        reports.insert(reports.end(), rest.begin(), rest.end());
        written[static_cast<std::size_t>(round)] = std::move(reports);
    }

    auto storage = KeyValueStorage::Open(file);
    std::size_t checked = 0;
    int lastRoundWithWrites = -1;
    for (int round = 0; round < ROUNDS; ++round) {
        for (std::uint32_t n : written[static_cast<std::size_t>(round)]) {
            const std::string key = KeyOf(round, n);
            switch (n % 3) {
                case 0:
                    ASSERT_EQ(storage->GetInt(key, -1), IntOf(round, n)) << key;
                    break;
                case 1:
                    ASSERT_EQ(storage->GetFloat(key, -1.0f), FloatOf(n)) << key;
                    break;
                default:
                    ASSERT_EQ(storage->GetString(key), StringOf(round, n)) << key;
                    break;
            }
            ++checked;
            lastRoundWithWrites = round;
        }
    }
    EXPECT_GE(checked, static_cast<std::size_t>(ROUNDS / 2));
    // An overwritten key holds its newest reported value or one written after it, never older.
    EXPECT_GE(storage->GetInt("last_round", -1), lastRoundWithWrites);
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
        EXPECT_EQ(entry.path().filename().string().find(".corrupt-"), std::string::npos)
            << "a killed writer left a file that looked corrupt: " << entry.path();
    }
}

}  // namespace
}  // namespace engine

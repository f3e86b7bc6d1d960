/*
 * Checks what the game does with its data directory at start: one running game per directory,
 * leftover files, unusable paths, a file size limit and a save it cannot open. The tests prepare
 * the directory in their own process, build a command line with Game and run it with Shell. Two of
 * them depend on several processes meeting on one directory, so the lock has to work between
 * processes.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/DataDirectory.h"
#include "engine/storage/KeyValueStorage.h"
#include "tests/PipeRun.h"
#include "tests/TempDir.h"

namespace rebound {
namespace {

namespace fs = std::filesystem;

// Stdout and stderr of a shell line.
tests::PipeRun Shell(const std::string& line) {
    // The redirection comes last, so it applies to the last command of the line. If that command
    // already sends stdout to /dev/null, its stderr goes there too.
    return tests::RunPipe(line + " 2>&1");
}

// The game, or one of its commands, on the data directory `data` with the shipped assets.
std::string Game(const fs::path& data, const std::string& args = "--headless --frames 1") {
    return std::string("'") + REBOUND_BINARY + "' --data-dir '" + data.string() + "' --assets '" +
           REBOUND_SOURCE_DIR + "/assets' " + args;
}

// Sorted because directory_iterator gives the entries in no fixed order.
std::vector<std::string> FilesIn(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(DataDirectory, ASecondGameOnTheSameDirectoryIsToldTheFirstIsRunning) {
    const tests::TempDir dir;
    std::string warning;
    // The test process itself plays the first game: it holds the lock for as long as `held` lives.
    auto held = DataDirectoryLock::Take(dir.Path(), warning);
    ASSERT_TRUE(held);
    ASSERT_EQ(warning, "");

    const tests::PipeRun second = Shell(Game(dir.Path()));
    EXPECT_EQ(second.exitCode, 2);
    EXPECT_EQ(second.out, "rebound: the game is already running with data directory " + dir.Path().string() +
                              "; close it first\n");
    EXPECT_EQ(Shell(Game(dir.Path(), "dump-board --mode classic --seed 1 >/dev/null")).exitCode, 0)
        << "a board command does not use the save";

    // Gives the lock back. The same directory must then work at once, so the refused start may
    // leave nothing behind that blocks it.
    held.reset();
    EXPECT_EQ(Shell(Game(dir.Path())).exitCode, 0);
}

// Games started at the same moment on a fresh directory: each runs or is told another one is running;
// none fails on the database by chance.
TEST(DataDirectory, SimultaneousStartsNeverFailByChance) {
    const tests::TempDir dir;
    const fs::path data = dir / "data";
    std::string line;
    for (int i = 0; i < 12; ++i) {
        // Each game runs in a background subshell with files of its own: game 3 writes 3.out and
        // 3.rc. The exit code goes through a file because a plain `wait` returns 0 whatever the
        // jobs returned.
        line += "(" + Game(data, "--headless --frames 3") + " >'" + (dir / std::to_string(i)).string() +
                ".out' 2>&1; echo $? >'" + (dir / std::to_string(i)).string() + ".rc') & ";
    }
    // `wait` holds the shell until the background games are done, so the files read below are
    // complete.
    ASSERT_EQ(Shell(line + "wait").exitCode, 0);
    int ran = 0;
    for (int i = 0; i < 12; ++i) {
        const std::string rc = tests::ReadBytes(dir / (std::to_string(i) + ".rc"));
        const std::string out = tests::ReadBytes(dir / (std::to_string(i) + ".out"));
        if (rc == "0\n") {
            ++ran;
        } else {
            EXPECT_EQ(rc, "2\n") << out;
            EXPECT_NE(out.find("already running"), std::string::npos) << out;
        }
    }
    // How many run depends on timing, since a game that ends early frees the directory for a later
    // one. Only zero would be wrong.
    EXPECT_GE(ran, 1);
}

TEST(DataDirectory, StartingLeavesNoProbeFilesAndClearsOldOnes) {
    const tests::TempDir dir;
    fs::create_directories(dir / "data");
    // A leftover from an earlier start: the game must remove this one as well as any it makes
    // itself.
    tests::WriteBytes(dir / "data" / ".write-test-4242", "x");
    ASSERT_EQ(Shell(Game(dir / "data")).exitCode, 0);
    for (const std::string& name : FilesIn(dir / "data"))
        EXPECT_EQ(name.find(".write-test"), std::string::npos) << name;
    EXPECT_TRUE(fs::exists(dir / "data" / "player.db"));
}

TEST(DataDirectory, BoardCommandsRunWhateverTheDataDirectory) {
    const tests::TempDir dir;
    tests::WriteBytes(dir / "file", "not a directory");
    for (const fs::path& data : {dir / "file", dir / "file" / "sub"}) {
        SCOPED_TRACE(data.string());
        // Proves the directory really is unusable, without which the success of the commands below
        // would say nothing.
        EXPECT_EQ(Shell(Game(data)).exitCode, 2) << "the game itself needs its save";
        for (const char* command :
             {"dump-board --mode oneshot --seed 2", "sim --mode classic --seed 2 --shots 300,900",
              "play-sheet --mode classic --headless --frames 2"}) {
            SCOPED_TRACE(command);
            const tests::PipeRun run = Shell(Game(data, command) + " >/dev/null");
            EXPECT_EQ(run.exitCode, 0) << run.out;
        }
    }
}

// Under `ulimit -f` the kernel would end the game with SIGXFSZ and no word; it says why, like a full disk.
TEST(DataDirectory, AFileSizeLimitAtStartIsOneClearLine) {
    const tests::TempDir dir;
    // With a limit of 0 no regular file can grow by even one byte, while the message still gets
    // out through the pipe. `exec` puts the game in the shell's place, so the exit code is the
    // game's own.
    const tests::PipeRun run = Shell("ulimit -f 0; exec " + Game(dir / "data"));
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out.rfind(
                  "rebound: cannot use data directory " + (dir / "data").string() + ": File too large", 0),
              0u)
        << run.out;
}

// A save the game cannot open as its store, whatever the reason, is kept aside and the game starts fresh.
TEST(DataDirectory, AnUnusableSaveIsSetAsideAndTheGameStarts) {
    const tests::TempDir dir;
    {
        // The inner block ends the store's life before the file is read and changed as plain
        // bytes.
        auto storage = engine::KeyValueStorage::Open(dir / "player.db");
        storage->SetInt("gems", 40);
        storage->Save();
    }
    std::string bytes = tests::ReadBytes(dir / "player.db");
    // SQLite keeps this number in header bytes 44 to 47, highest byte first, so changing the last
    // one turns it into 5 and leaves the signature at the front of the file intact.
    bytes[47] = 5;  // schema format 5: no SQLite reads it
    tests::WriteBytes(dir / "player.db", bytes);

    // The second start must accept the save that the first one made; if it did not, two files
    // would have been set aside.
    for (int start = 0; start < 2; ++start) {
        const tests::PipeRun run = Shell(Game(dir.Path(), "--headless --frames 1 --verbose"));
        EXPECT_EQ(run.exitCode, 0) << run.out;
        if (start == 0) {
            EXPECT_NE(run.out.find("is not a usable database"), std::string::npos) << run.out;
        }
    }
    const auto files = FilesIn(dir.Path());
    EXPECT_EQ(
        std::count_if(files.begin(), files.end(),
                      [](const std::string& name) { return name.find(".corrupt-") != std::string::npos; }),
        1)
        << "set aside once, and the fresh save opens the next time";
}

}  // namespace
}  // namespace rebound

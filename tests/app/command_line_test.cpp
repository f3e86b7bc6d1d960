/*
 * Starts the built game through the shell and judges it from outside, by exit code, the text on
 * both output streams and the files it leaves. Run goes into the fixture's scratch directory, runs
 * one command line and returns a RunResult for the test to compare. Runs within one test share
 * that directory, so a save or a picture from an earlier run is still there for the next one
 * unless the test removes it.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/TempDir.h"

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty string and no error, so callers check the size or
// the content.
std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct RunResult {
    // Lies outside the 0 to 255 that an exited process can report, so it never matches an expected
    // code by accident.
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs the built game in its own scratch directory, with an assets directory there, so nothing touches
// the player's real save.
class RunBinary : public ::testing::Test {
protected:
    RunBinary() { fs::create_directories(dir / "assets"); }

    // The `cd` makes relative names in `args`, such as out.png or config.json, land in the scratch
    // directory. `env` and `args` go into the line unquoted, so they can hold several words, and a
    // value with spaces must bring its own quotes. With an empty `env` the `env` tool simply runs
    // the binary.
    RunResult Run(const std::string& args, const std::string& env = "",
                  const std::string& binary = REBOUND_BINARY) {
        const std::string command = "cd '" + dir.string() + "' && env " + env + " '" + binary + "' " + args +
                                    " >stdout.txt 2>stderr.txt";
        const int status = std::system(command.c_str());
        RunResult r;
        // system() returns a wait status and not the exit code, so it has to be unpacked; an end
        // other than a normal exit becomes -1.
        r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        // system() has waited for the command, so both files are complete. The next Run overwrites
        // them, which is why their text is copied into the result.
        r.out = ReadFile(dir / "stdout.txt");
        r.err = ReadFile(dir / "stderr.txt");
        return r;
    }
    // The usual options of a test run: a private data directory and the scratch assets.
    std::string Private() const {
        return "--data-dir '" + (dir / "data").string() + "' --assets '" + (dir / "assets").string() + "'";
    }

    // Must stay above `dir`, which is initialised from it; members are built in the order of their
    // declaration.
    const tests::TempDir scratch;
    const fs::path dir = scratch.Path();
};

// Counts newline characters, so a message without a final newline counts as 0 lines and fails a
// check for 1.
int Lines(const std::string& text) {
    int lines = 0;
    for (char c : text) lines += c == '\n';
    return lines;
}

TEST_F(RunBinary, BadOptionsGiveOneLineAndExitCode2) {
    struct Case {
        std::string args;
        std::string mentions;
    };
    // 2000000000 still fits a signed 32-bit integer, so it takes a limit on the frame count to
    // refuse it, while 99999999999 is beyond even the unsigned 32-bit range. The screenshot case
    // expects the message to name the option that is lacking, not the one given.
    const Case cases[] = {
        {"--frames abc", "--frames"},
        {"--frames 0", "--frames"},
        {"--frames -3", "--frames"},
        {"--frames 2000000000", "--frames"},
        {"--seed -1", "--seed"},
        {"--seed 99999999999", "--seed"},
        {"--no-such-option", "--no-such-option"},
        {"--screenshot x.png", "--headless"},
        {"--assets /nonexistent/rebound-assets", "/nonexistent/rebound-assets"},
        {"--config /nonexistent/rebound.json", "/nonexistent/rebound.json"},
        {"stray-argument", "stray-argument"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const RunResult r = Run("--data-dir '" + (dir / "data").string() + "' " + c.args);
        EXPECT_EQ(r.exitCode, 2);
        // rfind with position 0 can match only at the very start, so this is a "starts with" test.
        EXPECT_EQ(r.err.rfind("rebound: ", 0), 0u) << r.err;
        EXPECT_EQ(Lines(r.err), 1) << r.err;
        EXPECT_NE(r.err.find(c.mentions), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "");
    }
    // Each run above named this directory, so its absence shows that the arguments are refused
    // before the directory is created.
    EXPECT_FALSE(fs::exists(dir / "data")) << "a bad command line touches nothing";
}

TEST_F(RunBinary, AConfigFileThatCannotBeUsedIsOneLineAndExitCode2) {
    struct Case {
        std::string text;
        std::string mentions;
    };
    // Two values of the wrong type, then text that breaks off after the colon. For the first two
    // the message must quote the key.
    const Case cases[] = {
        {R"({"showLog": 1})", "\"showLog\""},
        {R"({"adsFillRate": "full"})", "\"adsFillRate\""},
        {"{\"timeServer\": ", "not valid JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the game starts. Opening it again replaces the previous case's text.
        std::ofstream(dir / "config.json") << c.text;
        const RunResult r = Run("--headless --frames 1 --config config.json " + Private());
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_EQ(r.err.rfind("rebound: config file config.json", 0), 0u) << r.err;
        EXPECT_EQ(Lines(r.err), 1) << r.err;
        EXPECT_NE(r.err.find(c.mentions), std::string::npos) << r.err;
    }
}

TEST_F(RunBinary, UnusableDataDirectoryIsNamedAndExitsWith2) {
    std::ofstream(dir / "file") << "not a directory";
    // The first path cannot be created because its parent is a regular file; the second exists but
    // is no directory.
    for (const fs::path& data : {dir / "file" / "sub", dir / "file"}) {
        SCOPED_TRACE(data.string());
        const RunResult r = Run("--headless --frames 1 --assets '" + (dir / "assets").string() +
                                "' --data-dir '" + data.string() + "'");
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_EQ(r.err.rfind("rebound: cannot use data directory " + data.string() + ": ", 0), 0u) << r.err;
        EXPECT_EQ(Lines(r.err), 1) << r.err;
    }
}

TEST_F(RunBinary, HeadlessRunWritesTheSame1080By1920PngEveryTime) {
    const RunResult first = Run("--headless --frames 60 --screenshot out.png --seed 7 " + Private());
    ASSERT_EQ(first.exitCode, 0) << first.err;
    EXPECT_EQ(first.err, "");
    const std::string png = ReadFile(dir / "out.png");
    // 24 bytes reach just past the height: 8 of signature, 4 of chunk length, 4 of chunk type,
    // then 4 each for width and height.
    ASSERT_GT(png.size(), 24u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
    EXPECT_EQ(png.substr(12, 4), "IHDR");
    // Reads four bytes, highest first. The step through uint8_t matters where char is signed: 1920
    // is 0x0780, and its last byte 0x80 would otherwise widen to 0xFFFFFF80 and spoil the sum.
    auto be32 = [&](std::size_t at) {
        return (std::uint32_t(std::uint8_t(png[at])) << 24) |
               (std::uint32_t(std::uint8_t(png[at + 1])) << 16) |
               (std::uint32_t(std::uint8_t(png[at + 2])) << 8) | std::uint32_t(std::uint8_t(png[at + 3]));
    };
    EXPECT_EQ(be32(16), 1080u);
    EXPECT_EQ(be32(20), 1920u);
    EXPECT_TRUE(fs::is_regular_file(dir / "data" / "player.db"));

    // From the same fresh start again: a player's second start differs (the day's bonus is taken and the
    // sign-in is due), so the store goes first.
    fs::remove_all(dir / "data");
    const RunResult second = Run("--headless --frames 60 --screenshot again.png --seed 7 " + Private());
    ASSERT_EQ(second.exitCode, 0) << second.err;
    // Compared inside EXPECT_TRUE, so a difference prints the message and not two binary files.
    EXPECT_TRUE(ReadFile(dir / "again.png") == png) << "headless frames are byte-identical run to run";
}

TEST_F(RunBinary, WithoutADisplayItSaysSoAndWritesAScreenshotHere) {
    // `-u` takes both variables out of the game's environment, so the result does not depend on
    // the desktop the tests run on.
    const RunResult r = Run("--frames 2 " + Private(), "-u DISPLAY -u WAYLAND_DISPLAY");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(Lines(r.err), 1) << r.err;
    EXPECT_NE(r.err.find("no display"), std::string::npos) << r.err;
    const fs::path shot = dir / "rebound-screenshot.png";
    EXPECT_EQ(r.out, "rebound: wrote " + shot.string() + "\n");
    EXPECT_TRUE(fs::is_regular_file(shot));
}

TEST_F(RunBinary, DataDirectoryDefaultsToXdgDataHome) {
    const fs::path xdg = dir / "xdg";
    // No --data-dir here, so the default applies. The xdg directory does not exist yet; the game
    // has to create it and its own `rebound` directory below it.
    const RunResult r = Run("--headless --frames 1 --assets '" + (dir / "assets").string() + "'",
                            "XDG_DATA_HOME='" + xdg.string() + "'");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(fs::is_regular_file(xdg / "rebound" / "player.db"));
}

TEST_F(RunBinary, HelpListsTheOptions) {
    const RunResult r = Run("--help");
    EXPECT_EQ(r.exitCode, 0);
    for (const char* option :
         {"--data-dir", "--assets", "--config", "--seed", "--headless", "--frames", "--screenshot"}) {
        EXPECT_NE(r.out.find(option), std::string::npos) << option;
    }
}

TEST_F(RunBinary, MissingAssetsDirectoryIsReported) {
    // With an installed copy in place the game could find assets after all, and there would be no
    // error to check.
    if (fs::exists(REBOUND_INSTALL_ASSETS)) GTEST_SKIP() << "an installed copy of the assets exists";
    // A copy of the binary with no assets beside it.
    const fs::path lonely = dir / "bin" / "rebound";
    fs::create_directories(lonely.parent_path());
    // copy_file carries over the permission bits, so the copy can be executed.
    fs::copy_file(REBOUND_BINARY, lonely);
    const RunResult r =
        Run("--headless --frames 1 --data-dir '" + (dir / "data").string() + "'", "", lonely.string());
    // The fixture's own `assets` directory lies in the working directory of this run, so the
    // failure also shows that the game does not pick up assets from there.
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.err.rfind("rebound: cannot find the assets directory", 0), 0u) << r.err;
    EXPECT_NE(r.err.find((dir / "bin" / "assets").string()), std::string::npos) << r.err;
}

}  // namespace

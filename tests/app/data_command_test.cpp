/*
 * Drives the `data` command of the built game through the shell. The calls work on one save
 * directory, so a later call sees what an earlier one stored, and the order of the steps matters.
 * Run replaces `out` and `err` at each call and returns the exit code.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "tests/TempDir.h"

namespace rebound {
namespace {

class DataCommand : public ::testing::Test {
protected:
    // `args` is pasted in unquoted, so a value with spaces or quotes must bring its own shell
    // quoting.
    int Run(const std::string& args) {
        const std::string command = "'" + std::string(REBOUND_BINARY) + "' data " + args + " --data-dir '" +
                                    (dir / "save").string() + "' >'" + (dir / "out").string() + "' 2>'" +
                                    (dir / "err").string() + "'";
        const int status = std::system(command.c_str());
        out = ::tests::ReadBytes(dir / "out");
        err = ::tests::ReadBytes(dir / "err");
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    ::tests::TempDir dir;
    std::string out;
    std::string err;
};

TEST_F(DataCommand, SetKeepsAKeysKindAndDumpShowsEveryKeyAsJson) {
    EXPECT_EQ(Run("set gems 120"), 0) << err;
    EXPECT_EQ(Run("set speed 1.5"), 0) << err;
    EXPECT_EQ(Run("set name 'Ann B'"), 0) << err;
    // Times are kept as text, as the game writes them.
    EXPECT_EQ(Run("set LAST_SING_TIME '\"1798243080\"'"), 0) << err;
    EXPECT_EQ(Run("dump"), 0) << err;
    // The keys come in byte order, capitals first, and not in the order they were set.
    EXPECT_EQ(out, "{\"LAST_SING_TIME\":\"1798243080\",\"gems\":120,\"name\":\"Ann B\",\"speed\":1.5}\n");
    EXPECT_EQ(Run("get gems"), 0);
    EXPECT_EQ(out, "120\n");

    struct Case {
        const char* args;
        const char* mentions;
    };
    // The first two are refused because the steps above gave gems an integer and speed a fraction;
    // on an empty save there would be no kind to keep.
    const Case refused[] = {
        {"set gems lots", "\"gems\" holds an integer"},
        {"set speed fast", "\"speed\" holds a number"},
        {"get nope", "no key \"nope\""},
        {"get", "get takes one KEY"},
        {"set gems", "set takes KEY VALUE"},
        {"shout", "give dump, get KEY or set KEY VALUE"},
    };
    for (const Case& c : refused) {
        EXPECT_EQ(Run(c.args), 2) << c.args;
        EXPECT_NE(err.find(c.mentions), std::string::npos) << c.args << ": " << err;
    }
    EXPECT_EQ(Run("get gems"), 0);
    EXPECT_EQ(out, "120\n") << "a refused set changes nothing";
}

}  // namespace
}  // namespace rebound

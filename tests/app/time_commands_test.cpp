/*
 * Checks which clock the `time` command reports: the server's when its certificate is signed by
 * the configured authority, the device's when it is not or when no server is set. The fixture
 * forks the server, learns its address from the first line it prints and stops it with SIGTERM.
 * Each question writes a new config file and runs the binary once, with the same data directory.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "tests/PipeRun.h"
#include "tests/TempDir.h"
#include "tests/services/TestCertificates.h"

namespace rebound {
namespace {

namespace fs = std::filesystem;

std::string Output(const std::string& command) {
    return tests::RunPipe(command).out;
}

// `rebound serve-time` over TLS with a certificate made for the test, asked by `rebound time` as the game
// asks at start; both on 127.0.0.1 only.
class TimeCommands : public ::testing::Test {
protected:
    void SetUp() override {
        mTemp = std::make_unique<tests::TempDir>();
        mDir = mTemp->Path();
        mCerts = testing::MakeTestCertificates(mDir);
    }
    // Runs after a failed assertion too, so no server outlives its test. It stops before the
    // directory holding its data is released.
    void TearDown() override {
        StopServer();
        mTemp.reset();
    }

    // Starts serve-time and returns the address from its first line.
    std::string StartServer() {
        int out[2];
        EXPECT_EQ(pipe(out), 0);
        mServer = fork();
        if (mServer == 0) {
            dup2(out[1], STDOUT_FILENO);
            close(out[0]);
            const std::string data = (mDir / "server-data").string();
            // Port 0 asks for any free port, which is why the address has to be read back from the
            // output.
            execl(REBOUND_BINARY, REBOUND_BINARY, "--data-dir", data.c_str(), "serve-time", "--port", "0",
                  "--cert", mCerts.serverCertFile.c_str(), "--key", mCerts.serverKeyFile.c_str(), nullptr);
            // Reached only if execl fails; _exit leaves without running the test process's own
            // exit handlers in the child.
            _exit(127);
        }
        // With this end still open here, the read below would never see the end of the output if
        // the server died early.
        close(out[1]);
        std::string line;
        char c = 0;
        while (read(out[0], &c, 1) == 1 && c != '\n') line += c;
        close(out[0]);
        // "serving https://127.0.0.1:PORT/path"
        const auto start = line.find("https://");
        const auto end = line.find('/', start + 8);
        return start == std::string::npos ? "" : line.substr(start, end - start);
    }
    // Returns the exit code, or -1 if no server runs or a signal killed it. The check also keeps
    // kill from getting -1 after a failed fork, which would signal other processes.
    int StopServer() {
        if (mServer <= 0) return -1;
        kill(mServer, SIGTERM);
        int status = 0;
        waitpid(mServer, &status, 0);
        mServer = 0;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    nlohmann::json AskTime(const nlohmann::json& config) {
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the command reads it.
        std::ofstream(mDir / "config.json") << config.dump();
        const std::string line =
            Output("'" + std::string(REBOUND_BINARY) + "' --data-dir '" + (mDir / "data").string() +
                   "' --config '" + (mDir / "config.json").string() + "' time 2>/dev/null");
        // Output that is not JSON gives a discarded value instead of an exception, which is_object
        // then rejects.
        return nlohmann::json::parse(line, nullptr, false);
    }

    std::unique_ptr<tests::TempDir> mTemp;
    fs::path mDir;
    testing::TestCertificates mCerts;
    pid_t mServer = 0;
};

TEST_F(TimeCommands, TheGameClockFollowsATrustedServerAndFallsBackOtherwise) {
    const std::string server = StartServer();
    ASSERT_FALSE(server.empty());
    const long before = static_cast<long>(std::time(nullptr));

    const nlohmann::json trusted =
        AskTime({{"timeServer", server}, {"timeServerCa", mCerts.caFile.string()}});
    ASSERT_TRUE(trusted.is_object()) << trusted;
    EXPECT_EQ(trusted["source"], "server");
    // Allows a second of rounding and five for the run: if before is 1000, stamps from 999 to 1005
    // pass.
    EXPECT_GE(trusted["serverTimeStamp"].get<long>(), before - 1);
    EXPECT_LE(trusted["serverTimeStamp"].get<long>(), before + 5);
    EXPECT_EQ(trusted["now"], trusted["serverTimeStamp"]);

    // The same running server, with only the authority changed, so the fallback comes from the
    // certificate.
    const nlohmann::json refused =
        AskTime({{"timeServer", server}, {"timeServerCa", mCerts.otherCaFile.string()}});
    EXPECT_EQ(refused["source"], "device");
    EXPECT_EQ(refused["serverTimeStamp"], 0);
    EXPECT_GE(refused["now"].get<long>(), before);

    const nlohmann::json none = AskTime(nlohmann::json::object());
    EXPECT_EQ(none["source"], "device");

    // Zero means the server exited by itself on SIGTERM, as a death by the signal would give -1.
    EXPECT_EQ(StopServer(), 0) << "serve-time ends cleanly when told to";
}

}  // namespace
}  // namespace rebound

/*
 * Checks how TimeUtil chooses between a time server's answer and the device clock, using real
 * sockets on 127.0.0.1. The fixture replaces the wall clock, the real-time clock and the log sink,
 * so results can be compared exactly and the reason for a failure read back from mLog. ServeTls
 * starts an HTTPS server; Request points GameConfig at it, sends the request and waits until it is
 * settled. The time limit is tested against a listener that never replies, with Update polled as a
 * game loop would do. The conversion of a stamp to UTC fields is tested last and needs no fixture.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/net/HttpServer.h"
#include "services/GameConfig.h"
#include "services/TimeUtil.h"
#include "tests/TempDir.h"
#include "tests/services/TestCertificates.h"

namespace rebound {
namespace {

namespace fs = std::filesystem;
using std::chrono::steady_clock;

// The extra 123 ms show that the stamp is cut to whole seconds: 1767225600123 / 1000 gives
// 1767225600.
constexpr std::int64_t SERVER_MILLIS = 1767225600123;  // 2026-01-01 00:00:00.123 UTC
// Far from the server's time, so a result tells which clock it came from.
constexpr std::int64_t DEVICE_SECONDS = 1700000000;
const std::string GOOD_ANSWER =
    R"({"success":1,"message":"ok","currentTime":)" + std::to_string(SERVER_MILLIS) + "}\n";

// A port on 127.0.0.1 that takes connections into its backlog and never says a word.
class SilentServer {
public:
    SilentServer() {
        mSocket = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(mSocket, reinterpret_cast<sockaddr*>(&address), sizeof address);
        // Listening is enough for the system to complete a client's connection. As nothing accepts
        // it or writes to it, the client's TLS handshake gets no reply and only the client's own
        // time limit can end the request.
        listen(mSocket, 4);
        socklen_t length = sizeof address;
        // The zeroed address asked bind for port 0, which lets the system pick a free port;
        // getsockname reads back which one it was.
        getsockname(mSocket, reinterpret_cast<sockaddr*>(&address), &length);
        mPort = ntohs(address.sin_port);
    }
    ~SilentServer() { close(mSocket); }
    int Port() const { return mPort; }

private:
    int mSocket = -1;
    int mPort = 0;
};

class TimeUtilTest : public ::testing::Test {
protected:
    void SetUp() override {
        mTemp = std::make_unique<tests::TempDir>();
        mDir = mTemp->Path();
        mCerts = testing::MakeTestCertificates(mDir);
        GameConfig::ResetForTests();
        TimeUtil::ResetForTests();
        engine::WallClock::SetSource([] { return DEVICE_SECONDS; });
        // Stands still until a test changes mRealNow, so the time that passes after an answer is
        // exactly what the test adds.
        engine::Time::SetRealClock([this] { return mRealNow; });
        engine::Log::SetSink([this](engine::LogLevel, std::string_view line) { mLog.emplace_back(line); });
    }
    // The real-time clock and the sink capture this, so they are taken out here, before the
    // fixture object is destroyed.
    void TearDown() override {
        TimeUtil::ResetForTests();
        GameConfig::ResetForTests();
        engine::Log::SetSink({});
        engine::Time::SetRealClock({});
        engine::WallClock::SetSource({});
        mTemp.reset();
    }

    // Serves body for the time path over TLS with the given certificate; returns the server's address.
    std::string ServeTls(const std::string& body, const fs::path& cert) {
        // The same key is loaded with whichever certificate is passed, so cert must have been made
        // for serverKeyFile.
        mServer = std::make_unique<engine::HttpServer>(cert.string(), mCerts.serverKeyFile.string());
        // The handler keeps its own copy of body, because it is called after this function has
        // returned.
        mServer->Get("/adv_time/time/getCurrentTime", [body] { return body; });
        // Port 0 asks for a free port; Bind returns the one it got, which goes into the address.
        const int port = mServer->Bind("127.0.0.1", 0);
        EXPECT_GT(port, 0);
        mServer->ServeInBackground();
        return "https://127.0.0.1:" + std::to_string(port);
    }

    // The configuration has to be in place before the request reads it. The argument true asks for
    // a failure to be logged, and the wait means that callers can check the clock and the log
    // straight away.
    void Request(const std::string& server, const fs::path& ca) {
        GameConfig::Instance().Set(GameConfig::TIME_SERVER, server);
        GameConfig::Instance().Set(GameConfig::TIME_SERVER_CA, ca.string());
        TimeUtil::RequestServerTime(true);
        TimeUtil::WaitForAnswer();
    }

    bool Logged(const std::string& start) const {
        for (const auto& line : mLog) {
            // With position 0, rfind can match only at the beginning of the line, so this is a
            // prefix test.
            if (line.rfind(start, 0) == 0) return true;
        }
        return false;
    }

    std::unique_ptr<tests::TempDir> mTemp;
    fs::path mDir;
    testing::TestCertificates mCerts;
    std::unique_ptr<engine::HttpServer> mServer;
    double mRealNow = 10.0;
    std::vector<std::string> mLog;
};

TEST_F(TimeUtilTest, AGoodAnswerSetsTheClockWhichThenRunsOnRealTime) {
    Request(ServeTls(GOOD_ANSWER, mCerts.serverCertFile), mCerts.caFile);
    EXPECT_STREQ(TimeUtil::Source(), "server");
    EXPECT_EQ(TimeUtil::serverTimeStamp, SERVER_MILLIS / 1000);
    EXPECT_EQ(TimeUtil::GetNowTimeStamp(), SERVER_MILLIS / 1000);
    // The device clock has not moved, so the step from 1767225600 to 1767225605 can only come from
    // the real-time clock.
    mRealNow += 5.0;
    EXPECT_EQ(TimeUtil::GetNowTimeStamp(), SERVER_MILLIS / 1000 + 5);
    EXPECT_TRUE(Logged("serverTimeStamp: " + std::to_string(SERVER_MILLIS / 1000)));
}

TEST_F(TimeUtilTest, AnythingButAGoodAnswerFromATrustedServerLeavesTheDeviceClock) {
    struct Case {
        const char* name;
        std::string body;
        bool otherHost;
        bool otherCa;
        // Part of the expected log line; it proves that a row failed for its own reason and not
        // for some other one.
        std::string reason;
    };
    // The first two rows serve the good answer, so only the certificate check can turn them down.
    // The others use the right certificate and fail on the body.
    const Case cases[] = {
        {"an authority that did not sign the server", GOOD_ANSWER, false, true, "server certificate refused"},
        {"a certificate for another host", GOOD_ANSWER, true, false, "not for host"},
        {"an answer that is not JSON", "<html>busy</html>", false, false, "not a JSON object"},
        {"an answer without currentTime", R"({"success":1,"message":"ok"})", false, false, "no currentTime"},
        {"a currentTime that is not a time", R"({"success":1,"currentTime":"soon"})", false, false,
         "not a time"},
        {"a negative currentTime", R"({"success":1,"currentTime":-5000})", false, false, "not a time"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TimeUtil::ResetForTests();
        mLog.clear();
        Request(ServeTls(c.body, c.otherHost ? mCerts.otherHostCertFile : mCerts.serverCertFile),
                c.otherCa ? mCerts.otherCaFile : mCerts.caFile);
        EXPECT_STREQ(TimeUtil::Source(), "device");
        EXPECT_EQ(TimeUtil::GetNowTimeStamp(), DEVICE_SECONDS);
        // Fatal, because back() on an empty vector is undefined.
        ASSERT_FALSE(mLog.empty());
        EXPECT_EQ(mLog.back().rfind("RequestServerTime: ", 0), 0u) << mLog.back();
        EXPECT_NE(mLog.back().find(c.reason), std::string::npos) << mLog.back();
        mServer.reset();
    }
}

TEST_F(TimeUtilTest, ASilentServerGivesTheDeviceClockAfterTheLimitWithoutBlockingTheFrame) {
    SilentServer silent;
    GameConfig::Instance().Set(GameConfig::TIME_SERVER, "https://127.0.0.1:" + std::to_string(silent.Port()));
    GameConfig::Instance().Set(GameConfig::TIME_SERVER_CA, mCerts.caFile.string());
    // Measured on the machine's steady clock, since the fixture's real-time clock stands still.
    const auto start = steady_clock::now();
    TimeUtil::RequestServerTime(true);
    // Update returns false while the request is under way and true once it is settled.
    EXPECT_FALSE(TimeUtil::Update());
    EXPECT_LT(steady_clock::now() - start, std::chrono::milliseconds(500))
        << "the request blocked its caller";
    while (!TimeUtil::Update()) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const auto waited = steady_clock::now() - start;
    // The bounds frame a limit of about three seconds; the upper one leaves room for a busy
    // machine and the 20 ms steps of the polling.
    EXPECT_GE(waited, std::chrono::milliseconds(2900));
    EXPECT_LT(waited, std::chrono::milliseconds(4500));
    EXPECT_EQ(TimeUtil::GetNowTimeStamp(), DEVICE_SECONDS);
    EXPECT_TRUE(Logged("RequestServerTime: "));
}

TEST_F(TimeUtilTest, WithoutAServerTheDeviceClockIsUsedAndTheFailureIsLoggedWhenAskedTo) {
    TimeUtil::RequestServerTime(false);
    // With no server configured there is nothing to wait for, so the first Update already reports
    // a settled request.
    EXPECT_TRUE(TimeUtil::Update());
    EXPECT_EQ(TimeUtil::GetNowTimeStamp(), DEVICE_SECONDS);
    EXPECT_TRUE(mLog.empty());
    // The same request again, now asking for the log line that the first one kept back.
    TimeUtil::RequestServerTime(true);
    EXPECT_TRUE(Logged("RequestServerTime: no time server configured"));
}

TEST(TimeStamp2DateTime, GivesTheUtcDateAndTime) {
    struct Case {
        std::int64_t stamp;
        UtcDateTime expected;
    };
    // 951782400 is the leap day of 2000, a century year that has one because it divides by 400.
    // 1767225599 is the last second of a year. For -1 the day has to be rounded down: in C++ -1 /
    // 86400 is 0, which would give a date in 1970.
    const Case cases[] = {
        {0, {1970, 1, 1, 0, 0, 0}},
        {951782400, {2000, 2, 29, 0, 0, 0}},
        {1767225599, {2025, 12, 31, 23, 59, 59}},
        {-1, {1969, 12, 31, 23, 59, 59}},
    };
    for (const Case& c : cases) {
        const UtcDateTime got = TimeUtil::TimeStamp2DateTime(c.stamp);
        // Compared as vectors, so that a mismatch prints all six fields at once.
        EXPECT_EQ(std::vector({got.year, got.month, got.day, got.hour, got.minute, got.second}),
                  std::vector({c.expected.year, c.expected.month, c.expected.day, c.expected.hour,
                               c.expected.minute, c.expected.second}))
            << c.stamp;
    }
}

}  // namespace
}  // namespace rebound

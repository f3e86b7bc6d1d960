#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "tests/TempDir.h"

namespace rebound {
namespace {

// The operations the start-up of two runs leaves in the statistics file, in order.
TEST(StartupStatistics, TwoRunsReportTheirStartInOrderWithTheNewUserFlagOfEach) {
    tests::TempDir dir;
    const std::string run = "'" + std::string(REBOUND_BINARY) + "' --headless --frames 270 --data-dir '" +
                            (dir / "data").string() + "' >/dev/null 2>&1";
    ASSERT_EQ(std::system(run.c_str()), 0);
    ASSERT_EQ(std::system(run.c_str()), 0);
    std::vector<std::string> events;
    std::ifstream in(dir / "data" / "stats.jsonl");
    for (std::string line; std::getline(in, line);) {
        const auto json = nlohmann::json::parse(line);
        if (json.contains("op")) {
            events.push_back(json["op"].get<std::string>() +
                             (json["op"] == "ad_requst_re" ? ":" + json["adId"].get<std::string>() : ""));
        } else if (json.contains("isNewUser")) {
            events.push_back(std::string("19:") + (json["isNewUser"].get<bool>() ? "new" : "old"));
        } else if (json.contains("eventId")) {
            events.push_back("design:" + json["eventId"].get<std::string>());
        } else {
            events.push_back(json.begin().key() == "t" ? std::next(json.begin()).key() : json.begin().key());
        }
    }
    const std::vector<std::string> start = {"attribution", "open_app", "bricks_enters", "ad_requst",
                                            "ad_requst_re:1"};
    std::vector<std::string> expected = {"19:new"};
    expected.insert(expected.end(), start.begin(), start.end());
    // The level select reports the first open level once and grants the day's bonus gems.
    expected.insert(expected.begin() + 4, {"bricks_level", "bricks_gems_get"});
    expected.push_back("design:002a");  // the group is recorded in the first run only
    expected.push_back("19:old");
    expected.insert(expected.end(), start.begin(), start.end());
    // The second start meets the sign-in due today, opened by itself.
    expected.insert(expected.end() - 2, "bricks_dailyreward_show");
    EXPECT_EQ(events, expected);
}

}  // namespace
}  // namespace rebound

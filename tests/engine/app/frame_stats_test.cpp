/*
 * Feeds known frame times, in seconds, to FrameStats and checks the summary in milliseconds, both
 * directly and after a round trip through the JSON file. The first frame is counted and reported
 * by itself, but stays out of the percentiles, the maximum and the frame rate.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>

#include "engine/app/FrameStats.h"
#include "tests/TempDir.h"

namespace engine {
namespace {

TEST(FrameStats, SumsUpTheFramesAfterTheFirstAndWritesThemAsJson) {
    FrameStats stats;
    stats.Add(0.300);  // the first frame builds what the screen shows
    for (int i = 0; i < 98; ++i) stats.Add(0.010);
    stats.Add(0.020);
    stats.Add(0.050);
    const FrameStats::Summary s = stats.Summarise();
    EXPECT_EQ(s.frames, 101);
    EXPECT_DOUBLE_EQ(s.firstFrameMs, 300.0);
    EXPECT_DOUBLE_EQ(s.p50Ms, 10.0);
    // Of the 100 frames after the first, sorted, the 99th is the 20 ms one; the 50 ms frame shows
    // only in the maximum.
    EXPECT_DOUBLE_EQ(s.p99Ms, 20.0);
    EXPECT_DOUBLE_EQ(s.maxMs, 50.0);
    // 98 * 0.010 + 0.020 + 0.050 = 1.05 seconds for 100 frames, about 95.2 a second.
    EXPECT_NEAR(s.fps, 100.0 / 1.05, 1e-9);

    const tests::TempDir dir;
    ASSERT_EQ(stats.WriteJson(dir / "stats.json"), "");
    const nlohmann::json json = nlohmann::json::parse(std::ifstream(dir / "stats.json"));
    EXPECT_EQ(json["frames"], 101);
    EXPECT_DOUBLE_EQ(json["p50_ms"].get<double>(), 10.0);
    EXPECT_DOUBLE_EQ(json["p99_ms"].get<double>(), 20.0);
    EXPECT_DOUBLE_EQ(json["max_ms"].get<double>(), 50.0);
    EXPECT_NEAR(json["fps"].get<double>(), 100.0 / 1.05, 1e-9);
    EXPECT_DOUBLE_EQ(json["first_frame_ms"].get<double>(), 300.0);

    // A failed write is reported by a non-empty string; the absent directory is not created.
    EXPECT_NE(stats.WriteJson(dir / "no-such-dir" / "stats.json"), "");
}

TEST(FrameStats, NoFramesOrOnlyTheFirstGiveZeros) {
    FrameStats none;
    EXPECT_EQ(none.Summarise().frames, 0);
    EXPECT_EQ(none.Summarise().fps, 0.0);
    FrameStats one;
    one.Add(0.2);
    EXPECT_EQ(one.Summarise().frames, 1);
    EXPECT_EQ(one.Summarise().maxMs, 0.0);
    EXPECT_EQ(one.Summarise().fps, 0.0);
}

}  // namespace
}  // namespace engine

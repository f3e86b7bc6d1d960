#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Scene.h"
#include "tests/TempDir.h"

namespace rebound::testing {

/// A scene on a fake clock with the desktop device services registered, a private data directory
/// (statistics land in its stats.jsonl), an in-memory player store and captured log lines.
class ServicesFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    /// One frame of seconds of game and real time: native messages, Update, frame routines.
    void RunFrame(float seconds = 1.0f / 60.0f);
    /// Frames of 0.1 s until seconds have passed.
    void RunSeconds(float seconds);
    /// The statistics lines written so far, each without its "t" member.
    std::vector<std::string> StatsLines() const;
    bool Logged(std::string_view part) const;

    std::unique_ptr<tests::TempDir> mTemp;
    std::filesystem::path mDir;
    std::unique_ptr<engine::Scene> mScene;
    double mRealNow = 0.0;
    std::int64_t mWallNow = 1767225600;  // 2026-01-01 00:00:00 UTC
    std::vector<std::string> mLog;
};

}  // namespace rebound::testing

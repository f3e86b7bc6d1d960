/*
 * Gives each service test its own small world: fake clocks, a temporary directory, an in-memory
 * player store, freshly reset services and an empty scene. Tests then push time forward frame by
 * frame and read back the statistics file and the captured log. Services are process-wide, so
 * set-up and tear-down both reset them, and state from one test cannot reach the next.
 */
#include "tests/services/ServicesFixture.h"

#include <nlohmann/json.hpp>

#include <fstream>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/native/NativeBridge.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/storage/KeyValueStorage.h"
#include "services/AsyncTaskScheduler.h"
#include "services/CompanySDK.h"
#include "services/GameConfig.h"
#include "services/GameData.h"
#include "services/TimeHelper.h"
#include "services/TimeUtil.h"
#include "services/desktop/DesktopDeviceServices.h"
#include "services/desktop/StatisticsSink.h"

namespace rebound::testing {

void ServicesFixture::SetUp() {
    mTemp = std::make_unique<tests::TempDir>();
    mDir = mTemp->Path();
    engine::Time::Reset();
    // The clock sources and the log sink capture this fixture, so TearDown must replace them
    // before it is destroyed.
    engine::Time::SetRealClock([this] { return mRealNow; });
    engine::WallClock::SetSource([this] { return mWallNow; });
    engine::RoutineScheduler::Instance().Reset();
    engine::PlayerStorage::Install(engine::KeyValueStorage::OpenInMemory());
    GameData::ResetForTests();
    GameConfig::ResetForTests();
    TimeUtil::ResetForTests();
    TimeHelper::ResetForTests();
    CompanySDK::ResetForTests();
    AsyncTaskScheduler::ResetForTests();
    engine::NativeBridge::Reset();
    // Has to follow the bridge's Reset, which removes registered native classes.
    RegisterDesktopDeviceServices(mDir);
    mScene = std::make_unique<engine::Scene>();
    engine::Scene::SetCurrent(mScene.get());
    engine::Log::SetSink([this](engine::LogLevel, std::string_view line) { mLog.emplace_back(line); });
}

void ServicesFixture::TearDown() {
    // The scene goes first, while the services, clocks and log sink that its components may use in
    // their destructors are still in place.
    mScene.reset();
    engine::Scene::SetCurrent(nullptr);
    engine::Log::SetSink({});
    engine::NativeBridge::Reset();
    StatisticsSink::Instance().SetFile({});
    engine::RoutineScheduler::Instance().Reset();
    AsyncTaskScheduler::ResetForTests();
    CompanySDK::ResetForTests();
    TimeUtil::ResetForTests();
    GameConfig::ResetForTests();
    GameData::ResetForTests();
    engine::Time::Reset();
    engine::Time::SetRealClock({});
    engine::WallClock::SetSource({});
    // Removed last, after the statistics sink has been given an empty path.
    mTemp.reset();
}

void ServicesFixture::RunFrame(float seconds) {
    // The real and game clocks advance together, but mWallNow stays put; a test that needs another
    // date sets it itself.
    mRealNow += seconds;
    engine::Time::BeginFrame(seconds);
    engine::NativeBridge::DeliverMessages(*mScene);
    mScene->Update();
    engine::RoutineScheduler::Instance().OnFrame();
    engine::RoutineScheduler::Instance().OnEndOfFrame();
    mScene->FlushDestroyed();
}

void ServicesFixture::RunSeconds(float seconds) {
    // Adding a half rounds to the nearest frame: 14.9 seconds give 149 frames, and 0.04 seconds
    // give none.
    const int frames = static_cast<int>(seconds * 10.0f + 0.5f);
    for (int i = 0; i < frames; ++i) RunFrame(0.1f);
}

std::vector<std::string> ServicesFixture::StatsLines() const {
    std::vector<std::string> lines;
    std::ifstream in(mDir / "stats.jsonl");
    for (std::string line; std::getline(in, line);) {
        // The ordered type keeps the members in file order, so tests can search the dumped text
        // for neighbouring members. A file that does not exist simply yields an empty list.
        auto json = nlohmann::ordered_json::parse(line);
        json.erase("t");
        lines.push_back(json.dump());
    }
    return lines;
}

bool ServicesFixture::Logged(std::string_view part) const {
    for (const auto& line : mLog) {
        if (line.find(part) != std::string::npos) return true;
    }
    return false;
}

}  // namespace rebound::testing

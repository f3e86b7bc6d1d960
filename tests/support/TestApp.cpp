/*
 * Builds a whole GameMain for one test and takes it down again. The constructor prepares the
 * directory, the player store, the asset root and the clock before it creates the root, and the
 * destructor starts with the root before it resets what lies beneath. Tap only queues pointer
 * events; Frames advances the counter behind the clock and runs the loop, which delivers them. The
 * other helpers are built from these two and from a search for shown nodes.
 */
#include "tests/support/TestApp.h"

#include <algorithm>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "board/effects/CollideEffectManager.h"
#include "content/ExcelDataManager.h"
#include "content/ItemManager.h"
#include "content/NewLevelConfig.h"
#include "engine/app/GameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/resources/ResourceStore.h"
#include "engine/storage/KeyValueStorage.h"
#include "screens/guide/FirstLevelGuide.h"
#include "services/AsyncTaskScheduler.h"
#include "services/GameConfig.h"
#include "services/GameData.h"
#include "ui/ResourceManager.h"
#include "ui/SceneUtil.h"

namespace rebound::testing {

TestApp::TestApp(GameMain::Settings settings, std::unique_ptr<AppServices> services) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = info ? info->name() : "none";
    // A parameterised test is named "Case/Param": one directory, not a parent left behind in /tmp.
    std::replace(name.begin(), name.end(), '/', '-');
    // The process id keeps test programs running at the same time apart, and the test name
    // separates the tests of one program.
    mDir =
        std::filesystem::temp_directory_path() / ("rebound-app-" + std::to_string(::getpid()) + "-" + name);
    // An earlier process with the same id may have left its player data here.
    std::filesystem::remove_all(mDir);
    std::filesystem::create_directories(mDir);
    engine::PlayerStorage::Install(engine::KeyValueStorage::Open(mDir / "player.db"));
    engine::ResourceStore::SetRoot(std::filesystem::path(REBOUND_SOURCE_DIR) / "assets");
    // Time follows the number of frames run, so 120 frames are two seconds however long they
    // really took.
    engine::Time::SetRealClock([this] { return static_cast<double>(mFrames) / 60.0; });
    mRoot = std::make_unique<GameMain>(settings, std::move(services));
}

// The root goes first, while the services it was built on are still there. The directory goes
// last, after the player store whose file lies in it has been uninstalled.
TestApp::~TestApp() {
    mRoot.reset();
    ExcelDataManager::ResetForTests();
    ItemManager::ResetForTests();
    NewLevelConfig::ResetForTests();
    CollideEffectManager::Reset();
    GameData::ResetForTests();
    GameConfig::ResetForTests();
    AsyncTaskScheduler::ResetForTests();
    ResourceManager::ResetCache();
    engine::ResourceStore::Reset();
    engine::PlayerStorage::Install(nullptr);
    engine::Time::SetRealClock({});
    engine::Time::Reset();
    engine::Log::SetEnabled(true);
    std::filesystem::remove_all(mDir);
}

void TestApp::Frames(int count) {
    for (int i = 0; i < count; ++i) {
        // Counted before the frame runs, so the first frame already reads 1/60 s on the clock.
        ++mFrames;
        mRoot->Loop().RunFrame(engine::Time::FIXED_DELTA_TIME);
    }
}

void TestApp::Tap(engine::Vec2 point) {
    mRoot->Loop().Input().PushPointerDown(point);
    mRoot->Loop().Input().PushPointerUp(point);
}

namespace {

// Screens and dialogs reuse button names ("home"), so only a shown one counts.
engine::Node* FindActive(engine::Node& root, const std::string& name) {
    // A hidden node rules out its whole subtree. The search is depth first, a parent before its
    // children, and the first match wins.
    if (!root.ActiveInHierarchy()) return nullptr;
    if (root.Name() == name) return &root;
    for (std::size_t i = 0; i < root.ChildCount(); ++i)
        if (engine::Node* found = FindActive(root.Child(i), name)) return found;
    return nullptr;
}

}  // namespace

bool TestApp::Click(const std::string& name) {
    engine::Node* node = FindActive(mRoot->Canvas(), name);
    if (!node) return false;
    const engine::RectTransform& t = node->Transform();
    // RectMin plus half the size is the centre wherever the pivot lies.
    Tap(t.LocalToWorld(t.RectMin() + t.Size() * 0.5f));
    // Delivers the queued tap. The result true says only that a shown node was tapped, not that it
    // reacted.
    Frames(1);
    return true;
}

void TestApp::TakeDailyBonus() {
    Frames(2);
    // One tap and one frame per round until the dialog is no longer shown; the limit of 8 ends the
    // loop if it does not close.
    for (int i = 0; i < 8 && FindActive(mRoot->GetScene().Root(), "ObtainItemDialog"); ++i) {
        Tap({800.0f, 1400.0f});
        Frames(1);
    }
}

void TestApp::PastTheGuide() {
    GameData::GetInstance().SetBool(FirstLevelGuide::FLAG, false);
}

void TestApp::Settle() {
    // Gives up after 120 frames, two seconds of game time, even if a transition is still running.
    for (int i = 0; i < 120 && mRoot->IsTransitionRunning(); ++i) Frames(1);
}

}  // namespace rebound::testing

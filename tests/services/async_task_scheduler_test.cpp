/*
 * Pins down when the task scheduler runs delayed actions and routines, and what becomes of them
 * when the scene changes or goes away. Work is handed over through static calls, which create a
 * host component under the current scene's root when it is first needed. Tests note the frame
 * number of each call, so results are exact frames instead of rough times. Once the host has been
 * destroyed with its scene, further calls are ignored until the test reset.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/routine/RoutineScheduler.h"
#include "services/AsyncTaskScheduler.h"

namespace rebound {
namespace {

using engine::Time;
using Journal = std::vector<std::string>;

// A scene driven by the main loop's frame phases on a fake clock of 0.1 s per frame.
class AsyncTaskSchedulerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        engine::RoutineScheduler::Instance().Reset();
        AsyncTaskScheduler::ResetForTests();
        mScene = std::make_unique<engine::Scene>();
        engine::Scene::SetCurrent(mScene.get());
    }
    void TearDown() override {
        // Destroying the scene takes the host with it, which makes the scheduler ignore later
        // calls. The reset has to come afterwards to clear that state for the next test.
        mScene.reset();
        AsyncTaskScheduler::ResetForTests();
        engine::RoutineScheduler::Instance().Reset();
        Time::Reset();
    }

    void RunFrame() {
        Time::BeginFrame(0.1f);
        // The order matters to the tests below: components update before routines advance, and
        // destroyed nodes are removed at the end of the frame.
        mScene->Update();
        engine::RoutineScheduler::Instance().OnFrame();
        mScene->FlushDestroyed();
    }
    void RunFrames(int n) {
        for (int i = 0; i < n; ++i) RunFrame();
    }
    // Application end: the scene, and the host with it, goes away.
    void EndApplication() {
        mScene.reset();
        mScene = std::make_unique<engine::Scene>();
        // A fresh current scene is supplied so that later silence comes from the lost host and not
        // from a missing scene.
        engine::Scene::SetCurrent(mScene.get());
    }

    std::unique_ptr<engine::Scene> mScene;
};

TEST_F(AsyncTaskSchedulerTest, DelayDecidesWhenTheActionRuns) {
    struct Case {
        float delay;
        bool beforeReturn;
        std::uint64_t frame;  // the frame of the call
    };
    // A negative or NaN delay runs the action inside the call, still in frame 0, while zero waits
    // for the next frame. At 0.1 seconds a frame, 0.25 seconds have passed first in frame 3 and
    // one second in frame 10.
    const Case cases[] = {
        {-1.0f, true, 0},  {std::numeric_limits<float>::quiet_NaN(), true, 0},
        {0.0f, false, 1},  {1.0f, false, 10},
        {0.25f, false, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.delay);
        // Restarts the frame count, so the expected numbers hold for each case.
        Time::Reset();
        std::vector<std::uint64_t> calls;
        AsyncTaskScheduler::PostDelayed([&] { calls.push_back(Time::FrameCount()); }, c.delay);
        EXPECT_EQ(calls.size(), c.beforeReturn ? 1u : 0u);
        // Runs far beyond the longest delay of ten frames, so an action that ran twice would leave
        // a second entry.
        RunFrames(30);
        EXPECT_EQ(calls, (std::vector<std::uint64_t>{c.frame})) << "called once";
    }
}

// Posts a zero delay from its Update, as the components of the game do.
class PostsInUpdate : public engine::Component {
public:
    explicit PostsInUpdate(std::vector<std::uint64_t>& calls) : mCalls(calls) {}
    void Update() override {
        // Returns the old flag and clears it in one step, so only the first Update posts.
        if (std::exchange(mFirst, false)) {
            AsyncTaskScheduler::PostDelayed([this] { mCalls.push_back(Time::FrameCount()); }, 0.0f);
        }
    }

private:
    std::vector<std::uint64_t>& mCalls;
    bool mFirst = true;
};

TEST_F(AsyncTaskSchedulerTest, ZeroDelayFromUpdateRunsInTheNextFrame) {
    std::vector<std::uint64_t> calls;
    mScene->Root().CreateChild("poster").AddComponent<PostsInUpdate>(calls);
    // The action is posted during Update of frame 1, before the routines advance in that same
    // frame. It must still wait for frame 2.
    RunFrame();
    EXPECT_TRUE(calls.empty());
    RunFrame();
    EXPECT_EQ(calls, (std::vector<std::uint64_t>{2}));
}

TEST_F(AsyncTaskSchedulerTest, HostIsOneNodeUnderTheSceneRootMadeOnFirstUse) {
    EXPECT_EQ(mScene->Root().ChildCount(), 0u);
    AsyncTaskScheduler::PostDelayed([] {}, 1.0f);
    AsyncTaskScheduler::PostDelayed([] {}, 1.0f);
    ASSERT_EQ(mScene->Root().ChildCount(), 1u);
    engine::Node& host = mScene->Root().Child(0);
    EXPECT_EQ(host.Name(), "AsyncTaskScheduler");
    EXPECT_EQ(AsyncTaskScheduler::sInstance(), host.GetComponent<AsyncTaskScheduler>());
}

TEST_F(AsyncTaskSchedulerTest, WithoutASceneNothingHappensUntilThereIsOne) {
    engine::Scene::SetCurrent(nullptr);
    int calls = 0;
    // This delay would normally run the action at once. Without a scene it is dropped, not queued:
    // the count ends at 1 after the second call, not 2.
    AsyncTaskScheduler::PostDelayed([&] { ++calls; }, -1.0f);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(AsyncTaskScheduler::sInstance(), nullptr);
    engine::Scene::SetCurrent(mScene.get());
    AsyncTaskScheduler::PostDelayed([&] { ++calls; }, -1.0f);
    EXPECT_EQ(calls, 1);
}

// Writes one entry per wait and a last one at the end. The journal is held by reference across the
// waits, so it must outlive the routine.
engine::Routine Steps(Journal& log, int count) {
    for (int i = 0; i < count; ++i) {
        log.push_back("step " + std::to_string(Time::FrameCount()));
        co_await engine::NextFrame{};
    }
    log.push_back("last " + std::to_string(Time::FrameCount()));
}

TEST_F(AsyncTaskSchedulerTest, CallbackRunsOnceRightAfterTheRoutinesLastStep) {
    Journal log;
    AsyncTaskScheduler::StartRoutineStatic(
        Steps(log, 2), [&] { log.push_back("done " + std::to_string(Time::FrameCount())); });
    RunFrames(5);
    // The first step runs inside the starting call, in frame 0. Two waits lead to frame 2, where
    // the last entry and the callback follow each other directly.
    EXPECT_EQ(log, (Journal{"step 0", "step 1", "last 2", "done 2"}));

    log.clear();
    AsyncTaskScheduler::StartRoutineStatic(Steps(log, 0), [&] { log.push_back("done"); });
    EXPECT_EQ(log, (Journal{"last 5", "done"})) << "a routine without waits finishes inside the call";

    log.clear();
    // The callback may be left out.
    AsyncTaskScheduler::StartRoutineStatic(Steps(log, 1));
    RunFrames(2);
    EXPECT_EQ(log, (Journal{"step 5", "last 6"}));
}

// Hands its work to the host and is destroyed before the work is done.
class ShortLived : public engine::Component {
public:
    explicit ShortLived(Journal& log) : mLog(log) {}
    // The routine receives the test's own journal, not a part of this component, so it can go on
    // writing after the component is gone.
    void Start() override { AsyncTaskScheduler::StartRoutineStatic(Steps(mLog, 3)); }

private:
    Journal& mLog;
};

TEST_F(AsyncTaskSchedulerTest, RoutinesOutliveTheComponentThatStartedThem) {
    Journal log;
    engine::Node& node = mScene->Root().CreateChild("list");
    node.AddComponent<ShortLived>(log);
    RunFrame();
    // The node is marked after frame 1 and removed at the end of frame 2, while the routine runs
    // on to frame 4.
    node.Destroy();
    RunFrames(4);
    EXPECT_EQ(log, (Journal{"step 1", "step 2", "step 3", "last 4"}));
}

TEST_F(AsyncTaskSchedulerTest, AfterTheApplicationEndsEveryCallIsIgnored) {
    int calls = 0;
    // Due in frame 5 had the host lived; the ten frames below run past that point.
    AsyncTaskScheduler::PostDelayed([&] { ++calls; }, 0.5f);
    EndApplication();
    RunFrames(10);
    EXPECT_EQ(calls, 0) << "the host's pending work went with it";

    AsyncTaskScheduler::PostDelayed([&] { ++calls; }, -1.0f);
    Journal log;
    // A routine normally runs its first step inside this call, so the empty journal shows that its
    // body never began.
    AsyncTaskScheduler::StartRoutineStatic(Steps(log, 1), [&] { ++calls; });
    // Announcing a launch does not bring the scheduler back either.
    AsyncTaskScheduler::NotifyApplicationIsLaunching();
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(AsyncTaskScheduler::sInstance(), nullptr);
    EXPECT_EQ(mScene->Root().ChildCount(), 0u) << "no new host after quitting";
}

}  // namespace
}  // namespace rebound

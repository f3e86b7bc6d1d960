/*
 * Checks in which frame, and at which point of it, a coroutine goes on after each kind of wait,
 * and what ends it. The fixture plays the main loop on a fake clock while small coroutines push
 * frame numbers or texts into variables of the test, which are then compared with the exact
 * expected sequence. A coroutine enters the scheduler directly under an owner address, or through
 * a component that owns it. Scheduler, clock and log sink are shared by the process, so the
 * fixture resets them around each test.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/routine/ComponentRoutines.h"
#include "engine/routine/RoutineScheduler.h"

namespace engine {
namespace {

using Frames = std::vector<std::uint64_t>;

RoutineScheduler& Scheduler() {
    return RoutineScheduler::Instance();
}
std::uint64_t Frame() {
    return Time::FrameCount();
}

// Drives the main loop's phases in their order on a fake clock: physics steps, Update, frame routines,
// end of frame, deferred destruction.
class RoutineTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        Scheduler().Reset();
        Time::SetRealClock([this] { return mRealNow; });
        Log::SetSink([this](LogLevel level, std::string_view line) {
            if (level == LogLevel::Error) mErrors.emplace_back(line);
        });
    }
    // The sink and the clock capture `this`, so both are taken out before the fixture goes away.
    void TearDown() override {
        Scheduler().Reset();
        Log::SetSink({});
        Time::SetRealClock({});
        Time::Reset();
    }

    // mRealNow grows by dt whatever the time scale is, so waits on real time go on while game time
    // is paused. BeginFrame comes first and raises the frame number: code run before the first
    // RunFrame of a test notes frame 0, code inside it frame 1.
    void RunFrame(float dt = 0.1f, int physicsSteps = 1) {
        mRealNow += dt;
        Time::BeginFrame(dt);
        for (int i = 0; i < physicsSteps; ++i) {
            mScene.FixedUpdate();
            Scheduler().OnPhysicsStep();
        }
        mScene.Update();
        Scheduler().OnFrame();
        Scheduler().OnEndOfFrame();
        mScene.FlushDestroyed();
    }
    void RunFrames(int n, float dt = 0.1f) {
        for (int i = 0; i < n; ++i) RunFrame(dt);
    }

    const int mOwner = 0;  // any address owns routines
    double mRealNow = 0.0;
    std::vector<std::string> mErrors;
    Scene mScene;
};

// Notes the frame number at every step, waiting with `Wait` between steps.
template <typename Wait>
Routine NoteFrames(Frames& frames, int steps, Wait wait) {
    // `steps` waits give steps + 1 entries, one before each wait and one after the last: two waits
    // note three frames. `frames` is a reference, so the vector must outlive the coroutine.
    for (int i = 0; i < steps; ++i) {
        frames.push_back(Frame());
        co_await Wait(wait);
    }
    frames.push_back(Frame());
}

// Starts its routine from Update, as game components do.
class StartsInUpdate : public Component {
public:
    explicit StartsInUpdate(std::function<Routine()> make) : mMake(std::move(make)) {}
    void Update() override {
        // std::exchange empties mMake before the call, so only the first Update starts a routine.
        // The function object may die after this statement, because the coroutine is the
        // NoteFrames it calls, which keeps its own parameters.
        if (mMake) StartRoutine(*this, std::exchange(mMake, {})());
    }

private:
    std::function<Routine()> mMake;
};

TEST_F(RoutineTest, FirstStepRunsInsideStart) {
    Frames frames;
    // Start runs the coroutine up to its first wait before it returns, so frame 0 is noted without
    // any RunFrame.
    const RoutineHandle handle = Scheduler().Start(&mOwner, NoteFrames(frames, 1, NextFrame{}));
    EXPECT_EQ(frames, (Frames{0}));
    EXPECT_TRUE(handle.IsRunning());
    RunFrame();
    EXPECT_EQ(frames, (Frames{0, 1}));
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(Scheduler().Count(), 0u);
}

// Every wait resumes at a later frame than the one it was made in, wherever in the frame that was.
TEST_F(RoutineTest, NextFrameNeverResumesInTheFrameItWasMadeIn) {
    Frames fromUpdate, fromOutside;
    mScene.Root().CreateChild("starter").AddComponent<StartsInUpdate>(
        [&] { return NoteFrames(fromUpdate, 2, NextFrame{}); });
    // Update runs before OnFrame in the same RunFrame, so a scheduler that resumed every waiting
    // routine there would note frame 1 twice.
    RunFrame();
    EXPECT_EQ(fromUpdate, (Frames{1})) << "started in Update, waits for the next frame";
    // No new frame has begun since RunFrame, so this first step still notes frame 1 and both
    // routines go on in step from here.
    Scheduler().Start(&mOwner, NoteFrames(fromOutside, 2, NextFrame{}));  // between frames
    RunFrames(2);
    EXPECT_EQ(fromUpdate, (Frames{1, 2, 3}));
    EXPECT_EQ(fromOutside, (Frames{1, 2, 3}));
}

TEST_F(RoutineTest, WaitSecondsCountsGameTime) {
    Frames frames;
    // Four frames of 0.1 s give 0.4, too little; the fifth gives 0.5. As 0.45 lies between two
    // frames, float rounding cannot move the result.
    Scheduler().Start(&mOwner, NoteFrames(frames, 2, WaitSeconds{0.45f}));
    RunFrames(4);
    EXPECT_EQ(frames, (Frames{0})) << "0.4 s of game time passed";
    RunFrame();
    EXPECT_EQ(frames, (Frames{0, 5}));

    Time::SetTimeScale(0.0f);
    RunFrames(20);
    EXPECT_EQ(frames, (Frames{0, 5})) << "paused game time does not advance the wait";
    Time::SetTimeScale(1.0f);
    // The second wait began in frame 5. Frames 6 to 25 add nothing at scale 0, and frames 26 to 30
    // add 0.5 s, so it ends in frame 30.
    RunFrames(5);
    EXPECT_EQ(frames, (Frames{0, 5, 30}));

    Frames zero;
    Scheduler().Start(&mOwner, NoteFrames(zero, 1, WaitSeconds{0.0f}));
    EXPECT_EQ(zero, (Frames{30}));
    RunFrame();
    EXPECT_EQ(zero, (Frames{30, 31})) << "a wait of no time still waits for a frame";
}

TEST_F(RoutineTest, WaitRealSecondsRunsWhileGameTimeIsPaused) {
    Frames frames;
    Time::SetTimeScale(0.0f);
    // Real time is 0.2 s after two frames and 0.3 s after the third, which passes 0.25.
    Scheduler().Start(&mOwner, NoteFrames(frames, 1, WaitRealSeconds{0.25f}));
    RunFrames(2);
    EXPECT_EQ(frames, (Frames{0}));
    RunFrame();
    EXPECT_EQ(frames, (Frames{0, 3}));
}

TEST_F(RoutineTest, NextPhysicsStepResumesOncePerStep) {
    Frames frames;
    Scheduler().Start(&mOwner, NoteFrames(frames, 3, NextPhysicsStep{}));
    RunFrame(0.1f, 0);
    EXPECT_EQ(frames, (Frames{0})) << "a frame without a physics step";
    // Each step ends one wait, and the wait made after it is ended by the next step of the same
    // frame, so frame 2 is noted twice.
    RunFrame(0.1f, 2);
    EXPECT_EQ(frames, (Frames{0, 2, 2}));
    RunFrame(0.1f, 1);
    EXPECT_EQ(frames, (Frames{0, 2, 2, 3}));
}

TEST_F(RoutineTest, WaitPhysicsStepsResumesAfterThatManyStepsAndNoneGoesOnAtOnce) {
    Frames frames;
    Scheduler().Start(&mOwner, NoteFrames(frames, 2, WaitPhysicsSteps{3}));
    // Two steps in frame 1, none in frame 2 and four in frame 3 make six, which is two waits of
    // three: the third and the sixth step both fall in frame 3.
    RunFrame(0.1f, 2);
    EXPECT_EQ(frames, (Frames{0}));
    RunFrame(0.1f, 0);
    EXPECT_EQ(frames, (Frames{0})) << "frames without steps do not count";
    // The third step resumes it; its next wait counts from there, the following four steps of the frame.
    RunFrame(0.1f, 4);
    EXPECT_EQ(frames, (Frames{0, 3, 3}));

    Frames now;
    // A wait of zero steps does not suspend, so all three notes are made before Start returns.
    // WaitSeconds{0} differs: it takes a frame.
    Scheduler().Start(&mOwner, NoteFrames(now, 2, WaitPhysicsSteps{0}));
    EXPECT_EQ(now, (Frames{3, 3, 3}));
}

TEST_F(RoutineTest, EndOfFrameResumesAtTheEndOfTheCurrentFrame) {
    Frames frames;
    mScene.Root().CreateChild("starter").AddComponent<StartsInUpdate>(
        [&] { return NoteFrames(frames, 2, EndOfFrame{}); });
    RunFrame();
    EXPECT_EQ(frames, (Frames{1, 1})) << "started in Update, resumed after drawing the same frame";
    RunFrame();
    // The second wait was made during the end of frame 1, and that same phase does not resume it
    // again.
    EXPECT_EQ(frames, (Frames{1, 1, 2}));
}

Routine Inner(std::vector<std::string>& log) {
    log.push_back("inner " + std::to_string(Frame()));
    co_await NextFrame{};
    log.push_back("inner " + std::to_string(Frame()));
    co_await NextFrame{};
    throw std::runtime_error("inner failed");
}

Routine Outer(std::vector<std::string>& log) {
    try {
        // Inner starts at once, in the frame of its caller. An exception that ends it comes out of
        // this co_await, so an ordinary try block handles it.
        co_await Inner(log);
    } catch (const std::exception& e) {
        log.push_back(std::string("caught ") + e.what() + " " + std::to_string(Frame()));
    }
    // Stands after the handler because C++ allows no co_await inside a catch block.
    co_await NextFrame{};
    log.push_back("outer " + std::to_string(Frame()));
}

TEST_F(RoutineTest, AwaitedRoutineRunsInsideItsCallerAndPassesItsException) {
    std::vector<std::string> log;
    Scheduler().Start(&mOwner, Outer(log));
    RunFrames(3);
    // Neither entering Inner nor leaving it costs a frame: it notes frame 0 together with the
    // start of Outer, and its throw in frame 2 is caught in frame 2.
    EXPECT_EQ(log, (std::vector<std::string>{"inner 0", "inner 1", "caught inner failed 2", "outer 3"}));
    EXPECT_TRUE(mErrors.empty()) << "the caller handled it";
}

Routine AwaitHandle(Frames& frames, RoutineHandle other) {
    frames.push_back(Frame());
    co_await other;
    frames.push_back(Frame());
}

TEST_F(RoutineTest, AwaitingAHandleWaitsUntilThatRoutineEndsOrStops) {
    Frames worker, waiter;
    const RoutineHandle job = Scheduler().Start(&mOwner, NoteFrames(worker, 2, NextFrame{}));
    Scheduler().Start(&mOwner, AwaitHandle(waiter, job));
    RunFrames(2);
    EXPECT_EQ(worker, (Frames{0, 1, 2}));
    EXPECT_EQ(waiter, (Frames{0, 2})) << "continues in the frame the awaited routine ended";

    Frames done;
    Scheduler().Start(&mOwner, AwaitHandle(done, job));
    EXPECT_EQ(done, (Frames{2, 2})) << "an ended routine is not waited for";

    Frames endless, stopWaiter;
    // A thousand waits keep this routine running far beyond the few frames of the test, so only
    // Stop can end it.
    const RoutineHandle forever = Scheduler().Start(&mOwner, NoteFrames(endless, 1000, NextFrame{}));
    Scheduler().Start(&mOwner, AwaitHandle(stopWaiter, forever));
    RunFrame();
    Scheduler().Stop(forever);
    // No frame runs between Stop and this check: Stop itself lets the waiter go on, still in frame
    // 3.
    EXPECT_EQ(stopWaiter, (Frames{2, 3})) << "a stopped routine has ended too";
}

// Notes its steps; a guard in its frame tells when the coroutine frame was freed.
struct FrameGuard {
    bool& freed;
    ~FrameGuard() { freed = true; }
};

Routine Endless(int& steps, bool& freed) {
    // The loop below never leaves this scope, so the guard is destroyed only when the suspended
    // coroutine frame is.
    FrameGuard guard{freed};
    while (true) {
        ++steps;
        co_await NextFrame{};
    }
}

TEST_F(RoutineTest, StopAllStopsEveryRoutineOfTheOwnerOnly) {
    // Same value as mOwner at another address: owners are told apart by address, not by content.
    const int other = 0;
    int steps[4] = {};
    bool freed[4] = {};
    for (int i = 0; i < 3; ++i) Scheduler().Start(&mOwner, Endless(steps[i], freed[i]));
    Scheduler().Start(&other, Endless(steps[3], freed[3]));
    Scheduler().StopAll(&mOwner);
    RunFrame();
    // StopAll came before any frame, so these made only the step inside Start. The survivor makes
    // a second one in RunFrame.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(steps[i], 1) << "routine " << i;
        EXPECT_TRUE(freed[i]) << "routine " << i;
    }
    EXPECT_EQ(steps[3], 2);
    EXPECT_EQ(Scheduler().Count(), 1u);
    // The survivor's frame refers to this test's locals; it must not outlive them.
    Scheduler().StopAll(&other);
    // Checked without running a frame: StopAll called from outside a routine frees the coroutine
    // frames before it returns.
    EXPECT_TRUE(freed[3]);
}

Routine StopsItsOwner(const void* owner, std::vector<std::string>& log) {
    log.push_back("before");
    co_await NextFrame{};
    // This stops the calling routine too. Its coroutine frame is still executing and cannot be
    // freed here, so it runs on to its next co_await and is not resumed from there.
    RoutineScheduler::Instance().StopAll(owner);
    log.push_back("after stop");  // the running step still ends
    co_await NextFrame{};
    log.push_back("never");
}

TEST_F(RoutineTest, RoutineThatStopsItsOwnerEndsAtItsNextWait) {
    std::vector<std::string> log;
    int siblingSteps = 0;
    bool siblingFreed = false;
    // Started first and so resumed first in frame 1, which stops the sibling before its second
    // step. The order of these two Start calls matters.
    Scheduler().Start(&mOwner, StopsItsOwner(&mOwner, log));
    Scheduler().Start(&mOwner, Endless(siblingSteps, siblingFreed));
    RunFrames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"before", "after stop"}));
    EXPECT_TRUE(siblingFreed);
    EXPECT_EQ(siblingSteps, 1) << "stopped before its turn in the same frame";
    EXPECT_EQ(Scheduler().Count(), 0u);
}

class Idle : public Component {};

TEST_F(RoutineTest, DestroyingTheComponentStopsItsRoutines) {
    Node& node = mScene.Root().CreateChild("n");
    Idle& owner = node.AddComponent<Idle>();
    int steps[2] = {};
    bool freed[2] = {};
    StartRoutine(owner, Endless(steps[0], freed[0]));
    StartRoutine(owner, Endless(steps[1], freed[1]));
    RunFrame();
    node.Destroy();  // takes effect at the end of the next frame, which still resumes the routines
    RunFrames(2);
    // One step inside StartRoutine, one in frame 1 and one in frame 2, whose FlushDestroyed comes
    // last. Frame 3 adds none.
    EXPECT_EQ(steps[0], 3);
    EXPECT_EQ(steps[1], 3);
    EXPECT_TRUE(freed[0] && freed[1]);
    EXPECT_EQ(Scheduler().Count(), 0u);
}

TEST_F(RoutineTest, ARoutineWhoseNodeWasDroppedEndsUnresumed) {
    // This node never joins mScene, so no FlushDestroyed is involved and its end is the reset
    // below.
    auto owned = std::make_unique<Node>("n");
    Idle& owner = owned->AddComponent<Idle>();
    int steps = 0;
    bool freed = false;
    int waiterSteps = 0;
    bool waiterFreed = false;
    const RoutineHandle handle = StartRoutine(owner, Endless(steps, freed));
    // A routine of someone else that waits for it goes on once it has ended.
    Scheduler().Start(&mOwner, [](RoutineHandle awaited, int& after, bool& gone) -> Routine {
        // Everything comes in as parameters, which the coroutine frame keeps. Captures would live
        // in the temporary lambda object, which is gone after this statement.
        FrameGuard guard{gone};
        co_await awaited;
        ++after;
    }(handle, waiterSteps, waiterFreed));
    RunFrame();
    EXPECT_EQ(steps, 2);
    owned.reset();  // dropped by its owner, not destroyed through the scene
    EXPECT_FALSE(handle.IsRunning()) << "it ends with its node";
    EXPECT_EQ(Scheduler().Count(), 1u) << "only the waiter is left";
    // Dropping the node does not resume the waiter by itself, unlike Stop on a handle; that
    // happens in this frame.
    RunFrame();
    EXPECT_EQ(steps, 2) << "never resumed";
    EXPECT_TRUE(freed) << "its frame is freed at the next phase";
    EXPECT_EQ(waiterSteps, 1);
    EXPECT_TRUE(waiterFreed);
}

Routine FailsAfterAFrame() {
    co_await NextFrame{};
    throw std::runtime_error("boom");
}

TEST_F(RoutineTest, ExceptionIsLoggedAndEndsOnlyItsRoutine) {
    Frames frames;
    const RoutineHandle failing = Scheduler().Start(&mOwner, FailsAfterAFrame());
    Scheduler().Start(&mOwner, NoteFrames(frames, 3, NextFrame{}));
    RunFrames(3);
    EXPECT_FALSE(failing.IsRunning());
    // The failing routine throws in frame 1 and its sibling still notes that frame and the two
    // after it.
    EXPECT_EQ(frames, (Frames{0, 1, 2, 3}));
    ASSERT_EQ(mErrors.size(), 1u);
    EXPECT_NE(mErrors[0].find("boom"), std::string::npos) << mErrors[0];
}

}  // namespace
}  // namespace engine

/*
 * Pins down what one frame of GameLoop does and in which order, how fixed steps follow game time,
 * and how HeadlessRunner drives the loop without a window. The order test has a Probe component,
 * loop callbacks and routines all write to one journal, which is then compared as a whole. Time
 * and RoutineScheduler are global, so the fixture resets them around each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/app/GameLoop.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/PointerHandler.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/routine/ComponentRoutines.h"
#include "engine/routine/RoutineScheduler.h"
#include "tests/TempDir.h"

namespace engine {
namespace {

using Journal = std::vector<std::string>;

// Waits once for the given phase, then notes which one resumed it. The coroutine keeps a reference
// to the journal, so the journal must outlive the routine.
Routine NoteAfter(Journal& journal, RoutineWait wait) {
    switch (wait) {
        case RoutineWait::PhysicsStep:
            co_await NextPhysicsStep{};
            break;
        case RoutineWait::Frame:
            co_await NextFrame{};
            break;
        case RoutineWait::EndOfFrame:
            co_await EndOfFrame{};
            break;
        default:
            break;
    }
    journal.push_back(wait == RoutineWait::PhysicsStep ? "routine.step"
                      : wait == RoutineWait::Frame     ? "routine.frame"
                                                       : "routine.end");
}

// Sees every hook of the loop: pointer input, fixed steps, frames, destruction (asked for in Update).
class Probe : public PointerHandler {
public:
    explicit Probe(Journal& journal) : mJournal(journal) {}
    void OnPointerDown(const PointerEvent&) override { mJournal.push_back("input"); }
    void FixedUpdate() override { mJournal.push_back("FixedUpdate"); }
    void Update() override {
        mJournal.push_back("Update");
        // Only asks for destruction: the node still gets through the rest of the frame, and
        // OnDestroy comes after the drawing and the end-of-frame routines.
        if (destroyInUpdate) GetNode().Destroy();
    }
    void OnDestroy() override { mJournal.push_back("OnDestroy"); }

    bool destroyInUpdate = false;

private:
    Journal& mJournal;
};

class GameLoopTest : public ::testing::Test {
protected:
    GameLoopTest() {
        Time::Reset();
        RoutineScheduler::Instance().Reset();
    }
    ~GameLoopTest() override {
        RoutineScheduler::Instance().Reset();
        Time::Reset();
    }

    // Declaration order matters, as members are destroyed in reverse: the loop goes before the
    // scene it refers to, and the journal outlives the probes in the scene that write to it.
    Journal journal;
    Scene scene;
    GameLoop loop{scene};
};

TEST_F(GameLoopTest, OneFrameRunsThePhasesInOrder) {
    Node& canvas = Canvas::CreateScreenCanvas(scene.Root(), "canvas").GetNode();
    Node& node = canvas.CreateChild("probe");
    // Makes the node large enough for the pointer press at (540, 960) below to land on it.
    node.Transform().sizeDelta = {1080, 1920};
    Probe& probe = node.AddComponent<Probe>(journal);
    scene.Update();  // Start, so that FixedUpdate runs from the first step on
    // Drops what the warm-up update noted, so that the journal holds the measured frame alone.
    journal.clear();

    loop.AddFixedStepSystem([this] { journal.push_back("system"); });
    loop.AddAnimationSystem([this] { journal.push_back("animation"); });
    loop.SetDraw([this] { journal.push_back("draw"); });
    StartRoutine(probe, NoteAfter(journal, RoutineWait::PhysicsStep));
    StartRoutine(probe, NoteAfter(journal, RoutineWait::Frame));
    StartRoutine(probe, NoteAfter(journal, RoutineWait::EndOfFrame));
    loop.Input().PushPointerDown({540, 960});
    // Set only after the warm-up update, which would otherwise have destroyed the probe before the
    // measured frame.
    probe.destroyInUpdate = true;

    // A frame exactly one fixed step long runs one step, so each fixed-step entry appears once in
    // the journal.
    loop.RunFrame(Time::FIXED_DELTA_TIME);
    EXPECT_EQ(journal, (Journal{"input", "system", "FixedUpdate", "routine.step", "Update", "routine.frame",
                                "animation", "draw", "routine.end", "OnDestroy"}));
}

TEST_F(GameLoopTest, FixedStepsFollowGameTimeAndCannotSpiral) {
    struct Case {
        const char* name;
        std::vector<float> frames;
        float timeScale;
        std::vector<std::uint64_t> stepsAfterEach;
    };
    const float step = Time::FIXED_DELTA_TIME;
    // Time left over from a frame carries into the next: with half-step frames the first runs no
    // step, the second completes one, and the counts go 0, 1, 1, 2. The one-second stall holds
    // about 60 steps but runs 5, and the next frame adds just one, so the excess was discarded.
    const Case cases[] = {
        {"one step a frame at 60 Hz", {step, step, step}, 1.0f, {1, 2, 3}},
        {"two steps in a 30 Hz frame", {2 * step, 1.0f / 30.0f}, 1.0f, {2, 4}},
        {"120 Hz frames step every other frame",
         {step / 2, step / 2, step / 2, step / 2},
         1.0f,
         {0, 1, 1, 2}},
        {"a one-second stall runs at most five steps and leaves no backlog", {1.0f, step}, 1.0f, {5, 6}},
        {"a time scale of 0 stops the steps", {step, step}, 0.0f, {0, 0}},
        {"half speed halves the steps", {step, step, step, step}, 0.5f, {0, 1, 1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Time::Reset();
        Time::SetTimeScale(c.timeScale);
        Scene freshScene;
        // FixedStepCount adds up over a loop's life, so each case needs a loop of its own to count
        // from zero.
        GameLoop fresh(freshScene);
        std::vector<std::uint64_t> steps;
        for (float dt : c.frames) {
            fresh.RunFrame(dt);
            steps.push_back(fresh.FixedStepCount());
        }
        EXPECT_EQ(steps, c.stepsAfterEach);
    }
}

TEST_F(GameLoopTest, HeadlessRunAdvancesAFakeClockAndWritesTheLastFrame) {
    Canvas::CreateScreenCanvas(scene.Root(), "canvas");
    std::vector<double> realTimes;
    loop.AddAnimationSystem([&] { realTimes.push_back(Time::RealTimeSinceStartup()); });
    const tests::TempDir dir;
    const std::filesystem::path shot = dir / "shot.png";

    EXPECT_EQ(HeadlessRunner::Run(loop, {3, shot}), "");
    ASSERT_EQ(realTimes.size(), 3u);
    // The clock moves before the animation systems run, so the first frame already reads one step
    // rather than zero.
    EXPECT_DOUBLE_EQ(realTimes[0], 1.0 * Time::FIXED_DELTA_TIME);
    EXPECT_DOUBLE_EQ(realTimes[2], 3.0 * Time::FIXED_DELTA_TIME);
    EXPECT_NEAR(Time::GameTime(), 3.0 / 60.0, 1e-6);
    EXPECT_EQ(loop.FixedStepCount(), 3u);
    EXPECT_TRUE(std::filesystem::is_regular_file(shot));

    // A screenshot that cannot be written comes back as the returned message, with the path in it.
    const std::string error = HeadlessRunner::Run(loop, {1, "/nonexistent-dir/shot.png"});
    EXPECT_NE(error.find("cannot write /nonexistent-dir/shot.png"), std::string::npos) << error;
}

TEST_F(GameLoopTest, AHeadlessRunDrawsOnlyWhenItSavesAFrame) {
    // A picture that cannot be read says so when it is first drawn, and only then.
    const tests::TempDir dir;
    Node& canvas = Canvas::CreateScreenCanvas(scene.Root(), "canvas").GetNode();
    // The missing file serves as a draw detector: creating the sprite logs nothing, drawing it
    // does.
    canvas.CreateChild("picture").AddComponent<Image>().sprite = Sprite::FromFile(dir / "missing.png");
    std::vector<std::string> logged;
    Log::SetSink([&](LogLevel, std::string_view line) { logged.emplace_back(line); });

    // With an empty path no frame is saved, so thirty frames pass without the picture being drawn.
    EXPECT_EQ(HeadlessRunner::Run(loop, {30, {}}), "");
    EXPECT_TRUE(logged.empty()) << logged.front();
    EXPECT_EQ(HeadlessRunner::Run(loop, {30, dir / "shot.png"}), "");
    // The sink refers to the local list, so it is removed before the assertion, which could leave
    // the test early.
    Log::SetSink({});
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("missing.png"), std::string::npos) << logged[0];
}

}  // namespace
}  // namespace engine

/*
 * Runs keyed animations from JSON text or files through the manager on a small scene and checks
 * the poses they leave on the nodes. Start hands a text and a node to the manager, which shows the
 * first pose at once; Frame then moves the clock by an eighth of a second, which is 3 animation
 * frames at the rate of 24. A pose is an offset or a factor on the node's rest state, not an
 * absolute value. The later tests cover the order of callbacks, the end of child animations, and
 * nodes or a manager destroyed midway.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/CanvasGroup.h"
#include "engine/render/Image.h"
#include "tests/ui/animation/AnimationFixture.h"
#include "ui/animation/UIAnimationInitState.h"
#include "ui/animation/UIAnimationListener.h"

namespace rebound {
namespace {

using engine::Node;
using engine::Vec2;

class KeyFrameAnimationTest : public testing::AnimationFixture {
protected:
    UIAnimationManager& Manager() { return UIAnimationManager::Instance(); }
    // The manager keeps its own share of the returned animation, so a test may drop the handle and
    // the animation still runs.
    std::shared_ptr<KeyFrameAnimation> Start(const std::string& text, Node& node) {
        return Manager().StartAnimationText(text, node);
    }
    static Vec2 Position(const Node& node) { return node.Transform().localPosition; }
};

TEST_F(KeyFrameAnimationTest, AlphaEasesBetweenKeysOnTheImage) {
    // Keys (0, 0) and (6, 1): at frame 3 the factor is the eased half-way value.
    const std::pair<const char*, float> cases[] = {
        {"linear", 0.5f}, {"ease-in 2", 0.25f}, {"ease-out 2", 0.75f}, {"ease-in-out 2", 0.5f}};
    for (const auto& [easing, factor] : cases) {
        SCOPED_TRACE(easing);
        Node& box = AddBox(*canvas, easing);
        auto& image = box.AddComponent<engine::Image>(engine::Color{10, 20, 30, 255});
        Start(std::string(R"({"end_time": 6, "alpha_frames": [0, 0, 6, 1], "alpha_interpolator": ")") +
                  easing + "\"}",
              box);
        EXPECT_EQ(image.color.a, 0) << "the first pose shows at once";
        Frame();  // 3 frames
        // The tolerance asks for rounding to the nearest byte: for ease-in, 0.25 * 255 is 63.75,
        // which 64 meets and 63 does not.
        EXPECT_NEAR(image.color.a, factor * 255.0f, 0.5f);
        EXPECT_EQ(box.GetComponent<engine::CanvasGroup>(), nullptr) << "a leaf image carries its own alpha";
    }
}

TEST_F(KeyFrameAnimationTest, AlphaOfAPanelGoesToACanvasGroupAndMultipliesTheRestAlpha) {
    Node& panel = AddBox(*canvas, "panel");
    // Added before the start, because where the alpha is written depends on whether the node has
    // children.
    AddBox(panel, "content").AddComponent<engine::Image>();
    auto& ownImage = panel.AddComponent<engine::Image>(engine::Color{0, 0, 0, 255});
    Start(R"({"end_time": 6, "alpha_frames": [0, 0, 6, 1], "alpha_interpolator": "linear"})", panel);
    auto* group = panel.GetComponent<engine::CanvasGroup>();
    ASSERT_NE(group, nullptr) << "a node with children fades as a group";
    Frame();
    EXPECT_FLOAT_EQ(group->alpha, 0.5f);
    EXPECT_EQ(ownImage.color.a, 255);

    Node& dim = AddBox(*canvas, "dim");
    auto& dimImage = dim.AddComponent<engine::Image>(engine::Color{0, 0, 0, 128});
    // At frame 0 the factor is 1, so the result is 1 * 128 = 128. A factor taken as an absolute
    // alpha would give 255.
    Start(R"({"end_time": 6, "alpha_frames": [0, 1, 6, 0]})", dim);
    EXPECT_EQ(dimImage.color.a, 128) << "factor 1 is the rest alpha, not opaque";
}

TEST_F(KeyFrameAnimationTest, AStartDelayHoldsTheFirstPose) {
    Node& box = AddBox(*canvas, "box", {100, 100});
    const Vec2 rest = Position(box);
    // 12 frames of delay at 24 per second: half a second on the first key.
    auto anim = Start(R"({"start_delay": 12, "end_time": 40,
                          "translate_frames": [0, 10, 0, 12, 22, 0], "translate_interpolator": "linear"})",
                      box);
    EXPECT_FLOAT_EQ(anim->FrameTime(), -12.0f);
    EXPECT_EQ(Position(box), rest + Vec2(10, 0));
    // The frame time climbs from -12 by 3 a step: -6 after two steps, 0 after four and 6 after
    // six, where the value is halfway from 10 to 22, so 16.
    Frames(2);
    EXPECT_EQ(Position(box), rest + Vec2(10, 0)) << "a quarter second in";
    Frames(2);
    EXPECT_FLOAT_EQ(anim->FrameTime(), 0.0f);
    EXPECT_EQ(Position(box), rest + Vec2(10, 0));
    Frames(2);
    EXPECT_EQ(Position(box), rest + Vec2(16, 0));
}

TEST_F(KeyFrameAnimationTest, EndTimeZeroRunsUntilStoppedAndAStopTellsNoOne) {
    Node& wheel = AddBox(*canvas, "wheel");
    auto spin = Start(R"({"end_time": 0, "rotate_frames": [0, 0, 24, 360, 0, 0],
                          "rotate_interpolator": "linear"})",
                      wheel);
    int ends = 0;
    spin->endListener = [&ends](UIAnimation&) { ++ends; };
    Frames(2);
    EXPECT_FLOAT_EQ(wheel.Transform().localRotation, 90.0f);
    // 402 steps of 3 are 1206 frames, which is 50 turns of 24 and 6 frames more, so the wheel is
    // back at a quarter turn.
    Frames(400);
    EXPECT_EQ(Manager().RunningCount(), 1u);
    EXPECT_NEAR(wheel.Transform().localRotation, 90.0f, 1e-2f)
        << "402 frames of 3: even turns of 24 plus a quarter";
    EXPECT_TRUE(UIAnimationManager::IsAnimating(wheel));

    // Stop leaves the entry with the manager until its next update and never calls the end
    // listener, so code that waits for an end must not count on it after a Stop.
    spin->Stop();
    EXPECT_EQ(Manager().RunningCount(), 1u) << "dropped at the next frame, not at once";
    Frame();
    EXPECT_EQ(Manager().RunningCount(), 0u);
    EXPECT_EQ(ends, 0);
    EXPECT_FALSE(UIAnimationManager::IsAnimating(wheel)) << "a stopped animation releases its node";
}

TEST_F(KeyFrameAnimationTest, ChildrenAnimateNamedDescendantsOnTheRootsClock) {
    Node& dialog = AddBox(*canvas, "dialog");
    Node& panel = AddBox(dialog, "panel");
    Node& icon = AddBox(panel, "icon");
    Node& otherIcon = AddBox(dialog, "icon");
    // The three names test the lookup. A path steps down through direct children, so "icon" finds
    // the dialog's own icon and not the one inside panel. The unmatched path still makes a child
    // animation, one without a target, and the others run as usual.
    auto anim = Start(R"({"fps": 12, "end_time": 12,
        "translate_frames": [0, 0, 0, 12, 120, 0], "translate_interpolator": "linear",
        "children": [
          {"name": "panel/icon", "scale_frames": [0, 1, 12, 2], "scale_interpolator": "linear"},
          {"name": "panel/missing", "scale_frames": [0, 1, 12, 2]},
          {"name": "icon", "fps": 24, "rotate_frames": [0, 0, 12, 90], "rotate_interpolator": "linear"}
        ]})",
                      dialog);
    // Reading the rest position after the start works here because the first key's offset is 0.
    const Vec2 dialogRest = Position(dialog);
    // A quarter second. The root is at frame 3 of 12, so it has moved 120 * 3 / 12 = 30 and the
    // first child's scale is 1 + 3 / 12 = 1.25. The rotating child is at 6 of 12 on its own rate,
    // so 45 degrees.
    Frames(2);  // 3 frames at the root's 12, 6 at the child's own 24
    EXPECT_EQ(Position(dialog), dialogRest + Vec2(30, 0));
    EXPECT_FLOAT_EQ(icon.Transform().localScale.x, 1.25f) << "the path goes through direct children";
    EXPECT_FLOAT_EQ(otherIcon.Transform().localRotation, 45.0f);
    EXPECT_FLOAT_EQ(anim->Children()[0]->Fps(), 12.0f) << "no fps: the parent's";
    EXPECT_EQ(anim->Children()[1]->Target(), nullptr) << "a path that matches nothing does nothing";
    EXPECT_EQ(anim->Children()[0]->EndTime(), 12) << "the root's end time holds for every node";
}

TEST_F(KeyFrameAnimationTest, ASpawnedChildTakesOnlyTheKeysItLacksFromTheFirstChild) {
    Node& root = AddBox(*canvas, "root");
    Node& a = AddBox(root, "a");
    Node& b = AddBox(root, "b");
    Node& c = AddBox(root, "c");
    // With spawn, b fills in what it leaves out from a, the first child: the scale keys and the
    // rate, but not the alpha keys, which it has.
    auto anim = Start(R"({"end_time": 24, "children": [
          {"name": "a", "fps": 48, "scale_frames": [0, 1, 12, 2], "scale_interpolator": "linear",
           "alpha_frames": [0, 1, 12, 0]},
          {"name": "b", "spawn": 1, "alpha_frames": [0, 1, 12, 1]},
          {"name": "c", "scale_frames": [0, 1, 12, 3], "scale_interpolator": "linear"}
        ]})",
                      root);
    const auto& children = anim->Children();
    EXPECT_FLOAT_EQ(children[1]->Fps(), 48.0f);
    EXPECT_FLOAT_EQ(children[2]->Fps(), 24.0f) << "without spawn nothing is inherited";
    // b is at frame 6 of 12, halfway from 1 to 2. c runs at the root's 24 and is at frame 3, so 1
    // + 2 * 3 / 12 gives 1.5 as well: the equal scales come from different clocks.
    Frame();  // 6 frames at 48 per second
    EXPECT_FLOAT_EQ(b.Transform().localScale.x, 1.5f) << "b inherits the scale keys and the rate";
    // Had b taken a's alpha keys as well, it would show 0.5 here, as a does.
    EXPECT_FLOAT_EQ(b.GetComponent<engine::CanvasGroup>()->alpha, 1.0f) << "but keeps its own alpha keys";
    EXPECT_FLOAT_EQ(a.GetComponent<engine::CanvasGroup>()->alpha, 0.5f);
    EXPECT_FLOAT_EQ(c.Transform().localScale.x, 1.5f);
}

TEST_F(KeyFrameAnimationTest, ANextAnimationStartsOnTheSameTargetWhenTheFirstEnds) {
    // restore_on_end keeps the rest position from before the slide, so bob is measured from there
    // and not from the place 60 to the right where slide leaves the box.
    WriteAnimation("slide", R"({"end_time": 6, "restore_on_end": true, "next_anim": "bob",
                                "translate_frames": [0, 0, 0, 6, 60, 0], "translate_interpolator": "linear"})");
    WriteAnimation("bob", R"({"end_time": 6, "translate_frames": [0, 0, 0, 6, 0, 30],
                              "translate_interpolator": "linear"})");
    Node& box = AddBox(*canvas, "box");
    const Vec2 rest = Position(box);
    auto slide = Manager().StartAnimation("slide", box);
    // An animation ends in the step that takes it past its end time, not in the one that reaches
    // it. The steps give 3, 6 and 9, and 6 is not past 6, so a third step is needed.
    Frames(3);  // frame 9 > 6: slide ends, bob starts and shows its first pose
    EXPECT_EQ(Manager().RunningCount(), 1u);
    EXPECT_EQ(Position(box), rest) << "bob's first key, relative to the kept rest position";
    EXPECT_TRUE(UIAnimationManager::IsAnimating(box));
    Frame();
    EXPECT_EQ(Position(box), rest + Vec2(0, 15)) << "its first regular frame comes with the next frame";
    Frames(2);
    EXPECT_EQ(Manager().RunningCount(), 0u);

    // The layer manager sets the next animation in code; it replaces the file's.
    auto again = Manager().StartAnimation("slide", box);
    // This takes the JSON text itself, where next_anim in a file gives the name of another
    // animation. It is set while slide runs and used when slide ends.
    again->SetNextAnimation(R"({"end_time": 3, "scale_frames": [0, 2]})");
    Frames(3);
    EXPECT_FLOAT_EQ(box.Transform().localScale.x, 2.0f);
}

TEST_F(KeyFrameAnimationTest, TheRestStateIsTakenOnceAndKeptWhileAnimating) {
    Node& box = AddBox(*canvas, "box");
    box.Transform().localScale = {2, 2};
    const Vec2 rest = Position(box);
    Start(R"({"end_time": 12, "translate_frames": [0, 0, 0, 12, 100, 0], "translate_interpolator": "linear",
              "scale_frames": [0, 1, 12, 0.5], "scale_interpolator": "linear"})",
          box);
    Frames(2);
    EXPECT_EQ(Position(box), rest + Vec2(50, 0));
    // Halfway through, the scale factor is 0.75, and 0.75 * 2 = 1.5.
    EXPECT_FLOAT_EQ(box.Transform().localScale.x, 1.5f) << "factors multiply the rest scale";
    // A second animation while the first runs: the same rest, not where the node is now.
    Start(R"({"end_time": 12, "translate_frames": [0, 0, 0, 12, 0, 40], "translate_interpolator": "linear"})",
          box);
    // The second animation's first pose has offset 0 and overwrites the first one's 50. Had it
    // taken the node's current place as rest, the box would still be at +50.
    EXPECT_EQ(Position(box), rest);
    const auto* state = box.GetComponent<UIAnimationInitState>();
    EXPECT_FLOAT_EQ(state->sx0, 2.0f);
    EXPECT_FLOAT_EQ(state->x0, rest.x);
}

TEST_F(KeyFrameAnimationTest, RestoreOnEndDecidesTheReferenceOfTheNextAnimation) {
    for (const bool restore : {true, false}) {
        SCOPED_TRACE(restore ? "restore_on_end true" : "restore_on_end false");
        Node& box = AddBox(*canvas, restore ? "kept" : "moved");
        const Vec2 rest = Position(box);
        Start(std::string(R"({"end_time": 6, "translate_interpolator": "linear",
                              "translate_frames": [0, 0, 0, 6, 60, 0], "restore_on_end": )") +
                  (restore ? "true" : "false") + "}",
              box);
        Frames(3);
        ASSERT_FALSE(UIAnimationManager::IsAnimating(box));
        EXPECT_EQ(Position(box), rest + Vec2(60, 0)) << "the last pose stays";
        // Both keys hold the offset (0, 10), so the result shows the reference directly: the old
        // rest, or the place where the first animation ended.
        Start(R"({"end_time": 6, "translate_frames": [0, 0, 10, 6, 0, 10]})", box);
        EXPECT_EQ(Position(box), (restore ? rest : rest + Vec2(60, 0)) + Vec2(0, 10));
    }
}

TEST_F(KeyFrameAnimationTest, ResizingTheNodeTakesItsPositionAgain) {
    Node& box = AddBox(*canvas, "box");
    const Vec2 rest = Position(box);
    Start(R"({"end_time": 0, "translate_frames": [0, 5, 0]})", box);
    Frame();
    // A layout moves and resizes the node while it animates.
    box.Transform().localPosition = rest + Vec2(0, 200);
    // With the new size the animation takes the position just set as its rest, and the pose is
    // that position plus 5. Measured from the old rest, the box would jump back to rest + (5, 0).
    box.Transform().sizeDelta = {150, 100};
    Frame();
    EXPECT_EQ(Position(box), rest + Vec2(5, 200));
}

// Scaling or turning about a point other than the node's origin also has to move the node.
// Doubling a box of 100 about its centre, for example, pushes its lower-left corner 50 back along
// both of the box's axes. The test compares the world place of the fixed point before and after,
// so it needs no expected position.
TEST_F(KeyFrameAnimationTest, PivotFractionsKeepTheirPointInPlace) {
    struct Case {
        const char* name;
        const char* text;
        Vec2 fixedLocalPoint;  // inside the box, from its lower-left corner
    };
    const Case cases[] = {
        {"scale about the centre",
         R"({"end_time": 6, "scale_px": 0.5, "scale_py": 0.5, "scale_frames": [0, 2]})",
         {50, 50}},
        {"two-axis scale about the top-right",
         R"({"end_time": 6, "scale_px": 1, "scale_py": 1,
                                                   "scale_xy_frames": [0, 3, 0.5]})",
         {100, 100}},
        {"rotation about the centre",
         R"({"end_time": 6, "rotate_px": 0.5, "rotate_py": 0.5,
                                          "rotate_frames": [0, 90]})",
         {50, 50}},
        {"rotation and scale about the centre",
         R"({"end_time": 6, "rotate_px": 0.5, "rotate_py": 0.5,
            "scale_px": 0.5, "scale_py": 0.5, "rotate_frames": [0, 30], "scale_frames": [0, 1.5]})",
         {50, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node& box = AddBox(*canvas, c.name, {300, 300});
        box.Transform().localRotation =
            10.0f;  // a rest rotation, so the rest pose is more than a translation
        const Vec2 before = box.Transform().LocalToWorld(c.fixedLocalPoint);
        // Every track in these texts has a single key at frame 0, so the pose is complete when
        // Start returns and no step is needed.
        Start(c.text, box);
        const Vec2 after = box.Transform().LocalToWorld(c.fixedLocalPoint);
        EXPECT_NEAR(after.x, before.x, 1e-3f);
        EXPECT_NEAR(after.y, before.y, 1e-3f);
    }
}

// Writes what a listener component on the animated node hears.
class Journal : public UIAnimationListener {
public:
    std::vector<std::string> lines;
    void OnAnimationStart(UIAnimation&) override { lines.push_back("start"); }
    // The cast holds because the animations that reach this component are built from JSON as
    // KeyFrameAnimation. Another kind of UIAnimation on the same node would break it.
    void OnAnimation(UIAnimation& anim) override {
        lines.push_back("frame " +
                        std::to_string(static_cast<int>(static_cast<KeyFrameAnimation&>(anim).FrameTime())));
    }
    void OnAnimationEnd(UIAnimation&) override { lines.push_back("end"); }
};

TEST_F(KeyFrameAnimationTest, ListenersHearStartFramesAndEndInOrder) {
    Node& box = AddBox(*canvas, "box");
    auto& journal = box.AddComponent<Journal>();
    // LoadText builds the animation without starting it, so nothing reaches the journal before the
    // manager is given the animation below.
    auto anim = KeyFrameAnimation::LoadText(R"({"end_time": 5, "scale_frames": [0, 1, 6, 2]})", box);
    // Listeners set between building and starting are heard: the start is when the manager starts it.
    anim->startListener = [&journal](UIAnimation&) { journal.lines.push_back("startListener"); };
    anim->animationListener = [&journal](UIAnimation&) { journal.lines.push_back("animationListener"); };
    anim->endListener = [&journal](UIAnimation& a) {
        journal.lines.push_back("endListener animating=" +
                                std::to_string(UIAnimationManager::IsAnimating(*a.Target())));
    };
    EXPECT_EQ(anim->name, "box");
    Manager().StartAnimation(anim);
    Frames(2);
    // The component hears a start, frame or end before the function set for it. Frame 0 is the
    // pose shown by the start itself. Frame 6 is past the end time of 5, yet its pose is applied
    // and reported before the end. By the time endListener runs, the node no longer counts as
    // animating.
    EXPECT_EQ(journal.lines,
              (std::vector<std::string>{"start", "startListener", "frame 0", "animationListener", "frame 3",
                                        "animationListener", "frame 6", "animationListener", "end",
                                        "endListener animating=0"}));
}

TEST_F(KeyFrameAnimationTest, AnAnimationStartedDuringAFrameWaitsForTheNext) {
    Node& a = AddBox(*canvas, "a");
    Node& b = AddBox(*canvas, "b");
    std::shared_ptr<KeyFrameAnimation> second;
    auto first = Start(R"({"end_time": 2, "scale_frames": [0, 1]})", a);
    first->endListener = [&](UIAnimation&) {
        second = Start(R"({"end_time": 0, "scale_frames": [0, 1]})", b);
    };
    // first reaches 3, past its end time of 2, and its listener starts second inside the manager's
    // update. Moved in that same update, second would already be at 3 below instead of 0.
    Frame();
    ASSERT_NE(second, nullptr);
    EXPECT_FLOAT_EQ(second->FrameTime(), 0.0f);
    Frame();
    EXPECT_FLOAT_EQ(second->FrameTime(), 3.0f);
}

TEST_F(KeyFrameAnimationTest, WhenTheRootEndsEveryChildEnds) {
    Node& root = AddBox(*canvas, "root");
    Node& late = AddBox(root, "late");
    auto& journal = late.AddComponent<Journal>();
    // The child's delay keeps its time below the end time when the root ends.
    Start(R"({"end_time": 6, "scale_frames": [0, 1, 6, 2],
              "children": [{"name": "late", "start_delay": 12, "scale_frames": [0, 1, 6, 2]}]})",
          root);
    // The root is at 9, past its end time of 6, while the child is only at -12 + 9 = -3. The
    // root's end is passed down, so the child's listener hears an end and its node is released
    // although its first key was still ahead.
    Frames(3);
    EXPECT_EQ(Manager().RunningCount(), 0u);
    EXPECT_FALSE(UIAnimationManager::IsAnimating(late));
    EXPECT_EQ(journal.lines.back(), "end");
}

TEST_F(KeyFrameAnimationTest, AnimationsOfNodesThatWentAreDroppedWithoutEnding) {
    Node& doomed = AddBox(*canvas, "doomed");
    Node& parent = AddBox(*canvas, "parent");
    Node& child = AddBox(parent, "child");
    Node& detached = AddBox(*canvas, "detached");
    int ends = 0;
    const auto countEnd = [&ends](UIAnimation&) { ++ends; };
    Start(R"({"end_time": 6, "scale_frames": [0, 1, 6, 2]})", doomed)->endListener = countEnd;
    auto withChild = Start(R"({"end_time": 6, "scale_frames": [0, 1, 6, 2],
                                "children": [{"name": "child", "scale_frames": [0, 1, 6, 2]}]})",
                           parent);
    withChild->endListener = countEnd;
    Start(R"({"end_time": 6, "scale_frames": [0, 1, 6, 2]})", detached)->endListener = countEnd;

    // Destroy waits for the end of the frame, so doomed and child are still there for one more
    // step. The detached node goes differently: owned.reset() frees it at once, between two steps.
    // The manager has to cope with both.
    doomed.Destroy();
    child.Destroy();
    Frame();  // the destruction is carried out at the end of the frame
    std::unique_ptr<Node> owned = canvas->DetachChild(detached);
    owned.reset();
    Frame();
    EXPECT_EQ(Manager().RunningCount(), 1u) << "only the parent's animation goes on";
    EXPECT_EQ(withChild->Children()[0]->Target(), nullptr);
    Frame();
    // Three listeners count into ends, and one call means that the two lost nodes told no one. The
    // parent's third step takes it to 9, past 6: losing a child's target does not stop the root.
    EXPECT_EQ(ends, 1);
    EXPECT_FLOAT_EQ(parent.Transform().localScale.x, 2.0f);
}

TEST_F(KeyFrameAnimationTest, TheManagerLivesOnMainAndOutlivesNothing) {
    // Valid only as long as Main lives, so the last check asks Manager() again instead of using
    // this reference.
    UIAnimationManager& manager = Manager();
    ASSERT_NE(scene.Root().FindDirectChild("Main"), nullptr);
    EXPECT_EQ(manager.GetNode().Name(), "Main");
    EXPECT_EQ(&Manager(), &manager);
    Node& box = AddBox(*canvas, "box");
    auto anim = Start(R"({"end_time": 0, "scale_frames": [0, 1]})", box);
    // The scene closing takes the manager and the node; the caller's handle stays safe to use.
    scene.Root().FindDirectChild("Main")->Destroy();
    Frame();
    // A count of one means the manager has let go of its share and the handle alone keeps the
    // animation alive.
    EXPECT_EQ(anim.use_count(), 1);
    anim->Stop();
    EXPECT_EQ(Manager().RunningCount(), 0u) << "a new manager on a new Main";
}

TEST_F(KeyFrameAnimationTest, RestoreRestPoseUndoesAnExitTransition) {
    Node& dialog = AddBox(*canvas, "dialog");
    // A node with children has its alpha written to a CanvasGroup, which the checks below read.
    AddBox(dialog, "content");
    const Vec2 rest = Position(dialog);
    Manager().StartAnimation("dialog_exit", dialog);
    Frames(3);
    ASSERT_FALSE(UIAnimationManager::IsAnimating(dialog));
    EXPECT_FLOAT_EQ(dialog.GetComponent<engine::CanvasGroup>()->alpha, 0.0f);
    // The animation has ended and left its last pose, alpha 0. This call writes alpha, scale and
    // position back at once, with no step in between.
    UIAnimationManager::RestoreRestPose(dialog);
    EXPECT_FLOAT_EQ(dialog.GetComponent<engine::CanvasGroup>()->alpha, 1.0f);
    EXPECT_EQ(dialog.Transform().localScale, (Vec2{1, 1}));
    EXPECT_EQ(Position(dialog), rest);
}

}  // namespace
}  // namespace rebound

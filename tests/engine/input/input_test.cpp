/*
 * Checks the way from a window point to a handler: the letterbox maps window points to canvas
 * points, and the dispatcher delivers queued events to handlers in the scene. The dispatch tests
 * push events already in canvas units, run a frame that drains the queue, and compare the journal
 * the handlers wrote. The dispatcher keeps the gesture and the pause state between frames, so some
 * tests spread one gesture over several of them. Back, pause and resume go to listeners set on the
 * dispatcher instead of to handlers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/InputDispatcher.h"
#include "engine/input/InputQueue.h"
#include "engine/input/PointerHandler.h"
#include "engine/render/Canvas.h"
#include "engine/render/Letterbox.h"

namespace engine {
namespace {

TEST(Letterbox, MapsWindowPointsToTheCanvasThroughTheBars) {
    struct Case {
        const char* name;
        Vec2 window;
        float scale;
        Vec2 offset;
    };
    // The scale is the smaller of the two ratios and the spare space is split evenly. For 1000 by
    // 960 the ratios are about 0.93 and 0.5, so the box is 540 wide and (1000 - 540) / 2 = 230 is
    // left on either side. For 540 by 1200 the box is 960 high, which leaves (1200 - 960) / 2 =
    // 120.
    const Case cases[] = {
        {"exact half size", {540, 960}, 0.5f, {0, 0}},
        {"wide window: bars left and right", {1000, 960}, 0.5f, {230, 0}},
        {"tall window: bars above and below", {540, 1200}, 0.5f, {0, 120}},
        {"full size", {1080, 1920}, 1.0f, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Letterbox box = Letterbox::Fit(c.window, Canvas::REFERENCE_SIZE);
        EXPECT_FLOAT_EQ(box.scale, c.scale);
        EXPECT_EQ(box.offset, c.offset);
        // The canvas's top-left corner is at the offset; its bottom-right corner is the far corner of the
        // box.
        EXPECT_EQ(box.WindowToCanvas(c.offset), (Vec2{0, 1920}));
        EXPECT_EQ(box.WindowToCanvas(c.offset + Vec2{1080, 1920} * c.scale), (Vec2{1080, 0}));
        EXPECT_EQ(box.WindowToCanvas(c.window * 0.5f), (Vec2{540, 960}));
        // Window y runs down and canvas y runs up, so canvas height 480 lies 1920 - 480 = 1440
        // canvas units below the top.
        EXPECT_EQ(box.CanvasToWindow(Vec2{270, 480}), (c.offset + Vec2{270, 1440} * c.scale));
        // A point in a bar lies outside the canvas.
        if (c.offset.x > 0) {
            // In the wide case this is (1 - 230) / 0.5 = -458, so the mapping does not clamp to
            // the canvas.
            EXPECT_LT(box.WindowToCanvas({1, c.window.y * 0.5f}).x, 0.0f);
        }
        if (c.offset.y > 0) {
            // In the tall case this is 1920 - (1 - 120) / 0.5 = 2158, above the top edge.
            EXPECT_GT(box.WindowToCanvas({c.window.x * 0.5f, 1}).y, 1920.0f);
        }
    }
}

using Journal = std::vector<std::string>;

// Writes every pointer event it gets as "<name>.<event>@x,y".
class Recorder : public PointerHandler {
public:
    Recorder(Journal& journal, std::string name) : mJournal(journal), mName(std::move(name)) {}
    void OnPointerDown(const PointerEvent& e) override { Note("down", e); }
    void OnDrag(const PointerEvent& e) override { Note("drag", e); }
    void OnPointerUp(const PointerEvent& e) override { Note("up", e); }

private:
    void Note(const char* what, const PointerEvent& e) {
        // Coordinates are cut to whole numbers, so the tests use whole positions to keep the
        // journal exact.
        mJournal.push_back(mName + "." + what + "@" + std::to_string(static_cast<int>(e.position.x)) + "," +
                           std::to_string(static_cast<int>(e.position.y)));
    }
    Journal& mJournal;
    std::string mName;
};

// Two overlapping handler rectangles on a screen canvas: "low" at x 100–300, "high" (drawn later) at 200–400,
// both from y 100 to 300.
class PointerDispatch : public ::testing::Test {
protected:
    PointerDispatch() {
        Node& canvas = Canvas::CreateScreenCanvas(scene.Root(), "canvas").GetNode();
        // Both rectangles share x 200 to 300, so a press at (250, 150) hits the two of them and
        // the drawing order decides.
        low = &AddHandler(canvas, "low", {100, 100});
        high = &AddHandler(canvas, "high", {200, 100});
    }

    Node& AddHandler(Node& parent, std::string name, Vec2 lowerLeft) {
        Node& node = parent.CreateChild(name);
        RectTransform& t = node.Transform();
        t.anchorMin = t.anchorMax = {0, 0};
        t.pivot = {0, 0};
        t.sizeDelta = {200, 200};
        t.SetAnchoredPosition(lowerLeft);
        node.AddComponent<Recorder>(journal, name);
        return node;
    }

    void Frame() {
        const std::vector<InputEvent> events = queue.Drain();
        dispatcher.Dispatch(scene.Root(), events);
    }

    // Declared before the scene, so it is destroyed after the recorders that hold a reference to
    // it.
    Journal journal;
    Scene scene;
    InputQueue queue;
    InputDispatcher dispatcher;
    Node* low = nullptr;
    Node* high = nullptr;
};

TEST_F(PointerDispatch, PressGoesToTheTopmostHandlerWhichKeepsTheWholeGesture) {
    queue.PushPointerDown({250, 150});
    queue.PushPointerDrag({150, 150});   // over "low" only: still the pressed handler's
    queue.PushPointerDrag({900, 1500});  // outside everything
    queue.PushPointerUp({900, 1500});
    Frame();
    EXPECT_EQ(journal,
              (Journal{"high.down@250,150", "high.drag@150,150", "high.drag@900,1500", "high.up@900,1500"}))
        << "a press and its release inside one frame are both delivered, in order";

    journal.clear();
    queue.PushPointerDown({150, 150});
    queue.PushPointerUp({150, 150});
    // The target is chosen at the press alone. This gesture starts on nothing, so the later drag
    // and release over both rectangles are delivered to nobody.
    queue.PushPointerDown({600, 600});  // on no handler
    queue.PushPointerDrag({250, 150});
    queue.PushPointerUp({250, 150});
    Frame();
    EXPECT_EQ(journal, (Journal{"low.down@150,150", "low.up@150,150"}));
}

TEST_F(PointerDispatch, HiddenOrDisabledHandlersLetPressesThrough) {
    // Two ways to take a handler out of the hit test: first the component is disabled, then its
    // whole node is made inactive. In both cases the press reaches the rectangle underneath.
    high->GetComponent<Recorder>()->SetEnabled(false);
    queue.PushPointerDown({250, 150});
    queue.PushPointerUp({250, 150});
    Frame();
    high->GetComponent<Recorder>()->SetEnabled(true);
    high->SetActive(false);
    queue.PushPointerDown({260, 150});
    queue.PushPointerUp({260, 150});
    Frame();
    EXPECT_EQ(journal, (Journal{"low.down@250,150", "low.up@250,150", "low.down@260,150", "low.up@260,150"}));
}

TEST_F(PointerDispatch, AHigherCanvasWinsOverTreeOrder) {
    // A dialog canvas placed first in the tree but sorted above the screen.
    Canvas& dialog = Canvas::CreateScreenCanvas(scene.Root(), "dialog", 5);
    // By tree order alone the first canvas would lose to the one after it, so only the sort order
    // 5 can make the dialog win. Its handler covers 0 to 200 and overlaps "low" at the pressed
    // point.
    dialog.GetNode().SetSiblingIndex(0);
    AddHandler(dialog.GetNode(), "dialog", {0, 0});
    queue.PushPointerDown({150, 150});
    Frame();
    EXPECT_EQ(journal, (Journal{"dialog.down@150,150"}));
}

TEST_F(PointerDispatch, AHandlerDestroyedMidGestureHearsNoMore) {
    queue.PushPointerDown({250, 150});
    Frame();
    high->Destroy();
    // After the flush the node and its recorder are gone, so the dispatcher must not call the
    // handler it chose at the press. The remaining events lie over "low" too, yet the gesture is
    // not passed on to it.
    scene.FlushDestroyed();
    queue.PushPointerDrag({260, 150});
    queue.PushPointerUp({260, 150});
    Frame();
    EXPECT_EQ(journal, (Journal{"high.down@250,150"}));
}

TEST_F(PointerDispatch, BackKeyReachesTheListenerInOrderWithPointerEvents) {
    dispatcher.SetBackListener([this] { journal.push_back("back"); });
    queue.PushPointerDown({150, 150});
    // Back is queued between press and release; it neither overtakes them nor ends the gesture.
    queue.PushBack();
    queue.PushPointerUp({150, 150});
    Frame();
    EXPECT_EQ(journal, (Journal{"low.down@150,150", "back", "low.up@150,150"}));
}

TEST_F(PointerDispatch, PauseAndResumeReachTheirListenersOnceEach) {
    double now = 100.0;
    // The clock reads the local variable by reference, so the test moves time by assigning to it.
    Time::SetRealClock([&] { return now; });
    std::vector<float> resumedAfter;
    int pauses = 0;
    dispatcher.SetAppPauseListener([&] { ++pauses; });
    dispatcher.SetAppResumeListener([&](float seconds) { resumedAfter.push_back(seconds); });

    // Repeated or unmatched notices must be dropped: of the two pauses only the first counts, and
    // the resume before them calls no listener.
    queue.PushAppResume();  // not paused: nothing to resume from
    queue.PushAppPause();   // minimised ...
    queue.PushAppPause();   // ... which also takes the focus
    Frame();
    EXPECT_EQ(pauses, 1);
    EXPECT_TRUE(dispatcher.IsAppPaused());
    // The clock stood at 100 when the pause was dispatched, so the time away is 130.5 - 100 =
    // 30.5, which a float holds exactly.
    now = 130.5;
    queue.PushAppResume();
    queue.PushAppResume();
    Frame();
    EXPECT_EQ(resumedAfter, (std::vector<float>{30.5f})) << "told once, with the real seconds spent away";
    EXPECT_FALSE(dispatcher.IsAppPaused());
    // The clock is set through a static call and would stay in place after the test, still
    // referring to a local variable that no longer exists.
    Time::SetRealClock({});
}

}  // namespace
}  // namespace engine

/*
 * Sends pointer presses and releases through the input queue and the dispatcher to a button, and
 * checks when they count as a click. A handler on the canvas behind the button shows whether a
 * press was swallowed or fell through. Some tests call Click directly, which reaches the listeners
 * without any pointer events. The fixture builds the scene anew for each test, so listeners and
 * press state do not carry over.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/input/Button.h"
#include "engine/input/InputDispatcher.h"
#include "engine/input/InputQueue.h"
#include "engine/render/Canvas.h"

namespace engine {
namespace {

// A button at x 100–300, y 100–300 of a screen canvas, above a catch-all handler that notes what falls
// through to it.
class ButtonTest : public ::testing::Test {
protected:
    class Below : public PointerHandler {
    public:
        int presses = 0;
        void OnPointerDown(const PointerEvent&) override { ++presses; }
    };

    ButtonTest() {
        Node& canvas = Canvas::CreateScreenCanvas(scene.Root(), "canvas").GetNode();
        below = &canvas.AddComponent<Below>();
        Node& node = canvas.CreateChild("ok");
        RectTransform& t = node.Transform();
        // With anchors and pivot at the lower-left, the anchored position is the button's own
        // lower-left corner, and the size of 200 puts the far edges at 300.
        t.anchorMin = t.anchorMax = {0, 0};
        t.pivot = {0, 0};
        t.sizeDelta = {200, 200};
        t.SetAnchoredPosition({100, 100});
        button = &node.AddComponent<Button>();
    }

    void Tap(Vec2 down, Vec2 up) {
        queue.PushPointerDown(down);
        queue.PushPointerUp(up);
        // Both events go out in one dispatch, as when a quick tap falls within a single frame.
        const std::vector<InputEvent> events = queue.Drain();
        dispatcher.Dispatch(scene.Root(), events);
    }

    Scene scene;
    InputQueue queue;
    InputDispatcher dispatcher;
    Below* below = nullptr;
    Button* button = nullptr;
};

TEST_F(ButtonTest, AClickIsAPressAndAReleaseBothInside) {
    int clicks = 0;
    button->AddClickListener([&clicks] { ++clicks; });
    struct Case {
        const char* name;
        Vec2 down;
        Vec2 up;
        int clicks;
    };
    // The rectangle includes its lower and left edges but not the far ones: (100, 100) clicks,
    // (300, 300) does not.
    const Case cases[] = {
        {"inside", {150, 150}, {250, 250}, 1},
        {"released outside", {150, 150}, {350, 150}, 0},
        {"pressed outside", {350, 150}, {150, 150}, 0},
        {"on the lower-left edge", {100, 100}, {100, 100}, 1},
        {"on the far edge, which is outside", {300, 300}, {300, 300}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clicks = 0;
        Tap(c.down, c.up);
        EXPECT_EQ(clicks, c.clicks);
    }
}

TEST_F(ButtonTest, ANonInteractableButtonSwallowsPressesWithoutClicking) {
    int clicks = 0;
    button->AddClickListener([&clicks] { ++clicks; });
    button->interactable = false;
    Tap({150, 150}, {150, 150});
    // A direct call is held back as well, not just the pointer path.
    button->Click();
    EXPECT_EQ(clicks, 0);
    // The button still takes the press while it is not interactable, so the handler behind it
    // hears nothing.
    EXPECT_EQ(below->presses, 0);
    button->interactable = true;
    Tap({150, 150}, {150, 150});
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, APressInterruptedByDisablingDoesNotClickLater) {
    int clicks = 0;
    button->AddClickListener([&clicks] { ++clicks; });
    queue.PushPointerDown({150, 150});
    dispatcher.Dispatch(scene.Root(), queue.Drain());
    // Disabling has to forget the press. The button is enabled again before the release, so a
    // press that was still remembered would turn into a click here.
    button->SetEnabled(false);
    button->SetEnabled(true);
    queue.PushPointerUp({150, 150});
    dispatcher.Dispatch(scene.Root(), queue.Drain());
    EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonTest, ListenersMayChangeTheListWhileAClickRuns) {
    std::vector<std::string> heard;
    // The ids are declared before the listeners because the first listener captures them by
    // reference. Both have their real values by the time Click runs it.
    Button::ListenerId second = 0;
    Button::ListenerId first = 0;
    first = button->AddClickListener([&] {
        heard.push_back("first");
        button->RemoveClickListener(first);  // itself, while it runs
        button->RemoveClickListener(second);
        button->AddClickListener([&] { heard.push_back("added"); });
    });
    second = button->AddClickListener([&] { heard.push_back("second"); });
    button->AddClickListener([&] { heard.push_back("third"); });

    button->Click();
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "third"}))
        << "removed ones are skipped, added ones wait";
    heard.clear();
    button->Click();
    // The first listener ran only once before it was gone, so there is a single added one, and it
    // comes after the third in order of registration.
    EXPECT_EQ(heard, (std::vector<std::string>{"third", "added"}));
    // Removing an id that is no longer registered reports false and changes nothing.
    EXPECT_FALSE(button->RemoveClickListener(first));
    button->RemoveAllClickListeners();
    EXPECT_EQ(button->ClickListenerCount(), 0u);
}

}  // namespace
}  // namespace engine

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Button.h"
#include "engine/input/InputDispatcher.h"
#include "engine/input/InputQueue.h"
#include "engine/render/Canvas.h"
#include "engine/widgets/ScrollView.h"

namespace engine {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A 400 × 600 viewport with its lower-left corner at canvas (100, 100) over a 400 × 2000 column whose
// top-left corner starts at the viewport's: 1400 units of it are hidden, the top shows.
class ScrollViewTest : public ::testing::Test {
protected:
    ScrollViewTest() {
        Node& canvas = Canvas::CreateScreenCanvas(scene.Root(), "canvas").GetNode();
        Node& viewport = canvas.CreateChild("viewport");
        RectTransform& v = viewport.Transform();
        v.anchorMin = v.anchorMax = {0, 0};
        v.pivot = {0, 0};
        v.sizeDelta = {400, 600};
        v.SetAnchoredPosition({100, 100});
        content = &viewport.CreateChild("content");
        RectTransform& c = content->Transform();
        c.anchorMin = c.anchorMax = {0, 1};
        c.pivot = {0, 1};
        c.sizeDelta = {400, 2000};
        c.SetAnchoredPosition({0, 0});
        scroll = &viewport.AddComponent<ScrollView>();
        scroll->content = content;
    }
    ~ScrollViewTest() override { Time::Reset(); }

    float ContentY() const { return content->Transform().localPosition.y; }

    void Frame() {
        Time::BeginFrame(kFrame);
        const std::vector<InputEvent> events = queue.Drain();
        dispatcher.Dispatch(scene.Root(), events);
        scene.Update();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // A finger moving from `from` to `to` in equal steps, one per frame, and lifted there.
    void Swipe(Vec2 from, Vec2 to, int frames, bool lift = true) {
        queue.PushPointerDown(from);
        Frame();
        for (int i = 1; i <= frames; ++i) {
            queue.PushPointerDrag(from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames)));
            Frame();
        }
        if (lift) queue.PushPointerUp(to);
    }

    Scene scene;
    InputQueue queue;
    InputDispatcher dispatcher;
    Node* content = nullptr;
    ScrollView* scroll = nullptr;
};

TEST_F(ScrollViewTest, NormalisedPositionPlacesTheContent) {
    EXPECT_FLOAT_EQ(ContentY(), 600) << "the content's top at the viewport's top";
    const struct {
        float set;
        float reads;
    } cases[] = {{1, 1}, {0, 0}, {0.25f, 0.25f}, {1.5f, 1}, {-1, 0}};
    for (const auto& c : cases) {
        scroll->SetVerticalNormalizedPosition(c.set);
        EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), c.reads) << c.set;
        EXPECT_FLOAT_EQ(ContentY(), 600 + (1 - c.reads) * 1400) << c.set;
    }
    // The horizontal axis does not scroll: its position stays where it is.
    scroll->SetNormalizedPosition({1, 0.5f});
    EXPECT_FLOAT_EQ(content->Transform().localPosition.x, 0);

    // Content shorter than the viewport rests at the top and does not move.
    content->Transform().sizeDelta = {400, 300};
    scroll->SetVerticalNormalizedPosition(1);
    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_FLOAT_EQ(ContentY(), 1300) << "left where it was: nothing to scroll";
    content->Transform().localPosition.y = 700;
    Frames(60);
    EXPECT_FLOAT_EQ(ContentY(), 600) << "pulled back to rest at the top";

    // Sideways: a 1000-wide row shows its middle at x 0.5.
    content->Transform().sizeDelta = {1000, 600};
    scroll->horizontal = true;
    scroll->vertical = false;
    scroll->SetHorizontalNormalizedPosition(0.5f);
    EXPECT_FLOAT_EQ(content->Transform().localPosition.x, -300);
    EXPECT_FLOAT_EQ(scroll->HorizontalNormalizedPosition(), 0.5f);
}

TEST_F(ScrollViewTest, DragFollowsTheFingerAndStretchesPastAnEnd) {
    std::vector<Vec2> heard;
    scroll->AddValueChangedListener([&](Vec2 p) { heard.push_back(p); });
    Swipe({300, 400}, {300, 500}, 4, false);
    EXPECT_FLOAT_EQ(ContentY(), 700) << "inside the range the content moves with the finger";
    ASSERT_FALSE(heard.empty());
    EXPECT_FLOAT_EQ(heard.back().y, 1 - 100.0f / 1400);

    // Now 200 units past the top: the content shows less of the pull than the finger made.
    queue.PushPointerDrag({300, 200});
    Frame();
    EXPECT_LT(ContentY(), 600) << "past the end";
    EXPECT_GT(ContentY(), 400) << "but by less than the finger moved";
    EXPECT_NEAR(ContentY(), 600 - 600 * (1 - 1 / (200 * 0.55f / 600 + 1)), 0.01f);

    queue.PushPointerUp({300, 200});
    Frames(60);
    EXPECT_FLOAT_EQ(ContentY(), 600) << "let go, it springs back to the end within a second";
    EXPECT_EQ(scroll->Velocity(), Vec2{});
    EXPECT_FLOAT_EQ(heard.back().y, 1);
}

TEST_F(ScrollViewTest, AFlickCoastsSlowerAndSlowerUntilItStops) {
    Swipe({300, 200}, {300, 500}, 10);  // 30 units a frame upwards, then lifted
    Frame();
    const float released = ContentY();
    ASSERT_GT(scroll->Velocity().y, 0) << "the finger's speed is handed to the content";
    float previousStep = 1e9f;
    for (int i = 0; i < 30; ++i) {
        const float before = ContentY();
        Frame();
        const float step = ContentY() - before;
        EXPECT_GT(step, 0) << "frame " << i;
        EXPECT_LT(step, previousStep) << "frame " << i;
        previousStep = step;
    }
    Frames(600);
    EXPECT_EQ(scroll->Velocity(), Vec2{}) << "it comes to rest";
    EXPECT_GT(ContentY(), released + 100) << "after coasting a good way";
    EXPECT_LE(ContentY(), 2000) << "and not past the bottom end";

    // Without inertia the content stops where the finger leaves it.
    scroll->inertia = false;
    scroll->SetVerticalNormalizedPosition(1);
    Swipe({300, 200}, {300, 500}, 10);
    Frames(30);
    EXPECT_FLOAT_EQ(ContentY(), 900);
}

TEST_F(ScrollViewTest, AFlickPastTheEndSpringsBackToIt) {
    scroll->SetVerticalNormalizedPosition(0.05f);  // 70 units above the bottom end
    Swipe({300, 150}, {300, 600}, 5);              // 90 units a frame towards the end
    float furthest = 0;
    for (int i = 0; i < 120; ++i) {
        Frame();
        furthest = std::max(furthest, ContentY());
    }
    EXPECT_GT(furthest, 2000) << "the flick carries the content past the end";
    EXPECT_FLOAT_EQ(ContentY(), 2000) << "and it settles exactly on it";
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 0);
}

TEST_F(ScrollViewTest, TheWheelScrollsByNotchesAndStopsAtTheEnds) {
    // A button over the whole content: wherever the wheel turns, the button is under the pointer.
    Node& item = content->CreateChild("item");
    item.Transform().anchorMin = {0, 0};
    item.Transform().anchorMax = {1, 1};
    item.Transform().sizeDelta = {0, 0};
    item.AddComponent<Button>();
    const Vec2 overItem{300, 400};
    const struct {
        float notches;
        float expectedY;
    } cases[] = {
        {-1, 680},                         // towards the player: further down the page
        {-2.5f, 880}, {3, 640}, {5, 600},  // stops at the top, no stretch
        {-100, 2000},                      // and at the bottom
    };
    for (const auto& c : cases) {
        queue.PushWheel(overItem, {0, c.notches});
        Frame();
        EXPECT_FLOAT_EQ(ContentY(), c.expectedY)
            << c.notches << ": the button under the pointer passes it on";
    }
    queue.PushWheel({50, 50}, {0, 1});  // outside the viewport
    Frame();
    EXPECT_FLOAT_EQ(ContentY(), 2000);
}

TEST_F(ScrollViewTest, ADragStartingOnAButtonScrollsInsteadOfClicking) {
    // The first entry of the list: 100 high at the top of the content.
    Node& item = content->CreateChild("item");
    item.Transform().anchorMin = item.Transform().anchorMax = {0.5f, 1};
    item.Transform().sizeDelta = {400, 100};
    item.Transform().SetAnchoredPosition({0, -50});
    int clicks = 0;
    item.AddComponent<Button>().AddClickListener([&] { ++clicks; });
    const Vec2 at = item.Transform().WorldPosition();

    Swipe(at, at + Vec2{0, InputDispatcher::DRAG_THRESHOLD / 2}, 2);
    Frame();
    EXPECT_EQ(clicks, 1) << "a finger that barely moved taps";
    EXPECT_FLOAT_EQ(ContentY(), 600);

    Swipe(at, at + Vec2{0, 100}, 5);
    Frame();
    EXPECT_EQ(clicks, 1) << "a drag never clicks";
    EXPECT_NEAR(ContentY(), 700, 30) << "the list took the drag over, all of its length";
    EXPECT_GT(ContentY(), 690);
}

}  // namespace
}  // namespace engine

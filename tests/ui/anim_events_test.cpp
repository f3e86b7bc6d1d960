/*
 * Checks the components that turn the start, the end and the events of a node's animation into
 * calls. AnimatorMethods ties a name to a member function of a component type; an
 * AnimatorEventHolder on the animated node holds such names and calls the methods on the
 * components of its callback node. AnimEventHandler runs a list of callbacks instead, and
 * HideOnAnimatorEnd deactivates its own node.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/ui/animation/AnimationFixture.h"
#include "ui/AnimEvents.h"

namespace rebound {
namespace {

using engine::Node;

// A screen that wants to hear its tips' animations.
class TipScreen : public engine::Component {
public:
    std::vector<std::string> heard;
    // The sender is the animated node and not the screen that hears it, hence "shown good" for the
    // tip named good.
    void OnTipShown(Node& sender) { heard.push_back("shown " + sender.Name()); }
    void OnTipGone(Node& sender) { heard.push_back("gone " + sender.Name()); }
};
class SpecialTipScreen : public TipScreen {};

class AnimEventsTest : public testing::AnimationFixture {
protected:
    void TearDown() override {
        // Registered names would otherwise stay in place for the next test.
        AnimatorMethods::Reset();
        AnimationFixture::TearDown();
    }
    void Play(Node& node) {
        // Three animation frames at 24 per second are 0.125 s, one step of the fixture, so two
        // steps cover both the start and the end.
        UIAnimationManager::Instance().StartAnimationText(R"({"end_time": 3, "scale_frames": [0, 1]})", node);
        Frames(2);
    }
};

TEST_F(AnimEventsTest, TheHolderCallsNamedMethodsOfTheCallbackNode) {
    AnimatorMethods::Register<TipScreen>("OnTipShown", &TipScreen::OnTipShown);
    AnimatorMethods::Register<TipScreen>("OnTipGone", &TipScreen::OnTipGone);
    Node& screen = AddBox(*canvas, "screen");
    // Two components on one node: each event has to reach both.
    auto& plain = screen.AddComponent<TipScreen>();
    auto& special = screen.AddComponent<SpecialTipScreen>();
    Node& tip = AddBox(screen, "good");
    auto& holder = tip.AddComponent<AnimatorEventHolder>();
    holder.SetCallback(&screen);
    holder.m_OnAnimatorStart = "OnTipShown";
    holder.m_OnAnimatorEnd = "OnTipGone";

    Play(tip);
    const std::vector<std::string> both = {"shown good", "gone good"};
    EXPECT_EQ(plain.heard, both);
    EXPECT_EQ(special.heard, both) << "a subclass has the method too";

    plain.heard.clear();
    holder.m_OnAnimatorStart.clear();
    holder.m_OnAnimatorEvent = "OnTipShown";
    // This direct call accounts for "shown good" below; the play that follows adds only "gone
    // good", as its start name is empty.
    holder.OnAnimatorEvent();
    Play(tip);
    EXPECT_EQ(plain.heard, (std::vector<std::string>{"shown good", "gone good"}))
        << "an empty name sends nothing";
}

TEST_F(AnimEventsTest, ACallbackNodeThatWentHearsNothing) {
    AnimatorMethods::Register<TipScreen>("OnTipGone", &TipScreen::OnTipGone);
    Node& screen = AddBox(*canvas, "screen");
    screen.AddComponent<TipScreen>();
    // Placed under the canvas and not under the screen, so that it outlives the screen.
    Node& tip = AddBox(*canvas, "tip");
    auto& holder = tip.AddComponent<AnimatorEventHolder>();
    holder.SetCallback(&screen);
    holder.m_OnAnimatorEnd = "OnTipGone";
    screen.Destroy();
    Frame();
    EXPECT_EQ(holder.Callback(), nullptr);
    Play(tip);  // ASan would catch a call into the freed screen
}

TEST_F(AnimEventsTest, PopUpCallbacksAndHidingRunWhenTheAnimationEnds) {
    Node& tip = AddBox(*canvas, "tip");
    auto& handler = tip.AddComponent<AnimEventHandler>();
    tip.AddComponent<HideOnAnimatorEnd>();
    int calls = 0;
    // The callback grows the very list it is called from, which may move the elements while the
    // handler goes through them.
    handler.OnPopUpEnableHandle.push_back([&] {
        ++calls;
        handler.OnPopUpEnableHandle.push_back([&] { calls += 10; });
    });
    Play(tip);
    EXPECT_EQ(calls, 1) << "a callback added during the event waits for the next";
    EXPECT_FALSE(tip.ActiveSelf());
    handler.OnPopUpEnable();
    // From 1 to 12: the first callback adds 1, the one it added last time adds 10, and the one it
    // adds now waits again.
    EXPECT_EQ(calls, 12);
}

}  // namespace
}  // namespace rebound

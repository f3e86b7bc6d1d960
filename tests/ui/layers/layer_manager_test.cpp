/*
 * Pins down the LayerManager's rules for stacking, hook order, queued pushes, clicks, draw order
 * and dialog reuse. Tests start from a first push of screen A, put more screens or dialogs on top
 * and then compare the stack and the journal. Passing false to a push or pop finishes it within
 * the call, while an animated one needs Settle before its final state can be read. TakeJournal is
 * often called just to throw away the hooks of the preparation.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/render/Canvas.h"
#include "tests/ui/layers/LayerFixture.h"

namespace rebound {
namespace {

using ::testing::ElementsAre;
using Strings = std::vector<std::string>;
using testing::RecordingDialog;

class LayerManagerTest : public testing::LayerFixture {
protected:
    // Tap the middle of the screen, where the dialogs' close buttons sit.
    void TapCentre() {
        // Down and up are both queued here and take effect in the next frame, so callers run Frame
        // before they look at the result.
        loop.Input().PushPointerDown({540, 960});
        loop.Input().PushPointerUp({540, 960});
    }
};

TEST_F(LayerManagerTest, TheFirstPushNeverAnimatesAndAPushOfTheCurrentLayerOnlyDeliversItsMessage) {
    EXPECT_EQ(manager.PushLayer("A"), &Screen("A"));
    EXPECT_FALSE(manager.IsTransitionRunning());
    // Both hooks have run by the time the push returns, although animation was not turned off:
    // there is no layer below to change from.
    EXPECT_THAT(TakeJournal(), ElementsAre("A:OnShow", "A:OnEnterAnimationEnd"));

    EXPECT_EQ(manager.PushLayer("A", true, Message{2, 5, 6, "x"}), &Screen("A"));
    EXPECT_FALSE(manager.IsTransitionRunning());
    // No second OnShow: the layer is already on top, so nothing about its visibility changes.
    EXPECT_THAT(TakeJournal(), ElementsAre("A:HandleMessage"));
    ASSERT_EQ(Screen("A").messages.size(), 1u);
    EXPECT_EQ(Screen("A").messages[0].what, 2);
    EXPECT_EQ(Screen("A").messages[0].extra, "x");
}

TEST_F(LayerManagerTest, AScreenPushedWithAMessageSeesOnShowFirst) {
    manager.PushLayer("A");
    TakeJournal();
    manager.PushLayer("B", false, Message{1, 0, 0, {}});
    // The new screen is shown before the old one is hidden, and the message comes last, when the
    // screen has fully entered.
    EXPECT_THAT(TakeJournal(),
                ElementsAre("B:OnShow", "A:OnHide", "B:OnEnterAnimationEnd", "B:HandleMessage"));
}

TEST_F(LayerManagerTest, PushingALayerLowerInTheStackMovesItToTheTop) {
    for (const char* name : {"A", "B", "C"}) manager.PushLayer(name, false);
    // B is taken out of the middle and put on top, so the stack keeps three entries instead of
    // holding B twice.
    manager.PushLayer("B", false);
    EXPECT_EQ(StackNames(), (Strings{"A", "C", "B"}));
    EXPECT_TRUE(manager.IsCurrentLayer("B"));
    // Opaque B hides everything below it once it is in.
    EXPECT_FALSE(Screen("A").IsVisible());
    EXPECT_FALSE(Screen("C").IsVisible());
    EXPECT_TRUE(Screen("B").IsVisible());
}

TEST_F(LayerManagerTest, PushesDuringAnExitAnimationAreQueuedOncePerNameAndRunAfterIt) {
    manager.PushLayer("A", false);
    ShowDialog("D");
    Settle();
    // D stays on the stack until its exit animation ends, so back() is D whether it is read before
    // or after the pop.
    ASSERT_EQ(manager.PopLayer(), manager.LayerStack().back());
    ASSERT_TRUE(manager.IsTransitionRunning());
    // Null tells the caller that the push has been put off. The second request for the same name
    // finds C already waiting and adds nothing.
    EXPECT_EQ(manager.PushLayer("C", false), nullptr);
    EXPECT_EQ(manager.PushLayer("C", false), nullptr);
    EXPECT_EQ(manager.DeferredPushCount(), 1u);
    // Pops are never queued.
    EXPECT_EQ(manager.PopLayer(), nullptr);
    EXPECT_EQ(StackNames(), (Strings{"A", "D"}));
    TakeJournal();

    Settle();
    EXPECT_EQ(StackNames(), (Strings{"A", "C"}));
    // A was uncovered when the pop began, before the journal was emptied, which is why its show
    // hook is missing here. The queued C starts after D is hidden, and as an opaque screen it then
    // hides A.
    EXPECT_THAT(TakeJournal(), ElementsAre("D:OnHide", "C:OnShow", "A:OnHide", "C:OnEnterAnimationEnd"));
    EXPECT_EQ(manager.DeferredPushCount(), 0u);
}

TEST_F(LayerManagerTest, PoppingADialogUncoversTheScreenAndPoppingAScreenShowsTheOneBelow) {
    manager.PushLayer("A", false);
    ShowDialog("D");
    Settle();
    TakeJournal();
    manager.PopLayer(false);
    // A was still visible under the dialog, so it gets the translucent hook instead of OnShow. It
    // is uncovered before D starts to leave.
    EXPECT_THAT(TakeJournal(), ElementsAre("A:OnTranslucentShow", "D:OnExitAnimationStart", "D:OnHide"));

    manager.PushLayer("B", false);
    TakeJournal();
    manager.PopLayer(false);
    // B had hidden A completely, so this time A gets the full OnShow.
    EXPECT_THAT(TakeJournal(), ElementsAre("A:OnShow", "B:OnExitAnimationStart", "B:OnHide"));
    EXPECT_TRUE(Screen("A").IsVisible());
    EXPECT_FALSE(Screen("B").IsVisible());
    // A screen stays added when popped; a dialog moves to the closed ones.
    EXPECT_EQ(manager.m_Layers.size(), 3u);
    ASSERT_EQ(manager.HiddenDialogs().size(), 1u);
    EXPECT_EQ(manager.HiddenDialogs()[0]->Name(), "D");
}

TEST_F(LayerManagerTest, ADialogLeavesTheScreenActiveAndAnOpaquePushOverTwoDialogsHidesAllThree) {
    manager.PushLayer("A", false);
    ShowDialog("D1");
    Settle();
    EXPECT_TRUE(Screen("A").IsVisible());
    ShowDialog("D2");
    Settle();
    // Shows that D2 has finished entering, so the hooks taken below belong to the push of B.
    EXPECT_EQ(journal.back(), "D2:OnEnterAnimationEnd");
    TakeJournal();

    manager.PushLayer("B");
    Settle();
    // The covered layers are hidden from the bottom of the stack upwards, and all of them before B
    // reports the end of its animation.
    EXPECT_THAT(TakeJournal(),
                ElementsAre("B:OnShow", "A:OnHide", "D1:OnHide", "D2:OnHide", "B:OnEnterAnimationEnd"));
    for (const LayerMain* layer : manager.LayerStack()) {
        EXPECT_EQ(layer->IsVisible(), layer->Name() == "B") << layer->Name();
    }
}

TEST_F(LayerManagerTest, OnlyTheCurrentLayerAndTheOneRightBelowATranslucentTopMayClick) {
    manager.PushLayer("A", false);
    manager.PushLayer("B", false);
    RecordingDialog* dialog = ShowDialog("D");
    // During the enter animation nobody may click.
    EXPECT_FALSE(manager.CanClick(dialog));
    EXPECT_FALSE(manager.CanClick(&Screen("B")));
    Settle();
    EXPECT_TRUE(manager.CanClick(dialog));
    EXPECT_TRUE(manager.CanClick(&Screen("B")));
    // A is two layers below the dialog, with B between them, so the allowance for the layer right
    // below does not reach it. C is not on the stack at all.
    EXPECT_FALSE(manager.CanClick(&Screen("A")));
    EXPECT_FALSE(manager.CanClick(&Screen("C")));
}

TEST_F(LayerManagerTest, DrawOrderRisesByAHundredPerDialogAndAnOpaqueScreenReturnsToZero) {
    manager.PushLayer("A", false);
    EXPECT_EQ(Screen("A").sortingOrder, 0);
    RecordingDialog* first = ShowDialog("D1");
    // Asked for while D1 is still fading in, yet the dialog is returned at once. Only a running
    // exit makes a push wait, as the queue test above shows.
    RecordingDialog* second = ShowDialog("D2");
    Settle();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->sortingOrder, 100);
    EXPECT_EQ(manager.DeferredPushCount(), 0u);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->sortingOrder, 200);
    // The value must also reach the canvas on the dialog's node, not just the layer's own field.
    EXPECT_EQ(second->GetNode().GetComponent<engine::Canvas>()->sortingOrder, 200);
    manager.PushLayer("B");
    // While it fades in, B must draw above D2, so it gets 200 + 100 = 300. Once it has covered
    // everything it can go back to 0, which keeps the numbers from growing without end.
    EXPECT_EQ(Screen("B").sortingOrder, 300);
    Settle();
    EXPECT_EQ(Screen("B").sortingOrder, 0);
}

TEST_F(LayerManagerTest, ADialogShownAgainIsTheSameInstanceWithItsState) {
    manager.PushLayer("A", false);
    RecordingDialog* first = ShowDialog("D");
    Settle();
    // A mark that a newly built dialog would not carry, as its counter starts at 0.
    first->clicks = 7;
    manager.PopLayer();
    Settle();
    RecordingDialog* again = ShowDialog("D");
    EXPECT_EQ(again, first);
    EXPECT_EQ(again->clicks, 7);
    // Shown twice as one object: a new instance would report 1 here.
    EXPECT_EQ(again->shownCount, 2);
    EXPECT_EQ(canvas->ChildCount(), 4u);  // A, B, C and the one dialog
}

TEST_F(LayerManagerTest, AddingALayerWhoseNameIsAddedYieldsNoneAndDropsTheNewInstance) {
    manager.PushLayer("A", false);
    ASSERT_NE(ShowDialog("D"), nullptr);
    Settle();
    // The name is still on the stack, so the instance just built from the template is refused.
    EXPECT_EQ(ShowDialog("D"), nullptr);
    // Destroyed nodes stay in the tree until this flush; without it the refused dialog's node
    // could still be counted.
    scene.FlushDestroyed();
    EXPECT_EQ(canvas->ChildCount(), 4u);
    EXPECT_EQ(StackNames(), (Strings{"A", "D"}));
}

TEST_F(LayerManagerTest, AnUnknownNameIsAProgrammingErrorThatLeavesTheStackUsable) {
    manager.PushLayer("A", false);
    try {
        manager.PushLayer("Nowhere");
        FAIL() << "no error";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Can not find layer Nowhere");
    }
    // The failed push must not leave a transition marked as running, or later pushes and clicks
    // would be blocked.
    EXPECT_FALSE(manager.IsTransitionRunning());
    EXPECT_NE(manager.PushLayer("B", false), nullptr);
}

TEST_F(LayerManagerTest, ALayerDestroyedOnCloseLeavesTheManager) {
    manager.PushLayer("A", false);
    RecordingDialog* dialog = ShowDialog("D");
    // Set after the dialog is shown, which is early enough because it matters when the dialog
    // closes.
    dialog->m_DestroyOnClose = true;
    Settle();
    manager.PopLayer(false);
    scene.FlushDestroyed();
    EXPECT_EQ(manager.m_Layers.size(), 3u);
    // The dialog is not kept for reuse either, unlike one that closes without the flag.
    EXPECT_TRUE(manager.HiddenDialogs().empty());
    EXPECT_EQ(canvas->ChildCount(), 3u);
}

TEST_F(LayerManagerTest, TheBackKeyDismissesADialogUnlessBannedOrInTransition) {
    manager.PushLayer("A", false);
    RecordingDialog* banned = ShowDialog("Banned", true);
    // In transition: nothing.
    manager.HandleBackKey();
    Settle();
    EXPECT_EQ(StackNames(), (Strings{"A", "Banned"}));
    // The transition is over now, so it is the ban alone that keeps the dialog open.
    manager.HandleBackKey();
    Settle();
    EXPECT_EQ(StackNames(), (Strings{"A", "Banned"}));
    // Its own button still closes it.
    banned->listener = [](Dialog& d, engine::Node& go) {
        if (go.Name() == "close") d.Dismiss();
    };
    TapCentre();
    // Delivers the tap, which starts the exit; Settle then runs the exit to its end.
    Frame();
    Settle();
    EXPECT_EQ(StackNames(), (Strings{"A"}));

    ShowDialog("Open");
    Settle();
    manager.HandleBackKey();
    Settle();
    EXPECT_EQ(StackNames(), (Strings{"A"}));
}

TEST_F(LayerManagerTest, AClickDuringTheEnterAnimationReachesNeitherTheListenerNorTheDialogsLogic) {
    manager.PushLayer("A", false);
    RecordingDialog* dialog = ShowDialog("D");
    int heard = 0;
    dialog->listener = [&heard](Dialog&, engine::Node&) { ++heard; };
    TapCentre();
    Frame();
    // The recording subclass counts the click before the base class drops it, so 1 proves that the
    // tap did reach the dialog.
    EXPECT_EQ(dialog->clicks, 1);
    EXPECT_EQ(heard, 0);
    Settle();
    TapCentre();
    Frame();
    EXPECT_EQ(heard, 1);
}

TEST_F(LayerManagerTest, DismissOfADialogThatMayNotClickDoesNothing) {
    manager.PushLayer("A", false);
    RecordingDialog* lower = ShowDialog("D1");
    Settle();
    ShowDialog("D2");
    Settle();
    manager.PushLayer("B", false);
    // D1 lies under D2 and B and is hidden, so it may not click. Without that check this call
    // could pop B, the layer on top, instead.
    lower->Dismiss(false);
    EXPECT_EQ(StackNames(), (Strings{"A", "D1", "D2", "B"}));
    EXPECT_FALSE(manager.IsTransitionRunning());
}

TEST_F(LayerManagerTest, PauseAndResumeReachEveryAddedLayerInOrder) {
    manager.PushLayer("A", false);
    TakeJournal();
    manager.OnAppPause();
    EXPECT_TRUE(manager.IsAppPausing());
    manager.OnAppResume(0.0f);
    EXPECT_FALSE(manager.IsAppPausing());
    // B and C were never pushed and still get both hooks. The order is that in which the layers
    // were added, not their order on the stack.
    EXPECT_THAT(TakeJournal(), ElementsAre("A:OnAppPause", "B:OnAppPause", "C:OnAppPause", "A:OnAppResume",
                                           "B:OnAppResume", "C:OnAppResume"));
}

}  // namespace
}  // namespace rebound

/*
 * Checks the popup that shows obtained items one by one, in a bare scene with a game loop and no
 * application around it. SetItems queues an entry and ShowDialog starts the showing with a close
 * action and a delay; a tap, or the delay once, moves to the next entry, and leaving the last one
 * hides the popup and runs the action. Time passes solely through RunFrame, so delays are exact in
 * frames. The clock, the routines, the resources and the current scene are shared by the whole
 * process and are reset around each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "engine/app/GameLoop.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Canvas.h"
#include "engine/render/DrawList.h"
#include "engine/render/Text.h"
#include "engine/resources/ResourceStore.h"
#include "engine/routine/RoutineScheduler.h"
#include "screens/ObtainItemDialog.h"
#include "ui/ResourceManager.h"

namespace rebound {
namespace {

class ObtainItemDialogTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        engine::Time::Reset();
        // The scheduler is a single instance for the process. A delay left waiting by an earlier
        // test would otherwise run on in this one.
        engine::RoutineScheduler::Instance().Reset();
        // The asset root must be set before the popup is built and asks for its pictures. The
        // cache is emptied with it, so nothing loaded earlier is handed out.
        engine::ResourceStore::SetRoot(std::filesystem::path(REBOUND_SOURCE_DIR) / "assets");
        ResourceManager::ResetCache();
        engine::Scene::SetCurrent(&scene);
        // A screen below the popup, which must not see the popup's taps.
        engine::Canvas::CreateScreenCanvas(scene.Root(), "Screen", 0);
        popup = &ObtainItemDialog::Create(scene.Root());
    }
    void TearDown() override {
        engine::RoutineScheduler::Instance().Reset();
        engine::ResourceStore::Reset();
        ResourceManager::ResetCache();
        // The scene is a member and dies after TearDown, so the global pointer to it is cleared
        // first.
        engine::Scene::SetCurrent(nullptr);
    }

    void Tap() {
        const engine::Vec2 centre = engine::Canvas::REFERENCE_SIZE * 0.5f;
        // Down and up are queued for the same frame at the same point, so one frame sees a
        // complete tap.
        loop.Input().PushPointerDown(centre);
        loop.Input().PushPointerUp(centre);
        loop.RunFrame(kFrame);
    }
    void Advance(float seconds) {
        // Adding one half rounds to the nearest frame. 0.9 seconds are 54 frames even if the
        // division comes out a little under 54.
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) loop.RunFrame(kFrame);
    }
    std::string Count() const { return popup->m_CountText->text; }
    // The file that was really loaded, as opposed to the name asked for, which IconSprite returns.
    std::string Picture() const { return popup->m_Icon->sprite.File().filename().string(); }

    // The loop is built on the scene, so the scene has to be declared first.
    engine::Scene scene;
    engine::GameLoop loop{scene};
    ObtainItemDialog* popup = nullptr;
    int closes = 0;
};

TEST_F(ObtainItemDialogTest, EntriesShowOnePerTapAndTheCloseActionRunsOnceAfterTheLast) {
    EXPECT_FALSE(popup->IsShowing());
    popup->SetItems("gems", 200);
    popup->ShowDialog([this] { ++closes; }, 0.0f);
    ASSERT_TRUE(popup->IsShowing());
    EXPECT_EQ(popup->IconSprite(), "BrickGame/UIres/gems");
    EXPECT_EQ(Count(), "X200");
    EXPECT_EQ(Picture(), "gems.png");
    EXPECT_TRUE(popup->m_ClickEffect->ActiveSelf());

    // Two more entries while it shows: they wait their turn, and the second close action is dropped.
    popup->SetItems("item_row_bomb", 1);
    popup->ShowDialog([this] { closes += 100; }, 0.0f);
    popup->SetItems("item_laser", 2);
    // The entry on show has already left the queue, so the two added since are what is counted.
    EXPECT_EQ(popup->QueuedCount(), 2u);

    Tap();
    EXPECT_EQ(popup->IconSprite(), "BrickGame/UIres/item_row_bomb");
    EXPECT_EQ(Picture(), "item_row_bomb.png");
    EXPECT_EQ(Count(), "X1");
    Tap();
    EXPECT_EQ(Count(), "X2");
    EXPECT_EQ(closes, 0);
    Tap();
    EXPECT_FALSE(popup->IsShowing());
    EXPECT_FALSE(popup->m_ClickEffect->ActiveSelf());
    // The action given while the popup was showing would have added 100; exactly 1 means it was
    // dropped and the first ran once.
    EXPECT_EQ(closes, 1);

    // Hidden, it takes no taps and the old close action is gone.
    Tap();
    EXPECT_EQ(closes, 1);
}

TEST_F(ObtainItemDialogTest, CloseDelayShowsTheNextEntryOnceByItself) {
    popup->SetItems("gems", 50);
    popup->SetItems("item_laser", 1);
    popup->SetItems("item_add_balls", 3);
    popup->ShowDialog([this] { ++closes; }, 1.0f);
    Advance(0.9f);
    EXPECT_EQ(Count(), "X50");
    // 54 and 12 frames make 1.1 seconds, past the delay of 1.0, and the second entry has come up
    // without a tap.
    Advance(0.2f);
    EXPECT_EQ(Count(), "X1");
    Advance(3.0f);  // only once: the third entry waits for a tap
    EXPECT_EQ(Count(), "X1");
    Tap();
    Tap();
    EXPECT_FALSE(popup->IsShowing());
    EXPECT_EQ(closes, 1);
}

TEST_F(ObtainItemDialogTest, TappedEmptyBeforeTheDelayTheTimerDoesNotCloseALaterShowing) {
    popup->SetItems("gems", 50);
    popup->ShowDialog([this] { ++closes; }, 1.0f);
    // The only entry is tapped away at once, while most of the one-second delay is still to run.
    Tap();
    EXPECT_EQ(closes, 1);
    popup->SetItems("gems", 60);
    popup->ShowDialog([this] { closes += 10; }, 0.0f);
    // The old delay would have run out in this time. Had it survived, it would have closed the
    // second showing and raised closes to 11.
    Advance(2.0f);
    EXPECT_TRUE(popup->IsShowing());
    EXPECT_EQ(Count(), "X60");
    EXPECT_EQ(closes, 1);
}

TEST_F(ObtainItemDialogTest, AnEmptyQueueClosesAtOnceAndRunsTheCloseAction) {
    // No frame is run after this call, so the action has to run inside ShowDialog itself.
    popup->ShowDialog([this] { ++closes; }, 0.0f);
    EXPECT_FALSE(popup->IsShowing());
    EXPECT_EQ(closes, 1);
}

TEST_F(ObtainItemDialogTest, TheCloseActionMayShowThePopupAgain) {
    popup->SetItems("gems", 1);
    popup->ShowDialog(
        [this] {
            popup->SetItems("gems", 2);
            // This call comes from within the closing. The popup must already count as hidden by
            // then, or the new action would be dropped as one given during a showing, and closes
            // would stay 0.
            popup->ShowDialog([this] { ++closes; }, 0.0f);
        },
        0.0f);
    Tap();
    ASSERT_TRUE(popup->IsShowing());
    EXPECT_EQ(Count(), "X2");
    Tap();
    EXPECT_EQ(closes, 1);
}

TEST_F(ObtainItemDialogTest, ItsLookIsDrawnAboveEveryScreen) {
    popup->SetItems("no_such_picture", 200);
    // A null close action is allowed. The delay of 0 leaves the entry up until it is tapped.
    popup->ShowDialog(nullptr, 0.0f);
    const engine::DrawList list = engine::BuildDrawList(scene.Root());
    ASSERT_FALSE(list.empty());
    // Commands are drawn in list order, so the last one lies on top of the rest; here it is the
    // popup's count.
    EXPECT_EQ(list.back().kind, engine::DrawKind::Text);
    EXPECT_EQ(list.back().text, "X200");
    EXPECT_EQ(Picture(), "default.png");  // a missing picture shows the default one
    const auto icon =
        std::find_if(list.begin(), list.end(), [](const engine::DrawCommand& c) { return bool(c.sprite); });
    ASSERT_NE(icon, list.end());
    EXPECT_EQ(icon->sprite, popup->m_Icon->sprite);
}

}  // namespace
}  // namespace rebound

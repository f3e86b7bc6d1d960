/*
 * Checks what a tap on the preview's video button does, once with adverts that load and once with
 * adverts that fail. SetUp installs the fake backend, opens level 1 as far as its preview and
 * listens for the start event. The listener copies the extra-ball count at the moment of that
 * event, so the test can tell whether the balls came before the start. Both cases end on the
 * board, the failed one by way of a message box.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/GameMain.h"
#include "board/BrickGame.h"
#include "engine/core/Node.h"
#include "engine/render/Text.h"
#include "screens/GameScreen.h"
#include "screens/PreviewDialog.h"
#include "services/AdsManager.h"
#include "services/AdvertBackend.h"
#include "tests/support/TestApp.h"
#include "ui/EventDispatcher.h"
#include "ui/GameEvent.h"
#include "ui/SceneUtil.h"
#include "ui/layers/LayerDef.h"

namespace rebound {
namespace {

// An advertising service whose adverts load at once when it has any and are watched to the end.
class InstantAdverts : public AdvertBackend {
public:
    explicit InstantAdverts(bool fills) : mFills(fills) {}
    void Initialize(const std::string&) override {}
    std::unique_ptr<RewardAdvert> CreateAdvert(const std::string&) override {
        return std::make_unique<Advert>(mFills);
    }

private:
    class Advert : public RewardAdvert {
    public:
        explicit Advert(bool fills) : mFills(fills) {}
        // The answer comes inside the call itself, so the handlers have to be on events
        // beforehand; one that is not set is skipped.
        void Load(const std::string&) override {
            if (mFills && events.onLoaded) events.onLoaded();
            if (!mFills && events.onFailedToLoad) events.onFailedToLoad("no fill");
        }
        bool IsLoaded() const override { return mFills; }
        // Plays the whole viewing within one call: opened, rewarded, closed. Unlike Load it tests
        // none of the handlers, so all three must be set first.
        void Show() override {
            events.onOpening();
            events.onRewarded();
            events.onClosed();
        }

    private:
        bool mFills;
    };
    bool mFills;
};

// Level 1 opened from the level select, its preview up, with adverts that do or do not fill.
class Preview : public ::testing::TestWithParam<bool> {
protected:
    // The backend goes in before the application is built. The listener is added last, with the
    // count cleared, so a start announced on the way here is not counted.
    void SetUp() override {
        AdsManager::SetBackend(std::make_shared<InstantAdverts>(GetParam()));
        app = std::make_unique<testing::TestApp>();
        app->PastTheGuide();
        app->TakeDailyBonus();
        AdsManager::instance()->Init();
        ASSERT_TRUE(app->Click("lv_1"));
        Step();
        ASSERT_TRUE(app->Root().IsCurrentLayer("PreviewDialog"));
        game = &FindGame()->Game();
        sStart = {};
        EventDispatcher::AddEventListener(GameEvent::OnReallyStart,
                                          EventDispatcher::Func::Of<&Preview::OnStart>(this));
    }
    // The listener points at this fixture, so it is removed while the fixture and the game it
    // reads still exist.
    void TearDown() override {
        EventDispatcher::RemoveEventListener(GameEvent::OnReallyStart,
                                             EventDispatcher::Func::Of<&Preview::OnStart>(this));
        app.reset();
        AdsManager::ResetForTests();
    }
    GameScreen* FindGame() const {
        for (LayerMain* layer : app->Root().LayerStack())
            if (auto* screen = dynamic_cast<GameScreen*>(layer)) return screen;
        return nullptr;
    }
    void Step() {
        app->Frames(30);
        app->Settle();
    }

    void OnStart() {
        ++sStart.count;
        sStart.extra = game->m_BallCountExtra;
    }

    struct Start {
        int count = 0;
        // Stays at -1 until a start is seen, so a missing start is not mistaken for one with no
        // extra balls.
        int extra = -1;
    };
    std::unique_ptr<testing::TestApp> app;
    BrickGame* game = nullptr;
    Start sStart;
};

TEST_P(Preview, TheVideoAddsFiveBallsBeforeTheLevelStartsOrSaysItFailedAndStartsPlain) {
    const bool fills = GetParam();
    const int extra = game->m_BallCountExtra;
    ASSERT_TRUE(app->Click("videoBtn"));
    Step();
    if (fills) {
        EXPECT_EQ(sStart.count, 1);
        EXPECT_EQ(sStart.extra, extra + PreviewDialog::VIDEO_BALLS) << "the balls come before the start";
        // Level 1 opens with its guide to the items over the board.
        ASSERT_TRUE(app->Root().IsCurrentLayer("ItemGuideDialog"));
        ASSERT_TRUE(app->Click("sure"));
        Step();
        EXPECT_TRUE(app->Root().IsCurrentLayer(LayerDef::BRICK_GAME));
        return;
    }
    ASSERT_TRUE(app->Root().IsCurrentLayer("ConfirmDialog"));
    const auto* content =
        SceneUtil::FindChildComponent<engine::Text>(&app->Root().GetCurrentLayer()->GetNode(), "content");
    EXPECT_EQ(content->text, PreviewDialog::NO_VIDEO);
    // The message leaves just one way on: cancel is hidden, and the level waits for "sure".
    EXPECT_FALSE(SceneUtil::FindChild(&app->Root().GetCurrentLayer()->GetNode(), "cancel")->ActiveSelf());
    EXPECT_EQ(sStart.count, 0);
    ASSERT_TRUE(app->Click("sure"));
    Step();
    EXPECT_EQ(sStart.count, 1);
    EXPECT_EQ(sStart.extra, extra);
    EXPECT_TRUE(app->Root().IsCurrentLayer(LayerDef::BRICK_GAME));
}

// Bool() yields false and then true, so the unfilled case comes first.
INSTANTIATE_TEST_SUITE_P(Adverts, Preview, ::testing::Bool(), [](const ::testing::TestParamInfo<bool>& info) {
    return info.param ? std::string("Filled") : std::string("Unfilled");
});

}  // namespace
}  // namespace rebound

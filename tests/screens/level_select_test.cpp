#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/GameMain.h"
#include "board/BrickGame.h"
#include "board/ExtraBalls.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/native/NativeBridge.h"
#include "engine/render/Text.h"
#include "screens/ActiveItem.h"
#include "screens/ConfirmDialog.h"
#include "screens/GameScreen.h"
#include "screens/LevelPanel.h"
#include "screens/levelselect/ExtraBallOffer.h"
#include "services/GameData.h"
#include "tests/services/StatisticsCapture.h"
#include "tests/support/TestApp.h"
#include "ui/SceneUtil.h"
#include "ui/layers/LayerDef.h"

namespace rebound {
namespace {

constexpr std::int64_t kNoon = 1798200000;  // 2026-12-25 12:00:00 UTC

// The level select of a player past the first-level guide who has had today's bonus, on a wall clock the
// test moves.
class LevelSelect : public ::testing::Test {
protected:
    void SetUp() override {
        engine::WallClock::SetSource([this] { return now; });
        app.PastTheGuide();
        app.TakeDailyBonus();
        testing::StatisticsCapture::Install(stats);
        panel = dynamic_cast<LevelPanel*>(root.GetCurrentLayer());
        ASSERT_NE(panel, nullptr);
    }
    void TearDown() override {
        engine::NativeBridge::Reset();
        engine::WallClock::SetSource({});
    }
    void Step() {
        app.Frames(30);
        app.Settle();
    }
    void PressAddBall() {
        ASSERT_TRUE(app.Click("addBall"));
        Step();
    }
    std::string Shown(const std::string& node) const {
        const auto* text =
            SceneUtil::FindChildComponent<engine::Text>(SceneUtil::FindChild(&root.Canvas(), node), "value");
        return text ? text->text : "(none)";
    }
    // The message as given: the box's label shows it broken to its width.
    std::string BoxText() const {
        if (auto* box = dynamic_cast<ConfirmDialog*>(root.GetCurrentLayer())) return box->m_Content;
        return SceneUtil::FindChildComponent<engine::Text>(&root.GetCurrentLayer()->GetNode(), "content")
            ->text;
    }
    bool Reported(const std::string& op) const {
        return std::any_of(stats.begin(), stats.end(), [&op](const std::string& line) {
            return line.find("op=" + op + " ") != std::string::npos;
        });
    }
    ExtraBalls& Balls() const {
        for (LayerMain* layer : root.m_Layers)
            if (auto* game = dynamic_cast<GameScreen*>(layer)) return game->Game().mExtraBalls;
        throw std::logic_error("no game screen");
    }

    std::int64_t now = kNoon;
    testing::TestApp app;
    GameMain& root = app.Root();
    LevelPanel* panel = nullptr;
    std::vector<std::string> stats;
};

TEST_F(LevelSelect, ExtraBallsAskOnceThenBuyAtOnceAndNeverChargeBelowThePrice) {
    struct Case {
        int gems;
        const char* why;
    };
    // The shortage comes first: it must not use up the one confirmation.
    for (const Case& c : {Case{14, "one gem short"}, Case{15, "exactly the price"}}) {
        SCOPED_TRACE(c.why);
        GameData::GetInstance().SetGems(c.gems);
        PressAddBall();
        ASSERT_TRUE(root.IsCurrentLayer("ConfirmDialog"));
        if (c.gems < ExtraBallOffer::PRICE) {
            EXPECT_EQ(BoxText(), ActiveItem::NOT_ENOUGH_GEMS);
            EXPECT_TRUE(Reported("bricks_gems_lack"));
            // Its sure opens the gem shop, which the player closes without buying.
            ASSERT_TRUE(app.Click("sure"));
            Step();
            EXPECT_TRUE(root.IsCurrentLayer("ShopDialog"));
            ASSERT_TRUE(app.Click("close"));
            Step();
            EXPECT_EQ(GameData::GetInstance().GetGems(), 14);
            EXPECT_TRUE(Balls().GetExtraAddBallRecord(ExtraAddBallRecordType::LevelPanel).empty());
            EXPECT_EQ(Shown("addBallBg"), "0");
            continue;
        }
        EXPECT_EQ(BoxText(), ExtraBallOffer::CONFIRM);
        ASSERT_TRUE(app.Click("sure"));
        Step();
        EXPECT_EQ(GameData::GetInstance().GetGems(), 0);
        EXPECT_EQ(Shown("addJewelBg"), "0");
        EXPECT_TRUE(Reported("bricks_gems_expend"));
        const auto& grants = Balls().GetExtraAddBallRecord(ExtraAddBallRecordType::LevelPanel);
        ASSERT_EQ(grants.size(), 1u);
        EXPECT_EQ(grants[0].addBallCount, 5);
        EXPECT_EQ(grants[0].expireTime, kNoon + 3600);
    }
    // Asked once in the screen's life: the next purchase goes through at once and lengthens the hour.
    GameData::GetInstance().SetGems(20);
    PressAddBall();
    EXPECT_TRUE(root.IsCurrentLayer(LayerDef::LEVEL_PANEL));
    EXPECT_EQ(GameData::GetInstance().GetGems(), 5);
    const auto& grants = Balls().GetExtraAddBallRecord(ExtraAddBallRecordType::LevelPanel);
    ASSERT_EQ(grants.size(), 1u);
    EXPECT_EQ(grants[0].expireTime, kNoon + 7200);
}

TEST_F(LevelSelect, ACancelledFirstAskBuysNothingAndTheNextPressBuys) {
    GameData::GetInstance().SetGems(15);
    ASSERT_TRUE(app.Click("addBallBg"));
    Step();
    ASSERT_TRUE(app.Click("cancel"));
    Step();
    EXPECT_EQ(GameData::GetInstance().GetGems(), 15);
    PressAddBall();
    EXPECT_EQ(GameData::GetInstance().GetGems(), 0);
}

TEST_F(LevelSelect, TheTimerCountsDownTheBoughtHourThenShowsZero) {
    GameData::GetInstance().SetGems(15);
    PressAddBall();
    ASSERT_TRUE(app.Click("sure"));
    Step();
    struct Case {
        std::int64_t at;
        const char* shown;
    };
    for (const Case& c : {Case{kNoon + 1, "00:59:59"}, Case{kNoon + 3599, "00:00:01"},
                          Case{kNoon + 3600, "0"}, Case{kNoon + 90000, "0"}}) {
        now = c.at;
        app.Frames(1);
        EXPECT_EQ(Shown("addBallBg"), c.shown) << c.at - kNoon;
    }
}

TEST(ExtraBallTime, ReadsAsTwoDigitHoursMinutesAndSeconds) {
    struct Case {
        std::int64_t seconds;
        const char* text;
    };
    std::string out;
    for (const Case& c :
         {Case{3600, "01:00:00"}, Case{59, "00:00:59"}, Case{7261, "02:01:01"}, Case{360000, "100:00:00"}}) {
        ExtraBallOffer::FormatRemaining(c.seconds, out);
        EXPECT_EQ(out, c.text) << c.seconds;
    }
}

}  // namespace
}  // namespace rebound

/*
 * Drives the real application through clicks and frames, then checks the level select by the gem
 * balance, the granted balls, the label texts and the entry nodes. One fixture starts past the
 * first-level guide with the wall clock bound to its member now, so a test moves time by assigning
 * it; the other stores a pass record first and then brings up the screen. A click takes effect
 * over the following frames, so the helpers step the app before anything is read. Two plain tests
 * call the arrow and time-format functions directly, without an application.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/GameMain.h"
#include "board/BrickGame.h"
#include "board/ExtraBalls.h"
#include "board/PassLevelRecord.h"
#include "content/NewLevelConfig.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/native/NativeBridge.h"
#include "engine/render/Text.h"
#include "screens/ActiveItem.h"
#include "screens/ConfirmDialog.h"
#include "screens/GameScreen.h"
#include "screens/LevelEntry.h"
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

// Returns the first layer whose dynamic type matches T, whether or not it is the current one.
// Throwing instead of returning null lets callers use the reference at once.
template <typename T>
T& LayerOf(const GameMain& root) {
    for (LayerMain* layer : root.m_Layers)
        if (auto* found = dynamic_cast<T*>(layer)) return *found;
    throw std::logic_error("no such layer");
}

// The level select of a player past the first-level guide who has had today's bonus, on a wall clock the
// test moves.
class LevelSelect : public ::testing::Test {
protected:
    void SetUp() override {
        // The lambda reads now at each call, so assigning the member moves the clock without
        // installing a new source. It comes before the guide and bonus steps so that what they
        // read from the wall clock is already kNoon.
        engine::WallClock::SetSource([this] { return now; });
        app.PastTheGuide();
        app.TakeDailyBonus();
        testing::StatisticsCapture::Install(stats);
        panel = dynamic_cast<LevelPanel*>(root.GetCurrentLayer());
        ASSERT_NE(panel, nullptr);
    }
    void TearDown() override {
        engine::NativeBridge::Reset();
        // The installed source captures this fixture, so it must be removed before the fixture is
        // destroyed.
        engine::WallClock::SetSource({});
    }
    void Step() {
        app.Frames(30);
        app.Settle();
    }
    void PressAddBall() {
        // A failed ASSERT in a helper returns from the helper alone; the test that called it
        // carries on to its own checks.
        ASSERT_TRUE(app.Click("addBall"));
        Step();
    }
    std::string Shown(const std::string& node) const {
        // The text sits in a child called value under the named node, so callers pass the name of
        // the surrounding box, such as addBallBg.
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
            // The space after the operation's name ends the match, so a longer name that merely
            // begins with op is not taken for it.
            return line.find("op=" + op + " ") != std::string::npos;
        });
    }
    // The balls belong to the game screen's board, which exists as a layer even while the level
    // select is the current one.
    ExtraBalls& Balls() const { return LayerOf<GameScreen>(root).Game().mExtraBalls; }

    std::int64_t now = kNoon;
    // The app must be declared before root, because members are initialised in declaration order
    // and root is bound to what app.Root() returns.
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
            // The shortage pass ends here with 14 gems and no grant. The pass with 15 must still
            // be asked, which shows that the shortage box did not count as the confirmation.
            continue;
        }
        EXPECT_EQ(BoxText(), ExtraBallOffer::CONFIRM);
        ASSERT_TRUE(app.Click("sure"));
        Step();
        EXPECT_EQ(GameData::GetInstance().GetGems(), 0);
        EXPECT_EQ(Shown("addJewelBg"), "0");
        EXPECT_TRUE(Reported("bricks_gems_expend"));
        const auto& grants = Balls().GetExtraAddBallRecord(ExtraAddBallRecordType::LevelPanel);
        // One purchase makes one record: 5 balls that expire 3600 seconds after the frozen noon.
        ASSERT_EQ(grants.size(), 1u);
        EXPECT_EQ(grants[0].addBallCount, 5);
        EXPECT_EQ(grants[0].expireTime, kNoon + 3600);
    }
    // Asked once in the screen's life: the next purchase goes through at once and lengthens the hour.
    GameData::GetInstance().SetGems(20);
    // No sure is clicked this time. With a price of 15, the balance going from 20 to 5 proves that
    // the press itself bought.
    PressAddBall();
    EXPECT_TRUE(root.IsCurrentLayer(LayerDef::LEVEL_PANEL));
    EXPECT_EQ(GameData::GetInstance().GetGems(), 5);
    const auto& grants = Balls().GetExtraAddBallRecord(ExtraAddBallRecordType::LevelPanel);
    // The second hour is added to the end of the first, kNoon + 3600 + 3600, in the same record. A
    // second record would make the size 2.
    ASSERT_EQ(grants.size(), 1u);
    EXPECT_EQ(grants[0].expireTime, kNoon + 7200);
}

TEST_F(LevelSelect, ACancelledFirstAskBuysNothingAndTheNextPressBuys) {
    GameData::GetInstance().SetGems(15);
    // The press goes to the box that shows the timer instead of the button inside it, and it must
    // raise the same question.
    ASSERT_TRUE(app.Click("addBallBg"));
    Step();
    ASSERT_TRUE(app.Click("cancel"));
    Step();
    EXPECT_EQ(GameData::GetInstance().GetGems(), 15);
    // The cancelled question has already used up the one confirmation, so this press takes the 15
    // gems without a box.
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
    // One second after the purchase 3599 seconds remain, which is 59 minutes and 59 seconds. At
    // exactly 3600 the grant is over and the label turns to a bare 0, not 00:00:00; 90000 seconds,
    // more than a day later, must not give a negative time.
    for (const Case& c : {Case{kNoon + 1, "00:59:59"}, Case{kNoon + 3599, "00:00:01"},
                          Case{kNoon + 3600, "0"}, Case{kNoon + 90000, "0"}}) {
        now = c.at;
        // Time here comes from now and not from the frames, so a single frame is enough for the
        // label to catch up.
        app.Frames(1);
        EXPECT_EQ(Shown("addBallBg"), c.shown) << c.at - kNoon;
    }
}

TEST(LevelArrow, RunsAlongTheRowTurnsDownAtItsEndAndStopsAtTheLastLevel) {
    struct Case {
        int position;
        int state;
    };
    // The cases fit rows of five. Positions 0 to 3 give 0, position 4 ends its row and gives 2,
    // and the next row gives 1 up to its end at 9. Position 58 lies in row 11, an odd one, so it
    // gives 1; 59 also ends a row, but being the last of 60 it gives 3 instead of 2.
    for (const Case& c : {Case{0, 0}, Case{3, 0}, Case{4, 2}, Case{5, 1}, Case{8, 1}, Case{9, 2}, Case{10, 0},
                          Case{58, 1}, Case{59, 3}})
        EXPECT_EQ(Level::ArrowState(c.position, 60), c.state) << c.position;
}

// The level select at its first showing for a player with a stored record.
class LevelSelectStart : public ::testing::Test {
protected:
    void Start(const std::string& passed) {
        // The record is two parallel arrays, level numbers under keys and their stars under
        // values. It is stored before the bonus is taken so that the level select first appears
        // with it.
        GameData::GetInstance().SetString(PassLevelRecord::KEY, passed);
        app.TakeDailyBonus();
    }
    Level& Entry(int level) const {
        // Entries are found by their current name, so a reference got before a grid refresh may
        // stand for another level afterwards; look it up again.
        engine::Node* node = SceneUtil::FindChild(&app.Root().Canvas(), "lv_" + std::to_string(level));
        if (!node || !node->GetComponent<Level>())
            throw std::logic_error("no entry for level " + std::to_string(level));
        return *node->GetComponent<Level>();
    }
    static bool Shown(Level& entry, const std::string& child) {
        // Reads the child's own switch, whatever the state of its parents.
        return SceneUtil::FindChild(&entry.GetNode(), child)->ActiveSelf();
    }

    testing::TestApp app;
};

TEST_F(LevelSelectStart, PassedLevelsShowTheirStarsAndTheirTotalAndTheNextLevelIsOpen) {
    Start(R"({"keys":[1,2,3],"values":[3,1,2]})");
    const auto* stars = SceneUtil::FindChildComponent<engine::Text>(
        SceneUtil::FindChild(&LayerOf<LevelPanel>(app.Root()).GetNode(), "stars"), "value");
    EXPECT_EQ(stars->text, "6");
    struct Case {
        int level;
        int star;
    };
    // A passed level carries its 1 to 3 stars, the next open one 0, and a locked one -1. The look
    // index is that value plus one, so level 1 shows look4, level 4 look1 and level 5 look0, with
    // the other looks off.
    for (const Case& c : {Case{1, 3}, Case{2, 1}, Case{3, 2}, Case{4, 0}, Case{5, -1}}) {
        Level& entry = Entry(c.level);
        EXPECT_EQ(entry.star, c.star) << c.level;
        for (int look = 0; look < Level::LOOK_COUNT; ++look)
            EXPECT_EQ(Shown(entry, "look" + std::to_string(look)), look == c.star + 1)
                << c.level << " look " << look;
    }
}

TEST_F(LevelSelectStart, ATagLevelShowsItsGiftUntilItIsPassedAndLosesItAfterTheEffect) {
    // Level 5 is a tag level of the shipped sheet; tags are for the cash-reward audience only.
    GameData::GetInstance().SetBool(NewLevelConfig::CASH_REWARD_USER_KEY, true);
    Start(R"({"keys":[1,2,3],"values":[3,3,3]})");
    EXPECT_TRUE(Entry(5).inTag);
    EXPECT_TRUE(Shown(Entry(5), "tag"));
    EXPECT_FALSE(Shown(Entry(5), "number"));
    EXPECT_FALSE(Entry(4).inTag);

    auto& record = LayerOf<GameScreen>(app.Root()).Game().mPassLevelData.GetPassLevelData();
    // The passes are written straight into the board's live record, and the grid does not show
    // them until RefreshLevelGrid is called.
    record.Set(4, 3);
    record.Set(5, 2);
    LayerOf<LevelPanel>(app.Root()).RefreshLevelGrid();
    app.Frames(2);
    // The refresh may have put level 5 on another entry.
    Level& tagged = Entry(5);
    EXPECT_FALSE(tagged.inTag);
    // The gift leaves with its effect; the plain number comes back once it has played.
    EXPECT_TRUE(Shown(tagged, "tag"));
    EXPECT_NE(SceneUtil::FindChild(&tagged.GetNode(), "tagEffect"), nullptr);
    // Seconds become frames at 60 a second. The cast drops any fraction, and the 2 extra frames
    // carry the count past the end of the effect.
    app.Frames(static_cast<int>(Level::TAG_EFFECT_SECONDS * 60.0f) + 2);
    EXPECT_FALSE(Shown(tagged, "tag"));
    EXPECT_TRUE(Shown(tagged, "number"));
    EXPECT_EQ(SceneUtil::FindChild(&tagged.GetNode(), "tagEffect"), nullptr);
}

TEST_F(LevelSelectStart, TheBonusPopupOfAFreshStartCoversTheWholeScreen) {
    // Start is not called here: the bonus has to be left untaken, or its popup would no longer be
    // up.
    app.Frames(2);
    engine::Node* popup = SceneUtil::FindChild(&app.Root().GetScene().Root(), "ObtainItemDialog");
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->ActiveSelf());
    const engine::RectTransform& mask = SceneUtil::FindChild(popup, "Mask")->Transform();
    const engine::Vec2 low = mask.LocalToWorld(mask.RectMin());
    // The lower corner plus the size is the opposite corner. Both are taken to world space, so a
    // wrong anchor or scale on a parent shows up as well as a wrong size.
    const engine::Vec2 high = mask.LocalToWorld(mask.RectMin() + mask.Size());
    EXPECT_NEAR(low.x, 0.0f, 0.5f);
    EXPECT_NEAR(low.y, 0.0f, 0.5f);
    EXPECT_NEAR(high.x, 1080.0f, 0.5f);
    EXPECT_NEAR(high.y, 1920.0f, 0.5f);
}

TEST(ExtraBallTime, ReadsAsTwoDigitHoursMinutesAndSeconds) {
    struct Case {
        std::int64_t seconds;
        const char* text;
    };
    // The same string serves all the cases, so FormatRemaining has to replace its content;
    // appending would fail from the second case on.
    std::string out;
    // 7261 seconds are 2 hours, 1 minute and 1 second. Two digits are a minimum for the hours:
    // 360000 seconds give 100, which is neither cut nor wrapped at a day.
    for (const Case& c :
         {Case{3600, "01:00:00"}, Case{59, "00:00:59"}, Case{7261, "02:01:01"}, Case{360000, "100:00:00"}}) {
        ExtraBallOffer::FormatRemaining(c.seconds, out);
        EXPECT_EQ(out, c.text) << c.seconds;
    }
}

}  // namespace
}  // namespace rebound

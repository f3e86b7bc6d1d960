/*
 * Exercises the guide line, a second AimingLine beside the player's own that shows a suggested
 * shot on certain layouts. Play installs a level row, starts the game on an empty board and leaves
 * the guide resting, sweeping or waiting; frames then advance it, and the player's aim lights or
 * dims its balls by comparing first bounces. Besides the simulation built for each test, the tests
 * touch shared state, the level table and the seen flag in GameData, which the fixture clears
 * between tests.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "board/AimingLine.h"
#include "board/BoardLevels.h"
#include "board/BrickGame.h"
#include "board/aiming/GuideLevels.h"
#include "board/harness/BoardSimulation.h"
#include "engine/core/Node.h"
#include "engine/resources/ResourceStore.h"
#include "services/GameData.h"
#include "tests/board/SheetText.h"

namespace rebound {
namespace {

// A game of a level whose layout sheet has the given name, started and then really started as the
// preview's start button does.
class GuideLineTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The end points come from the shipped guide sheet.
        engine::ResourceStore::SetRoot(std::filesystem::path(REBOUND_SOURCE_DIR) / "assets");
        // The flag outlives a single test because GameData is a singleton. Left over from a test
        // that fires on level 1, it would keep the finger away where a new player is expected to
        // see it.
        GameData::GetInstance().DeleteKey("guide_id_1");
    }
    void TearDown() override {
        GameData::GetInstance().DeleteKey("guide_id_1");
        BoardLevels::Reset();
    }

    // The level id and the sheet name are chosen separately, so a test can pair one level with
    // several layouts. Calling it again within a test restarts the same game with the new row.
    BrickGame& Play(int levelId, const std::string& sheetName) {
        BoardLevels::Install([levelId, sheetName](int id) -> std::optional<BoardLevelRow> {
            if (id != levelId) return std::nullopt;
            return BoardLevelRow{levelId, sheetName, 3, 100};
        });
        BrickGame& game = sim.Game();
        // Whatever name is asked for, the board gets three empty lines. The name therefore matters
        // only for picking the guide, and no brick stands in the way of the line.
        game.sheetSource = [](const std::string&) {
            return std::optional<std::string>(test::SheetText({{}, {}, {}}));
        };
        game.StartGame(GameMode::Normal, levelId);
        game.ReallyStart();
        return game;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) sim.RunFrame();
    }
    AimingLine& Guide() { return *sim.Game().m_GuideLine; }
    // Where the guide of a layout points: its end point on the top edge of the board.
    static engine::Vec2 EndPoint(const std::string& sheetName) {
        // This is a point to aim at, not a contact: a ball of radius 15 turns back with its centre
        // at 1353. A layout without an end point yields x = -1, just left of the board.
        return {GuideLevels::EndX(GuideLevels::GetGuideLinePosIndex(sheetName)).value_or(-1.0f), 1368.0f};
    }
    // Lit means effects[1] is on and effects[0] off for every ball. A guide without balls counts
    // as not lit, since the loop alone would pass without having looked at anything.
    static bool Lit(const AimingLine& line) {
        for (const GuideAimBall* ball : line.GuideAimBalls())
            if (!ball->effects[1]->ActiveSelf() || ball->effects[0]->ActiveSelf()) return false;
        return !line.GuideAimBalls().empty();
    }
    // The reverse pairing of Lit. A guide without balls passes here, so this proves something only
    // once Lit has held and shown that there are balls.
    static bool Dim(const AimingLine& line) {
        for (const GuideAimBall* ball : line.GuideAimBalls())
            if (ball->effects[1]->ActiveSelf() || !ball->effects[0]->ActiveSelf()) return false;
        return true;
    }

    BoardSimulation sim{5};
};

TEST_F(GuideLineTest, LevelOneSweepsItsGuideInAndComesToRestOnItsEndPoint) {
    Play(1, "20001_Sheet1");
    AimingLine& guide = Guide();
    EXPECT_TRUE(guide.IsShown());
    Frames(1);
    EXPECT_TRUE(guide.IsGuideMoving());
    EXPECT_TRUE(guide.m_GuideMask->ActiveInHierarchy()) << "a new player sees the finger";
    // The sweep's length in frames at 60 a second, plus three spare frames for its start and for
    // rounding.
    Frames(static_cast<int>(AimingLine::GUIDE_MOVE_SECONDS * 60.0f) + 3);
    EXPECT_FALSE(guide.IsGuideMoving());
    ASSERT_TRUE(guide.HasFirstHit());
    // At rest the guide aims from the launch point at its end point.
    const engine::Vec2 aim = (EndPoint("20001_Sheet1") - engine::Vec2{540.0f, 15.0f}).Normalized();
    // The first marker lies on the first segment, so its direction from the launch point is the
    // guide's aim. Normalizing both vectors makes the marker's distance irrelevant.
    const engine::Vec2 first =
        (guide.Markers().front().node->Transform().localPosition - engine::Vec2{540.0f, 15.0f}).Normalized();
    EXPECT_NEAR(first.x, aim.x, 1e-4f);
    EXPECT_NEAR(first.y, aim.y, 1e-4f);
    EXPECT_FALSE(guide.GuideAimBalls().empty());
}

TEST_F(GuideLineTest, LaterGuidedLevelsShowTheirGuideAtOnceAndOthersNone) {
    struct Case {
        int level;
        const char* sheet;
        bool guided;
    };
    // Level 2 appears both with and without a guide, which shows that the layout's name decides
    // and not the level number alone.
    const Case cases[] = {{2, "10001_Sheet1", true},
                          {7, "20024_Sheet1", true},
                          {2, "10019_Sheet1", false},
                          {3, "10002_Sheet1", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sheet);
        Play(c.level, c.sheet);
        EXPECT_EQ(Guide().IsShown(), c.guided);
        if (!c.guided) continue;
        EXPECT_FALSE(Guide().IsGuideMoving());
        EXPECT_TRUE(Guide().HasFirstHit());
        EXPECT_FALSE(Guide().m_GuideMask->ActiveInHierarchy());
    }
}

TEST_F(GuideLineTest, MatchingTheGuidesFirstBounceLightsItAndMissingItDimsIt) {
    BrickGame& game = Play(2, "10003_Sheet1");
    AimingLine& player = *game.m_AimingLine;
    const engine::Vec2 end = EndPoint("10003_Sheet1");
    player.OnPointerDown(end, game.mEmissionX);
    EXPECT_TRUE(Lit(Guide()));
    // Five degrees off the guide's aim, wherever its end point lies on the top edge's line.
    const engine::Vec2 launch{game.mEmissionX, 15.0f};
    const engine::Vec2 aim = end - launch;
    const float turn = 5.0f * 3.14159265f / 180.0f;
    // A plain rotation about the launch point, so the pointer keeps its distance. For an aim
    // straight up, 5° over the 1338 units to the top contact shifts the bounce by about 117 units,
    // far beyond the 7 that still count as a match.
    const engine::Vec2 off = launch + engine::Vec2{aim.x * std::cos(turn) - aim.y * std::sin(turn),
                                                   aim.x * std::sin(turn) + aim.y * std::cos(turn)};
    player.OnDrag(off, game.mEmissionX);
    EXPECT_TRUE(Dim(Guide()));
    player.OnDrag(end, game.mEmissionX);
    EXPECT_TRUE(Lit(Guide()));
}

TEST_F(GuideLineTest, AGuideDrawnRightAfterTheLayoutStopsAtTheFirstBrick) {
    // A full row of bricks across the board in row 2, iron in the middle: the guide is cast as the game
    // starts, before any physics step, and must meet the row where the layout put it.
    BoardLevels::Install([](int id) -> std::optional<BoardLevelRow> {
        if (id != 2) return std::nullopt;
        return BoardLevelRow{2, "10001_Sheet1", 3, 100};
    });
    BrickGame& game = sim.Game();
    std::vector<std::string> row(11, "1;9");
    row[5] = "10";
    game.sheetSource = [row](const std::string&) {
        return std::optional<std::string>(test::SheetText({{}, {}, {}, row, {}, {}}));
    };
    game.StartGame(GameMode::Normal, 2);
    game.ReallyStart();
    ASSERT_TRUE(Guide().IsShown());
    ASSERT_TRUE(Guide().HasFirstHit());
    // CellCenter gives the middle of the cell, so half a cell is taken off to reach the underside
    // that the guide meets.
    const float rowBottom = game.CellCenter(2, 0).y - static_cast<float>(game.m_CellSize) / 2.0f;
    EXPECT_LE(Guide().FirstHitPos().y, rowBottom);
    // The hit position is the ball's centre, which stops one radius below the underside; the extra
    // unit is tolerance. A guide that passed through the row would fail the check above, one that
    // stopped early fails this one.
    EXPECT_GT(Guide().FirstHitPos().y, rowBottom - game.m_BallRadius - 1.0f);
}

TEST_F(GuideLineTest, BouncesCoincideWithinSevenUnitsOnBothAxes) {
    struct Case {
        engine::Vec2 offset;
        bool coincide;
    };
    // The limit is exclusive and applies to each axis on its own: (-6.5, 6.5) is about 9.2 units
    // away and still coincides, while 7 on a single axis does not.
    const Case cases[] = {{{0.0f, 0.0f}, true},   {{6.99f, 0.0f}, true},  {{-6.5f, 6.5f}, true},
                          {{7.0f, 0.0f}, false},  {{0.0f, -7.0f}, false}, {{7.5f, 1.0f}, false},
                          {{-1.0f, 7.01f}, false}};
    const engine::Vec2 guide{312.5f, 1353.0f};
    for (const Case& c : cases) {
        EXPECT_EQ(AimingLine::IsLineCoinCide(guide, guide + c.offset), c.coincide)
            << c.offset.x << "," << c.offset.y;
    }
}

TEST_F(GuideLineTest, TheFirstShotPutsTheGuideAwayForGood) {
    BrickGame& game = Play(1, "20001_Sheet1");
    Frames(2);
    game.StartShooting({540.0f, 1000.0f});
    EXPECT_FALSE(Guide().IsShown());
    EXPECT_FALSE(Guide().IsGuideMoving());
    // The default is true, so false can only come from a stored value: the shot itself must have
    // written the flag.
    EXPECT_FALSE(GameData::GetInstance().GetBool("guide_id_1", true)) << "the guide of level 1 has been seen";
    Frames(120);
    EXPECT_FALSE(Guide().IsShown());

    // The next time the level is played, the sweep runs again but the finger stays away.
    Play(1, "20001_Sheet1");
    Frames(1);
    EXPECT_TRUE(Guide().IsGuideMoving());
    EXPECT_FALSE(Guide().m_GuideMask->ActiveInHierarchy());
}

TEST_F(GuideLineTest, AGuideWaitsForItsScreenAndAShotWhileWaitingCancelsIt) {
    BrickGame& game = sim.Game();
    // The callback reads this variable by reference, so changing it shows or hides the screen for
    // the next frame without installing the callback again.
    bool current = false;
    game.isCurrentLayer = [&current] { return current; };
    Play(1, "20001_Sheet1");
    Frames(30);
    EXPECT_TRUE(Guide().IsGuideWaiting());
    // A waiting guide has laid nothing yet; its line is drawn only once the screen is in front.
    EXPECT_TRUE(Guide().Markers().empty());
    current = true;
    Frames(1);
    EXPECT_TRUE(Guide().IsGuideMoving());

    Play(1, "20001_Sheet1");
    // The screen goes away before the restarted guide has had a frame, so the shot below arrives
    // while the guide is still held back.
    current = false;
    Frames(2);
    game.StartShooting({540.0f, 1000.0f});
    current = true;
    // One frame was enough to start the sweep above, so a wait that had survived the shot would
    // show itself well within 30.
    Frames(30);
    EXPECT_FALSE(Guide().IsShown());
    EXPECT_FALSE(Guide().IsGuideWaiting());
}

}  // namespace
}  // namespace rebound

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/commands/BoardCommands.h"
#include "app/commands/BoardJson.h"
#include "app/commands/ItemUses.h"
#include "board/Brick.h"
#include "board/BrickGame.h"
#include "board/BrickType.h"
#include "board/aiming/GuideLevels.h"
#include "board/harness/BoardSimulation.h"
#include "content/ItemData.h"
#include "content/ItemType.h"
#include "content/LevelData.h"
#include "content/NewLevelConfig.h"
#include "tests/content/ContentTestBase.h"
#include "tests/content/RecordedWins.h"
#include "ui/ResourceManager.h"

namespace rebound {
namespace {

const std::filesystem::path kSource = REBOUND_SOURCE_DIR;
const std::filesystem::path kAssets = kSource / "assets";
// Written by tools/levels/calibrate.py beside the recorded wins: what the random and best-of-3 players made
// of every shipped level.
const std::filesystem::path kCalibration = kSource / "tools/levels/calibration.json";

// The difficulty bands of tools/levels/targets.py: the best-of-3 player's share of wins.
struct Band {
    const char* name;
    double low;
    double high;
};
constexpr Band kBands[] = {
    {"breather", 0.85, 1.00}, {"easy", 0.65, 0.92}, {"medium", 0.45, 0.75}, {"hard", 0.25, 0.55}};
// A share measured on n games wanders from the level's true share by up to about two standard errors.
double SampleMargin(double games) {
    return 2.0 * std::sqrt(0.25 / std::max(1.0, games)) + 0.03;
}
constexpr double kStarPercentile = 0.90;
constexpr double kRandomThreeStarLimit = 0.05;

nlohmann::json ReadJson(const std::filesystem::path& path) {
    std::ifstream in(path);
    if (!in) return nlohmann::json();
    return nlohmann::json::parse(in);
}

std::string SolutionName(const ::testing::TestParamInfo<test::RecordedWin>& info) {
    return "Level" + std::to_string(info.param.level);
}

class ShippedLevelWin : public test::ContentTest, public ::testing::WithParamInterface<test::RecordedWin> {
protected:
    void SetUp() override {
        ContentTest::SetUp();
        UseAssets(kAssets);
        ExcelDataManager::Instance().Init();
    }
};

// The proof that a level can be won with its ballNum: the solver's winning shots, replayed on a drawn board
// (`rebound sim` plays them on a never-drawn one, which plays the same: never_drawn_board_test). When the
// board's rules or physics change on purpose, re-record with tools/levels/calibrate.py --record-only.
TEST_P(ShippedLevelWin, TheRecordedShotsStillWin) {
    const test::RecordedWin& s = GetParam();
    const auto shots = ParseShots(s.shots);
    ASSERT_TRUE(shots.has_value()) << s.shots;
    std::vector<ItemUse> items;
    if (!s.items.empty()) items = ParseItemUses(s.items).value_or(std::vector<ItemUse>{});
    BoardSimulation sim(static_cast<std::uint32_t>(s.seed));
    std::string error;
    ASSERT_TRUE(sim.StartLevelId(s.level, &error)) << error;
    std::ostringstream lines;
    PlayShots(sim, *shots, lines, items);
    EXPECT_EQ(GameStateName(sim.Game().mGameState), "Completed")
        << "level " << s.level << " is no longer won by its recorded shots; re-record them";
    EXPECT_EQ(sim.Game().mRounds, s.rounds);
    EXPECT_EQ(sim.Game().mCurrentLevelScore, s.score);
}

INSTANTIATE_TEST_SUITE_P(Shipped, ShippedLevelWin, ::testing::ValuesIn(test::LoadRecordedWins()),
                         SolutionName);

class ShippedLevels : public test::ContentTest {
protected:
    void SetUp() override {
        ContentTest::SetUp();
        UseAssets(kAssets);
        ExcelDataManager::Instance().Init();
    }

    static std::string SheetText(const std::string& name) {
        std::ifstream in(kAssets / "Excel2Json" / (name + ".json"));
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    static std::vector<const LevelData*> Levels() {
        std::vector<const LevelData*> levels;
        for (int id = 1; const LevelData* row = LevelData::Instance().Find(id); ++id) levels.push_back(row);
        return levels;
    }

    /// How hard a level's difficulty target is: 0 for a breather up to 3 for a hard level.
    static int TargetRank(int levelId) {
        static const nlohmann::json record = ReadJson(kCalibration);
        for (const auto& entry : record.value("levels", nlohmann::json::array())) {
            if (entry.at("level").get<int>() != levelId) continue;
            for (std::size_t i = 0; i < std::size(kBands); ++i) {
                if (entry.at("target").get<std::string>() == kBands[i].name) return static_cast<int>(i);
            }
        }
        return -1;
    }

    /// A player's measured share of wins on a level ("bestOf3" or "random"), or -1 without a record.
    static double WinShare(int levelId, const char* player) {
        static const nlohmann::json record = ReadJson(kCalibration);
        for (const auto& entry : record.value("levels", nlohmann::json::array())) {
            if (entry.at("level").get<int>() != levelId) continue;
            const nlohmann::json& games = entry.at(player);
            return games.at("wins").get<double>() / std::max(1.0, games.at("games").get<double>());
        }
        return -1.0;
    }

    /// A level that introduces something is no harder than the one before it, by target and by play.
    static void ExpectGentlerThanThePrevious(int levelId) {
        if (levelId <= 1) return;
        EXPECT_LE(TargetRank(levelId), TargetRank(levelId - 1)) << "level " << levelId;
        for (const char* player : {"bestOf3", "random"}) {
            EXPECT_GE(WinShare(levelId, player), WinShare(levelId - 1, player))
                << "level " << levelId << " measured harder than level " << levelId - 1 << " by " << player;
        }
    }

    /// The level whose layout sheet has this name, or none.
    static const LevelData* LevelOfSheet(const std::string& sheet) {
        for (const LevelData* row : Levels()) {
            if (row->name == sheet) return row;
        }
        return nullptr;
    }

    /// Types of the bricks in one level's layout, read from its sheet as the board reads it.
    static std::multiset<int> TypesOf(const LevelData& row, int maxRow = 1 << 20) {
        std::multiset<int> types;
        const auto lines = nlohmann::json::parse(SheetText(row.name)).at("excel");
        const int n = static_cast<int>(lines.size());
        for (int i = 0; i < n; ++i) {
            if (n - 1 - i > maxRow || !lines[i].is_object()) continue;
            for (const auto& [key, value] : lines[i].items()) {
                const std::string text = value.is_string() ? value.get<std::string>() : value.dump();
                if (!text.empty()) types.insert(std::stoi(text));
            }
        }
        return types;
    }
};

TEST_F(ShippedLevels, EveryLevelHasARecordedWin) {
    std::set<int> solved;
    for (const test::RecordedWin& s : test::LoadRecordedWins()) solved.insert(s.level);
    const std::vector<const LevelData*> levels = Levels();
    ASSERT_GE(levels.size(), 200u);
    for (const LevelData* row : levels) EXPECT_TRUE(solved.count(row->id)) << "level " << row->id;
    EXPECT_EQ(solved.size(), levels.size());
}

/// The share at or above which the p-th score of a sorted list stands, as calibrate.py reads a percentile.
int Percentile(const std::vector<int>& sorted, double share) {
    if (sorted.empty()) return 0;
    const auto index =
        static_cast<std::size_t>(std::max(0.0, std::ceil(share * static_cast<double>(sorted.size())) - 1.0));
    return sorted[std::min(index, sorted.size() - 1)];
}

int UpToTens(int score) {
    return (score + 9) / 10 * 10;
}

// The calibration record of every level: its target band, the best-of-3 player's win share inside it,
// maxScore by the one star rule from the recorded wins, and a random player that seldom earns three stars.
TEST_F(ShippedLevels, EveryLevelMeetsItsDifficultyTargetAndTheStarRule) {
    const nlohmann::json record = ReadJson(kCalibration);
    ASSERT_TRUE(record.is_object()) << kCalibration;
    std::map<int, nlohmann::json> byLevel;
    for (const auto& entry : record.at("levels")) byLevel[entry.at("level").get<int>()] = entry;
    for (const LevelData* row : Levels()) {
        SCOPED_TRACE("level " + std::to_string(row->id) + " " + row->name);
        ASSERT_TRUE(byLevel.count(row->id)) << "no calibration record";
        const nlohmann::json& level = byLevel[row->id];
        EXPECT_EQ(level.at("sheet").get<std::string>(), row->name);
        EXPECT_EQ(level.at("ballNum").get<int>(), row->ballNum) << "ballNum changed since it was measured";
        EXPECT_EQ(level.at("maxScore").get<int>(), row->maxScore);
        const std::string target = level.at("target").get<std::string>();
        const Band* band = nullptr;
        for (const Band& b : kBands) band = target == b.name ? &b : band;
        ASSERT_NE(band, nullptr) << "unknown target " << target;

        const nlohmann::json& best = level.at("bestOf3");
        const double games = best.at("games").get<double>();
        const double share = best.at("wins").get<double>() / games;
        EXPECT_GE(share, band->low - SampleMargin(games)) << target;
        EXPECT_LE(share, band->high + SampleMargin(games)) << target;

        const auto bestScores = best.at("scores").get<std::vector<int>>();
        const auto randomScores = level.at("random").at("scores").get<std::vector<int>>();
        int stars = std::max(10, UpToTens(Percentile(bestScores, kStarPercentile)));
        const int lucky = Percentile(randomScores, 1.0 - kRandomThreeStarLimit);
        if (!randomScores.empty() && lucky >= stars) stars = UpToTens(lucky + 1);
        EXPECT_EQ(row->maxScore, stars) << "maxScore does not follow the star rule";
        const auto lucky3 = std::count_if(randomScores.begin(), randomScores.end(),
                                          [&](int score) { return score >= row->maxScore; });
        EXPECT_LT(static_cast<double>(lucky3),
                  kRandomThreeStarLimit * static_cast<double>(randomScores.size()) + 1e-9)
            << lucky3 << " of " << randomScores.size() << " random wins reach three stars";
    }
}

// The solver's recorded wins earn three stars on most levels: they are within reach of good play.
TEST_F(ShippedLevels, TheSolverEarnsThreeStarsOnMostLevels) {
    int three = 0;
    const std::vector<test::RecordedWin> solutions = test::LoadRecordedWins();
    for (const test::RecordedWin& s : solutions) {
        const LevelData* row = LevelData::Instance().Find(s.level);
        ASSERT_NE(row, nullptr) << s.level;
        three += s.score >= row->maxScore ? 1 : 0;
    }
    EXPECT_GT(2 * three, static_cast<int>(solutions.size())) << three << " of " << solutions.size();
}

// Every level starts as its table row says, and every special brick on it carries the skill of its
// passive item row; kinds that must not block the win or end the game say so.
TEST_F(ShippedLevels, EveryLevelStartsWithItsRowAndItsBricksCarryTheirSkills) {
    const std::set<BrickType> skilled = {
        BrickType::AddBall,      BrickType::HorizontalRay, BrickType::VerticalRay, BrickType::ChangeDirection,
        BrickType::ObtainItem,   BrickType::Bomb,          BrickType::CrossRay,    BrickType::HorizontalBomb,
        BrickType::VerticalBomb, BrickType::BallThree};
    const std::set<BrickType> harmless = {
        BrickType::AddBall, BrickType::HorizontalRay, BrickType::VerticalRay,    BrickType::ChangeDirection,
        BrickType::Iron,    BrickType::CrossRay,      BrickType::HorizontalBomb, BrickType::VerticalBomb};
    for (const LevelData* row : Levels()) {
        SCOPED_TRACE("level " + std::to_string(row->id) + " " + row->name);
        BoardSimulation sim(1);
        std::string error;
        ASSERT_TRUE(sim.StartLevelId(row->id, &error)) << error;
        BrickGame& game = sim.Game();
        EXPECT_EQ(game.mGameState, GameState::Aiming);
        EXPECT_EQ(game.mBallCount, row->ballNum);
        EXPECT_EQ(game.mBrickRestCount, row->bricks);
        EXPECT_GT(row->maxScore, 0);
        for (const auto& line : game.GetBricks()) {
            for (const Brick* brick : line) {
                if (!brick) continue;
                EXPECT_EQ(brick->m_Skill != nullptr, skilled.count(brick->m_Type) == 1)
                    << BrickTypeName(brick->m_Type) << " at " << brick->row << "," << brick->col;
                EXPECT_EQ(brick->IsAffectGame(), harmless.count(brick->m_Type) == 0)
                    << BrickTypeName(brick->m_Type);
            }
        }
    }
}

// The guides are keyed by sheet name: each sheet of the item-guide list that ships introduces its kind,
// several times and within the visible rows, on the first level that has it.
TEST_F(ShippedLevels, EachGuidedSheetIntroducesItsBrickKind) {
    struct Intro {
        const char* sheet;
        BrickType kind;
    };
    const Intro intros[] = {
        {"20001_Sheet1", BrickType::AddBall},        {"10003_Sheet1", BrickType::HorizontalRay},
        {"10021_Sheet1", BrickType::VerticalRay},    {"10023_Sheet1", BrickType::ChangeDirection},
        {"10004_Sheet1", BrickType::Iron},           {"20014_Sheet1", BrickType::Gear},
        {"20024_Sheet1", BrickType::CrossRay},       {"10043_Sheet1", BrickType::Bomb},
        {"10241_Sheet1", BrickType::HorizontalBomb}, {"20242_Sheet1", BrickType::VerticalBomb},
        {"10227_Sheet1", BrickType::BallThree},
    };
    ASSERT_NE(LevelOfSheet("20001_Sheet1"), nullptr);
    EXPECT_EQ(LevelOfSheet("20001_Sheet1")->id, 1);
    for (const Intro& intro : intros) {
        SCOPED_TRACE(intro.sheet);
        const LevelData* level = LevelOfSheet(intro.sheet);
        if (!level) continue;  // a later part of the level list
        const int kind = static_cast<int>(intro.kind);
        const auto isKind = [kind](int type) { return type == kind || (kind == 12 && type > 18); };
        const std::multiset<int> visible = TypesOf(*level, 12);
        EXPECT_GE(std::count_if(visible.begin(), visible.end(), isKind), 3);
        ExpectGentlerThanThePrevious(level->id);
        for (const LevelData* earlier : Levels()) {
            if (earlier->id >= level->id) break;
            const std::multiset<int> types = TypesOf(*earlier);
            EXPECT_EQ(std::count_if(types.begin(), types.end(), isKind), 0)
                << "already on level " << earlier->id;
        }
    }
    // The first levels of the item buttons.
    const std::pair<const char*, int> itemLevels[] = {{"10258_Sheet1", 14},
                                                      {"10259_Sheet1", 24},
                                                      {"10260_Sheet1", 33},
                                                      {"10261_Sheet1", 43},
                                                      {"10262_Sheet1", 54}};
    for (const auto& [sheet, id] : itemLevels) {
        const LevelData* level = LevelOfSheet(sheet);
        if (level) {
            EXPECT_EQ(level->id, id) << sheet;
            ExpectGentlerThanThePrevious(level->id);
        }
    }
}

// A tag level marks one of its squares in rows 8 to 12; a tag level without one would log an error.
TEST_F(ShippedLevels, EveryTagLevelHasASquareToMark) {
    NewLevelConfig::Instance().Init();
    const std::vector<int>& tags = NewLevelConfig::Instance().levelTagList;
    ASSERT_FALSE(tags.empty());
    for (const int id : tags) {
        const LevelData* level = LevelData::Instance().Find(id);
        ASSERT_NE(level, nullptr) << id;
        BoardSimulation sim(1);
        ASSERT_TRUE(sim.StartLevelId(id));
        int squares = 0;
        for (int r = 8; r <= 12; ++r) {
            for (int c = 0; c < sim.Game().m_Cols; ++c) {
                const Brick* brick = sim.Game().BrickAt(r, c);
                squares += brick && brick->m_Type == BrickType::Square ? 1 : 0;
            }
        }
        EXPECT_GT(squares, 0) << "tag level " << id;
    }
}

// The sheets whose levels draw an aim guide line.
const char* const kGuidedSheets[] = {"20001_Sheet1", "10001_Sheet1", "10003_Sheet1", "10021_Sheet1",
                                     "10023_Sheet1", "10004_Sheet1", "20024_Sheet1", "10043_Sheet1",
                                     "10241_Sheet1", "20242_Sheet1", "10227_Sheet1"};

class ShippedGuide : public test::ContentTest, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        ContentTest::SetUp();
        UseAssets(kAssets);
        ExcelDataManager::Instance().Init();
    }

    /// Bricks left after one shot at target on a fresh game of the level.
    static int RestAfter(int levelId, engine::Vec2 target) {
        BoardSimulation sim(1);
        if (!sim.StartLevelId(levelId)) return -1;
        sim.PlayShot(target, SimCommand::ROUND_TIMEOUT_SECONDS);
        return sim.Game().mBrickRestCount;
    }
};

// A guide teaches a good first shot: the one it shows leaves no more bricks than the median of a fan of
// aims across the board.
TEST_P(ShippedGuide, TheGuidedShotIsAtLeastAsGoodAsTheMedianAim) {
    const std::string sheet = GetParam();
    ASSERT_TRUE(GuideLevels::HasKey(sheet));
    int levelId = 0;
    for (int id = 1; const LevelData* row = LevelData::Instance().Find(id); ++id)
        levelId = row->name == sheet ? id : levelId;
    if (levelId == 0) GTEST_SKIP() << sheet << " is not in the level table";
    const std::optional<float> endX = GuideLevels::EndX(GuideLevels::GetGuideLinePosIndex(sheet));
    ASSERT_TRUE(endX.has_value()) << "no end point for " << sheet;
    const int guided = RestAfter(levelId, {*endX, 1368.0f});
    std::vector<int> fan;
    for (int degrees = 15; degrees <= 165; degrees += 15) {
        const double radians = degrees * 3.14159265358979 / 180.0;
        fan.push_back(RestAfter(levelId, {static_cast<float>(540.0 + 1000.0 * std::cos(radians)),
                                          static_cast<float>(15.0 + 1000.0 * std::sin(radians))}));
    }
    std::sort(fan.begin(), fan.end());
    EXPECT_LE(guided, fan[fan.size() / 2]) << "the guide's shot leaves " << guided << " bricks";
}

INSTANTIATE_TEST_SUITE_P(Shipped, ShippedGuide, ::testing::ValuesIn(kGuidedSheets),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return "Sheet" + std::string(info.param).substr(0, 5);
                         });

}  // namespace
}  // namespace rebound

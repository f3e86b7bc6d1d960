#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "board/harness/BoardSimulation.h"
#include "board/Brick.h"
#include "board/BrickGame.h"
#include "board/BrickType.h"
#include "content/ItemData.h"
#include "content/ItemType.h"
#include "content/LevelData.h"
#include "content/NewLevelConfig.h"
#include "tests/TempDir.h"
#include "tests/content/ContentTestBase.h"
#include "ui/ResourceManager.h"

namespace rebound {
namespace {

const std::filesystem::path kSource = REBOUND_SOURCE_DIR;
const std::filesystem::path kAssets = kSource / "assets";
// Written by tools/levels/bot.py: for every shipped level, shots that win it.
const std::filesystem::path kSolutions = kSource / "tools/levels/solutions.json";

struct Solution {
    int level = 0;
    int seed = 0;
    std::string items;
    std::string shots;
    int rounds = 0;
};

std::vector<Solution> LoadSolutions() {
    std::vector<Solution> solutions;
    std::ifstream in(kSolutions);
    if (!in) return solutions;
    for (const auto& entry : nlohmann::json::parse(in)) {
        Solution s;
        s.level = entry.at("level").get<int>();
        s.seed = entry.at("seed").get<int>();
        s.items = entry.value("items", "");
        s.shots = entry.at("shots").get<std::string>();
        s.rounds = entry.at("rounds").get<int>();
        solutions.push_back(s);
    }
    return solutions;
}

void PrintTo(const Solution& s, std::ostream* out) {
    *out << "level " << s.level << " seed " << s.seed << " shots " << s.shots;
}

std::string SolutionName(const ::testing::TestParamInfo<Solution>& info) {
    return "Level" + std::to_string(info.param.level);
}

/// The last JSON line of a headless simulation of a shipped level.
nlohmann::json SimulateFinal(const Solution& s) {
    const tests::TempDir data;
    std::string line = std::string(REBOUND_BINARY) + " --data-dir '" + data.Path().string() + "' --assets '" +
                       kAssets.string() + "' sim --level " + std::to_string(s.level) + " --seed " +
                       std::to_string(s.seed) + " --shots '" + s.shots + "'";
    if (!s.items.empty()) line += " --use-item '" + s.items + "'";
    line += " 2>/dev/null";
    std::string out;
    if (FILE* pipe = popen(line.c_str(), "r")) {
        char buffer[4096];
        std::size_t n = 0;
        while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
        pclose(pipe);
    }
    nlohmann::json last;
    std::istringstream lines(out);
    for (std::string text; std::getline(lines, text);) {
        if (!text.empty() && text.front() == '{') last = nlohmann::json::parse(text);
    }
    return last;
}

class ShippedLevelWin : public ::testing::TestWithParam<Solution> {};

// The proof that a level can be won with its ballNum: the bot's winning shots, replayed. When the board's
// rules or physics change on purpose, re-prove the levels with tools/levels/bot.py --solutions.
TEST_P(ShippedLevelWin, TheRecordedShotsStillWinWithThreeStarsInReach) {
    const Solution& s = GetParam();
    const nlohmann::json last = SimulateFinal(s);
    ASSERT_TRUE(last.is_object()) << "no output from the sim of level " << s.level;
    EXPECT_EQ(last.value("state", ""), "Completed")
        << "level " << s.level << " is no longer won by its recorded shots; re-run tools/levels/bot.py";
    EXPECT_EQ(last.value("rounds", 0), s.rounds);
    // maxScore is set from the bot's play, so its win is worth three stars: they are reachable.
    EXPECT_EQ(last.value("stars", 0), 3) << "score " << last.value("score", 0);
}

INSTANTIATE_TEST_SUITE_P(Shipped, ShippedLevelWin, ::testing::ValuesIn(LoadSolutions()), SolutionName);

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
    for (const Solution& s : LoadSolutions()) solved.insert(s.level);
    const std::vector<const LevelData*> levels = Levels();
    ASSERT_GE(levels.size(), 20u);
    for (const LevelData* row : levels) EXPECT_TRUE(solved.count(row->id)) << "level " << row->id;
    EXPECT_EQ(solved.size(), levels.size());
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

}  // namespace
}  // namespace rebound

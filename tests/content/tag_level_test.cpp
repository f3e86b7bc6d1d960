#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "board/Brick.h"
#include "board/BrickGame.h"
#include "board/BrickType.h"
#include "board/harness/BoardSimulation.h"
#include "content/ExcelDataManager.h"
#include "content/NewLevelConfig.h"
#include "services/GameData.h"
#include "tests/content/ContentTestBase.h"

namespace rebound {
namespace {

// The tag rule installed on the board: only players of the cash-reward audience, only tag levels not
// passed yet, and then one Square of rows 8 to 12, chosen at random.
class TagLevelTest : public test::ContentTest {
protected:
    void SetUp() override {
        ContentTest::SetUp();
        UseAssets(REBOUND_SOURCE_DIR "/assets");
        ExcelDataManager::Instance().Init();
        NewLevelConfig::Instance().Init();
        ASSERT_FALSE(NewLevelConfig::Instance().levelTagList.empty());
        tagLevel = NewLevelConfig::Instance().levelTagList.front();
    }

    // The tag bricks of a game of level on seed: (row, col) of each.
    std::set<std::pair<int, int>> TagBricks(int level, std::uint32_t seed) {
        BoardSimulation sim(seed);
        NewLevelConfig::InstallTagRule(sim.Game());
        EXPECT_TRUE(sim.StartLevelId(level));
        std::set<std::pair<int, int>> tags;
        for (int r = 0; r < sim.Game().GridRowCount(); ++r) {
            for (int c = 0; c < sim.Game().m_Cols; ++c) {
                const Brick* brick = sim.Game().BrickAt(r, c);
                if (brick && brick->isTag) {
                    EXPECT_EQ(brick->m_Type, BrickType::Square);
                    tags.insert({r, c});
                }
            }
        }
        EXPECT_EQ(sim.Game().hasTagBrick, !tags.empty());
        return tags;
    }

    int tagLevel = 0;
};

TEST_F(TagLevelTest, ATagLevelMarksOneSquareOfRows8To12ForTheCashRewardAudience) {
    GameData::GetInstance().SetBool(NewLevelConfig::CASH_REWARD_USER_KEY, true);
    std::set<std::pair<int, int>> seen;
    for (std::uint32_t seed = 1; seed <= 6; ++seed) {
        const auto tags = TagBricks(tagLevel, seed);
        ASSERT_EQ(tags.size(), 1u) << "seed " << seed;
        EXPECT_GE(tags.begin()->first, 8);
        EXPECT_LE(tags.begin()->first, 12);
        seen.insert(*tags.begin());
    }
    EXPECT_GT(seen.size(), 1u) << "the square is drawn at random";
}

TEST_F(TagLevelTest, NoTagBrickOutsideTheAudienceOnOtherLevelsOrOnceTheLevelIsPassed) {
    EXPECT_TRUE(TagBricks(tagLevel, 1).empty()) << "not in the audience";
    GameData::GetInstance().SetBool(NewLevelConfig::CASH_REWARD_USER_KEY, true);
    int untagged = 1;
    while (NewLevelConfig::Instance().IsTagLv(untagged)) ++untagged;
    EXPECT_TRUE(TagBricks(untagged, 1).empty()) << "level " << untagged << " is no tag level";

    // As many passed levels as the tag level's id: it has been played through.
    BoardSimulation sim(1);
    for (int id = 1; id <= tagLevel; ++id) sim.Game().mPassLevelData.GetPassLevelData().Set(id, 3);
    sim.Game().mPassLevelData.SavePassLevelData();
    EXPECT_TRUE(TagBricks(tagLevel, 1).empty());
}

}  // namespace
}  // namespace rebound

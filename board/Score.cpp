// Points, stars and the gems they pay: the board's side of the scoring rules.

#include "board/BrickGame.h"
#include "board/ScoreRules.h"
#include "services/GameData.h"
#include "services/GemsStatisticsHelper.h"
#include "ui/EventDispatcher.h"
#include "ui/GameEvent.h"

namespace rebound {
namespace {

constexpr const char* ONE_SHOT_TOTAL_KEY = "GD_TOTAL_ONE_SHOT_SCORE";
/// The source code of gems earned by play.
constexpr int PLAY_GEMS_TYPE = 1;

}  // namespace

void BrickGame::AddScore(int score) {
    const int old = mCurrentLevelScore;
    mCurrentLevelScore += score * mCurrentRoundClearBrickCount;
    if (mGameMode == GameMode::OneShoot) {
        GameData& data = GameData::GetInstance();
        const ScoreRules::OneShotTotal next =
            ScoreRules::AddToOneShotTotal(data.GetInt(ONE_SHOT_TOTAL_KEY, 0), old, mCurrentLevelScore);
        if (next.gems > 0) {
            PayGems(next.gems);
            starToGems += next.gems;
        }
        data.SetInt(ONE_SHOT_TOTAL_KEY, next.total);
    } else if (mGameMode == GameMode::Normal) {
        mLevelStar = ScoreRules::LevelStars(mCurrentLevelScore, mLevelMaxScore);
    }
    EventDispatcher::TriggerEvent(GameEvent::OnScoreChangeEvent);
}

PassLevelRecord::Dictionary& BrickGameBase::GetPassLevelData() {
    return mPassLevelData.GetPassLevelData();
}

void BrickGameBase::SavePassLevelData() {
    mPassLevelData.SavePassLevelData();
}

void BrickGameBase::CulReward() {
    const int gain = mLevelStar - mPassLevelData.StarsOf(mCurrentLevelId);
    const int gems = ScoreRules::StarCycleGems(mPassLevelData.TotalStars(), gain, starInterval);
    if (gems <= 0) return;
    PayGems(gems);
    starToGems = gems;
}

void BrickGameBase::SettleLevelWin() {
    // One settlement per game, however many ways the level was emptied.
    if (mSettledGameFlag == gameFlag) return;
    mSettledGameFlag = gameFlag;
    // A win that broke no scoring brick still earns its star: stars come from the score as it stands.
    mLevelStar = ScoreRules::LevelStars(mCurrentLevelScore, mLevelMaxScore);
    CulReward();
    PassLevelRecord::Dictionary& record = GetPassLevelData();
    const int* recorded = record.Find(mCurrentLevelId);
    if (recorded && *recorded >= mLevelStar) return;
    mLevelAddStar = mLevelStar - (recorded ? *recorded : 0);
    record.Set(mCurrentLevelId, mLevelStar);
    SavePassLevelData();
}

void BrickGameBase::PayGems(int gems) {
    GameData& data = GameData::GetInstance();
    data.SetGems(data.GetGems() + gems);
    GemsStatisticsHelper::GemsGet(gems, PLAY_GEMS_TYPE);
}

}  // namespace rebound

#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "board/BrickGameBase.h"

namespace rebound {

/// The board controller the game uses: the base board plus pause, resume, revive, scoring and the
/// queries that effects and items ask.
class BrickGame : public BrickGameBase {
public:
    BrickGame();
    ~BrickGame() override;

    // ---- round control ----
    void Pause();
    void Resume();
    void Revive();
    int GetRound() const { return mRounds; }
    float GetEmissionX() const { return mEmissionX; }
    AimingLine* GetAimingLine() const { return m_AimingLine; }
    void GainControl();
    void ReleaseControl();
    void CheckLevelInTag();
    /// Whether a level gets a tag brick now (a tag level not passed yet); none until tag levels exist.
    std::function<bool(int levelId)> isTagLevelToMark;
    /// The input-blocking mask shown while balls fly back by themselves.
    engine::Node* m_Mask = nullptr;

    // ---- score ----
    void AddScore(int score) override;

    // ---- queries (every list comes from the pool: hand it back with ReleaseBrickList) ----
    BrickList& GetBricksByRow(int row);
    BrickList& GetBricksByCol(int col);
    BrickList& GetAllBricks();
    BrickList& GetBricksByRange(int centerX, int centerY, int rangeX, int rangeY);
    BrickList& GetLastRowBricks(int lastRowNum, int& reduceRow);
    BrickList& GetMaxBricksInCol(bool& needMoveDown);
    /// Up to posNum distinct empty cells (row, col) in random order; the list is reused by the next call.
    const std::vector<std::pair<int, int>>& RandomGetEmptyPositions(int posNum, int minRow, int maxRow);
    std::vector<std::vector<Brick*>>& GetBricks() { return mBricks; }
    void ReleaseBrickList(BrickList& list);

protected:
    void CheckTag() override;

private:
    int QueryRowCount() const;

    BrickListManager mBrickListManager;
    ObjectPool<BrickList> mBrickListPool{"BrickListPool", mBrickListManager};
    std::vector<std::pair<int, int>> mEmptyCells;
    std::vector<std::pair<int, int>> mEmptyResult;
};

}  // namespace rebound

#pragma once

#include <array>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "board/BrickList.h"
#include "board/BrickType.h"
#include "board/ExtraBalls.h"
#include "board/LevelSheet.h"
#include "board/PassLevelRecord.h"
#include "board/SkillBase.h"
#include "board/effects/BrickEffectPool.h"
#include "board/generation/ClassicRowGenerator.h"
#include "board/pools/ComponentPool.h"
#include "board/pools/SceneObjectPool.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Vec2.h"
#include "engine/routine/Routine.h"

namespace engine {
class Node;
class Template;
class Text;
class Collider2D;
}  // namespace engine

namespace rebound {

class AimingLine;
class Ball;
class Brick;

/// The board controller: grid, geometry, level sheets, brick creation and layout, the round cycle and the
/// counters that bricks, effects and screens read. Fields are public where other parts of the game read or
/// set them; the scene (BoardScene) fills in the references.
class BrickGameBase : public engine::Component {
public:
    static constexpr const char* BoundsBottomName = "bounds_bottom";
    static constexpr const char* BrickEffectsName = "brickEffects";
    static constexpr char BrickInfoSplitor = ';';
    static const std::array<engine::Color, 5> BRICK_COLORS;
    static constexpr int tagStartRow = 8;
    static constexpr int tagEndRow = 12;
    static constexpr float NEGATIVE_INFINITY = -std::numeric_limits<float>::infinity();

    BrickGameBase();
    ~BrickGameBase() override;

    // ---- configuration (board canvas units; origin at the lower-left corner of the brick area) ----
    int m_Width = 1080;
    int m_Height = 1368;
    int m_Rows = 14;
    int m_Cols = 11;
    int m_CellSize = 90;
    int m_Padding = 15;
    int m_Spacing = 6;
    float m_BallRadius = 15.0f;
    /// Physics units per second (1 physics unit = 100 board units).
    float m_BallSpeed = 10.0f;
    float m_BallInterval = 0.25f;
    int m_BallCountForOneShootMode = 100;
    int m_BallCountForClassicMode = 1;
    int m_BallCountExtra = 0;
    bool m_EnableCollideEffect = true;

    // ---- scene references ----
    engine::Node* m_Canvas = nullptr;
    /// One template per brick type, indexed by the type number; none for Empty and Last.
    std::array<const engine::Template*, MAX_BRICK_TYPE + 1> m_BrickTemplates{};
    engine::Node* m_BrickContainer = nullptr;
    const engine::Template* m_BallTemplate = nullptr;
    engine::Node* m_BallContainer = nullptr;
    AimingLine* m_AimingLine = nullptr;
    AimingLine* m_GuideLine = nullptr;
    engine::Text* m_BallCountText = nullptr;
    engine::Node* m_Warning = nullptr;

    // ---- grid ----
    std::vector<std::vector<Brick*>> mBricks;
    int mVisibleRowsTop = 0;
    int mBrickRestCount = 0;
    int mBrickNumberMax = 0;
    std::unordered_map<const void*, Brick*> mBrickMap;
    std::map<BrickType, SceneObjectPool> mBricksPoolDic;

    // ---- round ----
    GameMode mGameMode = GameMode::Normal;
    GameState mGameState = GameState::Ready;
    int mCurrentLevelId = 0;
    std::string mCurrentLevelName;
    int mRounds = 0;
    float mEmissionX = 0.0f;
    float mRecycleX = NEGATIVE_INFINITY;
    float mRecycleY = 0.0f;
    int mBallCount = 0;
    int m_CurrentRoundAddBallCount = 0;
    int m_NextRoundAddBallCount = 0;
    int mBallRecycleCount = 0;
    /// The live balls of the running round, each once: a ball leaves the list when it goes back to the pool.
    std::vector<Ball*> mBalls;
    ComponentPool<Ball> mBallPool{"Ball-{:02d}"};
    bool mCollectingBalls = false;
    int gameFlag = 0;
    bool firstShoot = true;
    bool hasTagBrick = false;
    Brick* tagBrick = nullptr;
    int HasGetTagBonus = 0;
    int totalBrick = 0;

    // ---- counters kept for the bricks (hit animations and break effects running now) ----
    int mBrickColliderAniCount = 0;
    int mBrickBrokenAnimCount = 0;

    // ---- score of the current game ----
    int mCurrentLevelScore = 0;
    int mCurrentRoundClearBrickCount = 0;
    int mOneShootBrickCount = 0;
    int mLevelStar = 0;
    int mLevelAddStar = 0;
    int starInterval = 60;
    int starToGems = 0;
    /// The level row's score for three stars, read at game start.
    int mLevelMaxScore = 0;

    // ---- hooks to parts of the game that live elsewhere ----
    /// Whether the game screen is the layer on top; until screens exist the board always is.
    std::function<bool()> isCurrentLayer;
    /// A win or loss reached while another layer covered the board; replayed by ReplayPendingResult.
    bool gameOverPending = false;
    bool gameWinPending = false;
    /// Loads a level sheet's text by sheet name; by default through the resource store.
    std::function<std::optional<std::string>(const std::string& sheetName)> sheetSource;

    // ---- board model ----
    void ParseLevel(const std::string& levelSheetName);
    engine::Node* GenerateBrick(int brickType, int row, int col, int count, int arg = 0);
    void LayoutBricks(float offsetY, bool ignoreCanMove);
    bool CanMoveDown(const Brick& brick) const;
    void UpdateBrickNumberMax(bool first);
    engine::Color CalBrickColor(int number) const;
    /// Index into BRICK_COLORS of CalBrickColor(number).
    int CalBrickColorIndex(int number) const;
    Brick* FindBrick(const engine::Node& node);
    /// A collider, a brick's own component, or any component on a brick's object.
    Brick* FindBrick(const engine::Component& component);
    void OnInstantiateBrick(engine::Node& go);
    /// Returns every brick of the container to its pool.
    void RecycleBricks();
    /// Resets a broken brick during a game and parks it in the pool of its type, ready for the next row.
    void RecycleBrick(Brick& brick);
    bool IsAllBrickClear() const;
    /// The bricks' break and ray-hit effects, lent to a brick while it plays one; made on first use.
    BrickEffectPool& BrickEffects();
    engine::Vec2 CellCenter(int row, int col) const;
    int GridRowCount() const { return static_cast<int>(mBricks.size()); }
    /// The brick in a cell, or none outside the grid.
    Brick* BrickAt(int row, int col) const;

    // ---- ball motion support ----
    static engine::Vec2 FixCollideNormal(engine::Vec2 normal);
    engine::Vec2 FixCollideNormal(engine::Vec2 normal, const Brick* brick, engine::Vec2 hitPosInWorld) const;

    // ---- round cycle ----
    void StartGame(GameMode gameMode, int levelId);
    void StartGame(GameMode gameMode, const std::string& levelSheetName);
    void ReallyStart();
    void OnBoardPointerDown(engine::Vec2 boardPosition);
    void OnBoardDrag(engine::Vec2 boardPosition);
    void OnBoardPointerUp(engine::Vec2 boardPosition);
    /// Lights the guide line when the player's first bounce meets the guide's, dims it otherwise.
    void CheckLineCoincide();
    void StartShooting(engine::Vec2 shootTarget);
    void OnBallStopped(Ball& ball);
    Ball& AcquireBall(bool acquireByBrick, bool needAddBalls);
    void RecycleBall(Ball& ball);
    void ClearBalls();
    void CollectBalls();
    void SetBallCountText(int count, int extra);
    void AddBallInGaming(int num, bool isBase, int flag);
    void ReduceBallInGaming(int num, bool isBase, int flag);
    void MoveDownBricksBySkill();
    int GetDownRows(bool oneRound) const;
    static bool CheckBrickType(BrickType type);
    void OnGameOver();
    void OnGameCompleted();
    void OnDangerous();
    void ShowWarining(bool isShow);
    bool IsCurrentLayer() const;
    /// Replays a win or loss that happened while the board was covered; the screen calls it when shown.
    void ReplayPendingResult();

    // ---- generated boards ----
    /// The Classic board: one generated row in the highest visible row.
    void GenerateBricksForClassicMode();
    /// Generates a Classic row into the empty cells of row r.
    void GenerateOneRowBricks(int r);
    /// The one-shot board: a generated maze in rows 4 and up.
    void GenerateBricksForOneShootMode();
    /// The Classic row generator with its counters; reset by every Classic game.
    ClassicRowGenerator mClassicRows;

    // ---- score ----
    /// Points for a cleared brick, worth more the more bricks this round has cleared.
    virtual void AddScore(int score) = 0;
    /// The passed-level record, loaded on first use.
    PassLevelRecord::Dictionary& GetPassLevelData();
    void SavePassLevelData();
    /// The star cycle's gems for the win of the current level, from the record before the win.
    void CulReward();
    /// The record itself, for the screens' star totals.
    PassLevelRecord mPassLevelData;

    // ---- extra balls ----
    /// The player's extra-ball grants; every game start takes their balls.
    ExtraBalls mExtraBalls;

protected:
    /// Chooses the tag brick of a tag level; the base board has none.
    virtual void CheckTag() {}

    engine::Routine LaunchRoutine(engine::Vec2 target, int count);
    engine::Routine GatherRoutine(int baseCount, int extraCount);
    engine::Routine MoveDownRoutine(bool oneRound);
    /// Pays gems earned by play, with their statistics.
    void PayGems(int gems);

private:
    std::optional<LevelSheet> LoadSheet(const std::string& levelSheetName) const;
    void BuildBoard(const std::string& levelSheetName);
    /// The Normal part of a win: the star cycle's gems, then the passed-level record.
    void SettleLevelWin();
    void OnBreakTagBrick();
    void ApplyRoundEndCounts(bool oneRound);

    void List(Ball& ball);
    void Unlist(Ball& ball);

    int mShotBaseCount = 0;
    int mShotExtraCount = 0;
    /// The game whose win has been settled, so a second completion pays nothing.
    int mSettledGameFlag = 0;
    std::vector<bool> mClassicFreeCells;
    BrickEffectPool mBrickEffects;
    // Skills of recycled bricks whose effects act in later rounds of this game.
    std::vector<std::unique_ptr<SkillBase>> mLastingSkills;
    // The list's storage while ClearBalls empties it, kept for the next round.
    std::vector<Ball*> mClearingBalls;
};

}  // namespace rebound

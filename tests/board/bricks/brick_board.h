/*
 * Provides the fixture and the recording skill that board tests build on. SetUp clears the
 * process-wide state, makes the scene and physics world current, builds a real board and installs
 * the brick templates, so each test starts from an empty grid with one ball. Tests then create
 * bricks through Make, act on them directly and move game time with Advance. Casts made by a
 * RecordingSkill land in the fixture's own vector, where the test can read them after the call.
 */
#pragma once

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <vector>

#include "board/Ball.h"
#include "board/BoardScene.h"
#include "board/BoardSound.h"
#include "board/Brick.h"
#include "board/BrickGame.h"
#include "board/BrickTemplates.h"
#include "board/SkillBase.h"
#include "board/effects/CollideEffectManager.h"
#include "board/effects/MaterialResorter.h"
#include "engine/app/GameLoop.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/resources/ResourceStore.h"
#include "engine/routine/RoutineScheduler.h"

namespace rebound::testing {

/// One cast as a skill saw it.
struct Cast {
    Ball* ball = nullptr;
    Brick* brick = nullptr;
    bool hasCollision = false;
    std::optional<bool> hitBySkill;
};

/// A skill that only records its casts.
class RecordingSkill : public SkillBase {
public:
    RecordingSkill(SkillTriggerType trigger, std::vector<Cast>& casts) : mTrigger(trigger), mCasts(casts) {}

    // Reads the arguments by position: ball, brick, then an optional third one. An empty first
    // slot leaves the ball null. The third is told apart by its stored type, a bool for how the
    // brick was cleared or otherwise a collision pointer; a value of another type makes any_cast
    // throw.
    void CastSkill(BrickGameBase&, AffectList& list) override {
        Cast cast;
        if (!list.empty() && list[0].has_value()) cast.ball = std::any_cast<Ball*>(list[0]);
        if (list.size() > 1) cast.brick = std::any_cast<Brick*>(list[1]);
        if (list.size() > 2) {
            if (list[2].type() == typeid(bool)) {
                cast.hitBySkill = std::any_cast<bool>(list[2]);
            } else {
                cast.hasCollision = std::any_cast<const engine::Collision2D*>(list[2]) != nullptr;
            }
        }
        mCasts.push_back(cast);
    }
    void Reset() override { ++resets; }
    SkillTriggerType Trigger() const override { return mTrigger; }
    int SkillId() const override { return 1; }

    int resets = 0;

private:
    SkillTriggerType mTrigger;
    // A reference, so the vector must outlive the skill. The fixture's vector does, because
    // TearDown destroys the board first.
    std::vector<Cast>& mCasts;
};

/// A real board (scene, physics world, containers) with the brick templates and a grid of `rows` rows,
/// driven frame by frame on the fake clock.
class BrickBoard : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        engine::Time::Reset();
        engine::RoutineScheduler::Instance().Reset();
        engine::ResourceStore::Reset();
        MaterialResorter::Reset();
        CollideEffectManager::Reset();
        BoardContent::Reset();
        BoardSound::ResetCounts();
        // The scene and world are made current before the board is built on them.
        engine::Scene::SetCurrent(scene.get());
        engine::PhysicsWorld::SetCurrent(&world);
        board = std::make_unique<BoardScene>(scene->Root(), world);
        game = &board->Game();
        BrickTemplates::Install(*game);
        // Four rows of empty cells, so Make accepts rows 0 to 3 here.
        game->mBricks.assign(4, std::vector<Brick*>(static_cast<std::size_t>(game->m_Cols), nullptr));
        game->mVisibleRowsTop = 4;
        game->mBrickNumberMax = 10;
        engine::Node& ballNode = scene->Root().CreateChild("Ball-01");
        ball = &ballNode.AddComponent<Ball>();
    }

    void TearDown() override {
        // The board goes before the scene whose root it was built on, and the current pointers are
        // cleared last.
        board.reset();
        scene.reset();
        CollideEffectManager::Reset();
        MaterialResorter::Reset();
        engine::ResourceStore::Reset();
        engine::RoutineScheduler::Instance().Reset();
        engine::Scene::SetCurrent(nullptr);
        engine::PhysicsWorld::SetCurrent(nullptr);
    }

    template <typename T = Brick>
    T& Make(BrickType type, int row, int col, int count) {
        // Generates through the game, so the brick takes its place in the grid, then looks it up
        // by node. A wrong class throws instead of returning a bad reference.
        engine::Node* node = game->GenerateBrick(static_cast<int>(type), row, col, count);
        auto* brick = dynamic_cast<T*>(game->FindBrick(*node));
        if (!brick) throw std::logic_error("brick of another class");
        return *brick;
    }

    /// Runs frames until seconds of game time have passed.
    void Advance(float seconds) {
        // Rounds to the nearest whole frame: 0.25 s gives 15 frames and 1.05 s gives 63.
        const int frames = static_cast<int>(seconds / kFrame + 0.5f);
        for (int i = 0; i < frames; ++i) loop.RunFrame(kFrame);
    }

    std::vector<Cast> casts;
    engine::PhysicsWorld world;
    // Declared before the loop, which binds to the scene it points to.
    std::unique_ptr<engine::Scene> scene = std::make_unique<engine::Scene>();
    engine::GameLoop loop{*scene};
    std::unique_ptr<BoardScene> board;
    BrickGame* game = nullptr;
    Ball* ball = nullptr;
    engine::Collision2D collision;
};

}  // namespace rebound::testing

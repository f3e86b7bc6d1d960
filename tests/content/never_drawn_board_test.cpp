#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/commands/BoardCommands.h"
#include "app/commands/BoardJson.h"
#include "app/commands/ItemUses.h"
#include "board/Ball.h"
#include "board/Brick.h"
#include "board/BrickGame.h"
#include "board/effects/CollideEffectManager.h"
#include "board/harness/BoardSimulation.h"
#include "content/ExcelDataManager.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/render/particles/ParticleSystem.h"
#include "tests/content/ContentTestBase.h"
#include "tests/content/RecordedWins.h"

namespace rebound {
namespace {

const std::filesystem::path kSource = REBOUND_SOURCE_DIR;

// Folds the bits of everything play is made of into one number per frame: a drawn and a never-drawn board
// must agree on every one of them, frame after frame.
class FrameHash {
public:
    template <typename T>
    void Add(const T& value) {
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        for (const unsigned char b : bytes) mHash = (mHash ^ b) * 0x100000001b3ull;
    }
    std::uint64_t Value() const { return mHash; }

private:
    std::uint64_t mHash = 0xcbf29ce484222325ull;
};

std::uint64_t HashOfPlay(BrickGame& game) {
    FrameHash h;
    h.Add(engine::Time::GameTime());
    h.Add(static_cast<int>(game.mGameState));
    h.Add(game.mCurrentLevelScore);
    h.Add(game.mRounds);
    h.Add(game.mBallCount);
    h.Add(game.mBallRecycleCount);
    for (const Ball* ball : game.mBalls) {
        h.Add(ball->LocalPosition());
        h.Add(ball->mVelocity);
        h.Add(static_cast<int>(ball->state));
    }
    for (const auto& line : game.GetBricks()) {
        for (Brick* brick : line) {
            if (!brick) continue;
            h.Add(brick->m_Number);
            h.Add(brick->erased);
            h.Add(static_cast<int>(brick->m_Type));
            h.Add(brick->GetNode().ActiveSelf());
            h.Add(brick->Transform().localPosition);
        }
    }
    return h.Value();
}

int LiveParticles(engine::Node& node) {
    int alive = 0;
    if (const auto* system = node.GetComponent<engine::ParticleSystem>()) alive += system->AliveCount();
    for (const auto& child : node.Children()) alive += LiveParticles(*child);
    return alive;
}

struct Played {
    std::vector<std::uint64_t> frames;
    std::string lines;
    int mostParticles = 0;
    std::size_t sparks = 0;
};

// A board played from start to end, hashed after every frame.
struct Board {
    const char* name;
    std::uint32_t seed;
    std::function<void(BoardSimulation&, std::ostream&)> play;
};

Played Play(const Board& board, BoardSimulation::Frames frames) {
    BoardSimulation sim(board.seed, BoardSimulation::Clock::Fake, frames);
    Played played;
    sim.Loop().AddAnimationSystem([&] {
        played.frames.push_back(HashOfPlay(sim.Game()));
        // A walk of the whole tree is slow; every half second shows the effects well enough.
        if (played.frames.size() % 30 == 0)
            played.mostParticles = std::max(played.mostParticles, LiveParticles(sim.Canvas()));
    });
    std::ostringstream lines;
    board.play(sim, lines);
    played.lines = lines.str();
    played.sparks = CollideEffectManager::Instance().colliderEffectPool.size();
    return played;
}

// The recorded winning shots of a shipped level, played as `rebound sim` plays them.
Board ShippedWin(int level) {
    for (const test::RecordedWin& win : test::LoadRecordedWins()) {
        if (win.level != level) continue;
        return {"recorded win", static_cast<std::uint32_t>(win.seed),
                [win](BoardSimulation& sim, std::ostream& out) {
                    ASSERT_TRUE(sim.StartLevelId(win.level));
                    const std::vector<ItemUse> uses =
                        ParseItemUses(win.items).value_or(std::vector<ItemUse>{});
                    PlayShots(sim, ParseShots(win.shots).value(), out, uses);
                    out << GameStateName(sim.Game().mGameState);
                }};
    }
    ADD_FAILURE() << "no recorded win of level " << level;
    return {"missing", 0, [](BoardSimulation&, std::ostream&) {}};
}

Board Mode(GameMode mode, int rounds, int balls) {
    return {"generated board", 3, [=](BoardSimulation& sim, std::ostream& out) {
                sim.StartMode(mode);
                for (int round = 0; round < rounds && sim.Game().mGameState == GameState::Aiming; ++round) {
                    sim.Game().mBallCount = balls;
                    const float x = 150.0f + static_cast<float>((round * 337) % 780);
                    const BoardSimulation::RoundResult result = sim.PlayShot({x, 1300.0f}, 600.0);
                    out << result.frames << ' ' << sim.Game().mCurrentLevelScore << '\n';
                }
            }};
}

class NeverDrawnBoard : public test::ContentTest {
protected:
    void SetUp() override {
        ContentTest::SetUp();
        UseAssets(kSource / "assets");
        ExcelDataManager::Instance().Init();
    }
};

// The commands that never draw skip the looks of sparks, bursts and particles; that is only sound while it
// changes nothing of play. Levels 150 and 199 hold bombs, rays, gears, iron and the add-ball and three-ball
// bricks, so every kind of effect and every timer that waits on one plays here.
TEST_F(NeverDrawnBoard, PlaysEveryFrameAsADrawnBoardWithoutTheLooks) {
    const Board boards[] = {ShippedWin(12), ShippedWin(150), ShippedWin(199),
                            Mode(GameMode::OneShoot, 1, 300), Mode(GameMode::Classic, 8, 20)};
    for (const Board& board : boards) {
        SCOPED_TRACE(board.name + std::string(" seed ") + std::to_string(board.seed));
        const Played drawn = Play(board, BoardSimulation::Frames::Drawn);
        const Played unseen = Play(board, BoardSimulation::Frames::NeverDrawn);
        ASSERT_GT(drawn.frames.size(), 60u);
        ASSERT_EQ(unseen.frames.size(), drawn.frames.size());
        for (std::size_t i = 0; i < drawn.frames.size(); ++i)
            ASSERT_EQ(unseen.frames[i], drawn.frames[i]) << "first different frame " << i;
        EXPECT_EQ(unseen.lines, drawn.lines);
        EXPECT_GT(drawn.sparks, 0u);
        EXPECT_GT(drawn.mostParticles, 0);
        EXPECT_EQ(unseen.sparks, 0u);
        EXPECT_EQ(unseen.mostParticles, 0);
    }
}

}  // namespace
}  // namespace rebound

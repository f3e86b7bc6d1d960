// Properties of whole shots on boards built to be hard: many aims, at the launch speed and at the cap.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <random>
#include <utility>
#include <vector>

#include "board/Ball.h"
#include "board/Brick.h"
#include "board/BrickGame.h"
#include "board/BrickTemplates.h"
#include "board/SkillBase.h"
#include "board/harness/BoardSimulation.h"
#include "tests/board/ScenarioFile.h"

namespace rebound {
namespace {

#if defined(__SANITIZE_ADDRESS__)
// AddressSanitizer slows every step, so half the seeds run under it. Each seed costs two shots per
// scenario in the first suite and one per speed in the trigger suite.
constexpr int SEEDS = 6;
#else
constexpr int SEEDS = 12;
#endif
constexpr int BALLS = 12;
// Simulated time. A shot still running at this limit comes back with ended false, which is how a
// ball that never returns shows up.
constexpr double SHOT_LIMIT_SECONDS = 200.0;

/// A shot toward a random direction between 7° and 173° above the launch line.
engine::Vec2 RandomAim(std::mt19937& rng, float emissionX) {
    // Keeping 7° away from the horizontal gives every aim a clear upward part: the target lies at
    // least 500 * sin 7°, about 61 units, above the launch line. At 90° it is (emissionX, 515).
    std::uniform_real_distribution<float> degrees(7.0f, 173.0f);
    const float a = degrees(rng) * std::numbers::pi_v<float> / 180.0f;
    return engine::Vec2{emissionX, 15.0f} + engine::Vec2{std::cos(a), std::sin(a)} * 500.0f;
}

struct Scenario {
    const char* file;
    float speed;
};

// Each scenario becomes a test of its own, so a failure names the board and the speed.
class ShotProperties : public ::testing::TestWithParam<Scenario> {};

TEST_P(ShotProperties, BallsStayOnTheBoardOutsideBricksAndComeHome) {
    const Scenario scenario = GetParam();
    const std::string sheet = test::ScenarioText(scenario.file);
    ASSERT_FALSE(sheet.empty());
    for (int seed = 1; seed <= SEEDS; ++seed) {
        BoardSimulation sim(static_cast<std::uint32_t>(seed));
        // The generator lives outside the shot loop, so the second shot gets a different aim,
        // while the seed alone still reproduces both.
        std::mt19937 rng(static_cast<std::uint32_t>(seed));
        for (int shot = 0; shot < 2; ++shot) {
            std::string error;
            // The second shot starts the level again on the same simulation, so restarting after a
            // played shot is covered too.
            ASSERT_TRUE(sim.StartLevel(sheet, BALLS, &error)) << error;
            // Set after the level starts and before the shot, so the scenario's speed is the one
            // in force whatever the start left there.
            sim.Game().m_BallSpeed = scenario.speed;
            const engine::Vec2 aim = RandomAim(rng, sim.Game().mEmissionX);
            const auto result = sim.PlayShot(aim, SHOT_LIMIT_SECONDS);
            const auto where = ::testing::Message()
                               << scenario.file << " speed " << scenario.speed << " seed " << seed << " aim ("
                               << aim.x << ", " << aim.y << ")";
            EXPECT_TRUE(result.ended) << where;
            EXPECT_EQ(result.escaped, 0) << where;
            EXPECT_EQ(result.embedded, 0) << where;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Boards, ShotProperties,
    ::testing::Values(Scenario{"dense_9rows.json", 10.0f}, Scenario{"dense_9rows.json", 30.0f},
                      Scenario{"corridor_horizontal.json", 10.0f},
                      Scenario{"corridor_horizontal.json", 30.0f}, Scenario{"corridor_vertical.json", 10.0f},
                      Scenario{"corridor_vertical.json", 30.0f}, Scenario{"flat_wall.json", 30.0f},
                      Scenario{"triggers.json", 30.0f}),
    [](const auto& info) {
        std::string name = info.param.file;
        // Test names may hold only letters, digits and underscores, so the extension is cut off:
        // dense_9rows.json at 10 becomes dense_9rows_speed10. Names must be unique, and speeds
        // that differ only after the decimal point would clash.
        name = name.substr(0, name.find('.'));
        return name + "_speed" + std::to_string(static_cast<int>(info.param.speed));
    });

// Records every cast of a pass-through brick's skill by ball and brick.
class PassRecorder {
public:
    // One map for the whole process, keyed by object address. Tests must clear it before each
    // simulation, or counts from an earlier one remain.
    static std::map<std::pair<const void*, const void*>, int>& Casts() {
        static std::map<std::pair<const void*, const void*>, int> casts;
        return casts;
    }
};

class CountingSkill : public SkillBase {
public:
    void CastSkill(BrickGameBase&, AffectList& list) override {
        // any_cast needs the exact stored type, so these must stay Ball* and Brick*; asking for a
        // const pointer would throw.
        const Ball* ball = std::any_cast<Ball*>(list.at(0));
        const Brick* brick = std::any_cast<Brick*>(list.at(1));
        ++PassRecorder::Casts()[{ball, brick}];
    }
    void Reset() override {}
    SkillTriggerType Trigger() const override { return SkillTriggerType::BallCollider; }
    int SkillId() const override { return 0; }
};

class TriggerCrossing : public ::testing::TestWithParam<float> {
protected:
    void SetUp() override {
        PassRecorder::Casts().clear();
        // Installed before the test body starts a level, and reset in TearDown so that later tests
        // do not get counting skills.
        BoardContent::Install(
            [](int type) -> std::unique_ptr<SkillBase> {
                if (type == static_cast<int>(BrickType::AddBall) || !IsPassThrough(type)) return nullptr;
                return std::make_unique<CountingSkill>();
            },
            {});
    }
    void TearDown() override { BoardContent::Reset(); }

    // Decides both which types get a counting skill and which bricks the test watches. The two
    // must agree, or passes would be expected from bricks that record no casts.
    static bool IsPassThrough(int type) {
        switch (static_cast<BrickType>(type)) {
            case BrickType::HorizontalRay:
            case BrickType::VerticalRay:
            case BrickType::ChangeDirection:
            case BrickType::CrossRay:
            case BrickType::HorizontalBomb:
            case BrickType::VerticalBomb:
                return true;
            default:
                return false;
        }
    }
};

TEST_P(TriggerCrossing, EveryPassThroughATriggerBrickCasts) {
    const float speed = GetParam();
    const std::string sheet = test::ScenarioText("triggers.json");
    // A pass starts when the ball's disc clearly overlaps the brick's trigger disc after being clear of it.
    const float inside = BrickTemplates::TRIGGER_RADIUS + 15.0f - 4.0f;
    // With the 15-unit ball radius, a pass starts below trigger radius + 11 and ends above trigger
    // radius + 16. The 5-unit band between keeps a ball that hovers at the rim from counting
    // twice.
    const float outside = BrickTemplates::TRIGGER_RADIUS + 15.0f + 1.0f;
    int checkedPasses = 0;
    for (int seed = 1; seed <= SEEDS; ++seed) {
        BoardSimulation sim(static_cast<std::uint32_t>(seed));
        // The multiplier keeps the aims from drawing on the same seed as the simulation.
        std::mt19937 rng(static_cast<std::uint32_t>(seed) * 7919u);
        std::string error;
        ASSERT_TRUE(sim.StartLevel(sheet, BALLS, &error)) << error;
        BrickGame& game = sim.Game();
        game.m_BallSpeed = speed;
        std::vector<Brick*> triggers;
        for (int r = 0; r < game.GridRowCount(); ++r) {
            for (int c = 0; c < game.m_Cols; ++c) {
                Brick* brick = game.BrickAt(r, c);
                if (brick && IsPassThrough(static_cast<int>(brick->m_Type))) triggers.push_back(brick);
            }
        }
        std::map<std::pair<const void*, const void*>, int> passes;
        std::map<std::pair<const void*, const void*>, bool> within;
        // Samples each flying ball after each fixed step, independently of the physics contacts.
        // The lambda refers to locals of this loop turn, so the simulation may run only while they
        // live.
        sim.Loop().AddFixedStepSystem([&] {
            for (const Ball* ball : game.mBalls) {
                if (ball->state != BallState::Shooting) continue;
                for (const Brick* brick : triggers) {
                    const float d = (ball->LocalPosition() - brick->Transform().localPosition).Length();
                    // A pair seen for the first time starts as false, that is, outside.
                    bool& in = within[{ball, brick}];
                    if (!in && d < inside) {
                        in = true;
                        ++passes[{ball, brick}];
                    } else if (in && d > outside) {
                        in = false;
                    }
                }
            }
        });
        // Each seed builds new balls and bricks that may reuse old addresses, so stale counts
        // could hide a missing cast.
        PassRecorder::Casts().clear();
        const auto result = sim.PlayShot(RandomAim(rng, game.mEmissionX), SHOT_LIMIT_SECONDS);
        ASSERT_TRUE(result.ended);
        for (const auto& [key, count] : passes) {
            checkedPasses += count;
            // At least, not equal: a graze too shallow for the sampling can still cast. A pair
            // that never cast reads as 0 and fails.
            EXPECT_GE(PassRecorder::Casts()[key], count) << "seed " << seed << " speed " << speed;
        }
    }
    // Without a minimum, the test would also pass if no ball ever crossed a trigger.
    EXPECT_GT(checkedPasses, 50);
}

INSTANTIATE_TEST_SUITE_P(Speeds, TriggerCrossing, ::testing::Values(10.0f, 30.0f), [](const auto& info) {
    return "speed" + std::to_string(static_cast<int>(info.param));
});

// Shots at the seams of a flat wall of bricks: the first bounce off the wall's underside must be flat.
TEST(FlatWall, SeamContactsBounceFlat) {
    const std::string sheet = test::ScenarioText("flat_wall.json");
    int checked = 0;
    for (int seam = 0; seam < 10; ++seam) {
        for (const float offset : {-3.0f, 0.0f, 2.0f}) {
            BoardSimulation sim(1);
            std::string error;
            ASSERT_TRUE(sim.StartLevel(sheet, 1, &error)) << error;
            BrickGame& game = sim.Game();
            game.m_BallSpeed = 30.0f;
            // The wall's underside is at y = 15 + 6 × 96; the seam between columns k and k + 1 is at 108 +
            // 96k. The ball's centre meets the underside one radius below it.
            const engine::Vec2 target{108.0f + 96.0f * static_cast<float>(seam) + offset, 591.0f - 15.0f};
            // With one ball in the level, this is the ball the shot launches.
            Ball* ball = game.mBalls[0];
            engine::Vec2 before;
            engine::Vec2 after;
            bool bounced = false;
            sim.Loop().AddFixedStepSystem([&] {
                if (bounced || ball->state != BallState::Shooting) return;
                // The first change of velocity is taken as the bounce. Returning before the
                // assignment below keeps the incoming velocity in before; the zero test skips the
                // step where no velocity has been recorded yet.
                if (before != engine::Vec2{} && ball->mVelocity != before) {
                    after = ball->mVelocity;
                    bounced = true;
                    return;
                }
                before = ball->mVelocity;
            });
            sim.PlayShot(target, SHOT_LIMIT_SECONDS);
            ASSERT_TRUE(bounced) << seam;
            const auto where = ::testing::Message() << "seam " << seam << " offset " << offset;
            // A flat bounce flips only y: (6, 8) becomes (6, -8) and both ratios are 0.75.
            // Catching a brick corner at the seam would tilt the path and change the ratio.
            // Dividing by y also makes the check independent of speed.
            EXPECT_NEAR(after.x / std::abs(after.y), before.x / std::abs(before.y), 1e-3f) << where;
            EXPECT_LT(after.y, 0.0f) << where;
            ++checked;
        }
    }
    // Ten seams times three offsets.
    EXPECT_EQ(checked, 30);
}

}  // namespace
}  // namespace rebound

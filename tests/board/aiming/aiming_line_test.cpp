#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "board/AimingLine.h"
#include "board/Ball.h"
#include "board/BrickGame.h"
#include "board/harness/BoardSimulation.h"
#include "engine/core/Node.h"
#include "engine/render/Image.h"
#include "tests/board/SheetText.h"

namespace rebound {
namespace {

using test::SheetText;

struct Laid {
    engine::Vec2 position;
    bool bounce;
};

// The board's line, aimed by hand, and what it laid, in order.
class AimingLineTest : public ::testing::Test {
protected:
    AimingLine& Start(const std::string& sheet) {
        std::string error;
        EXPECT_TRUE(sim.StartLevel(sheet, 3, &error)) << error;
        // The bricks' bodies reach their cells with the first physics step.
        sim.RunFrame();
        return *sim.Game().m_AimingLine;
    }
    static std::vector<Laid> Markers(const AimingLine& line) {
        std::vector<Laid> laid;
        for (const auto& m : line.Markers())
            laid.push_back({m.node->Transform().localPosition, m.bounceBall});
        return laid;
    }
    static int Bounces(const std::vector<Laid>& laid) {
        int n = 0;
        for (const Laid& m : laid) n += m.bounce ? 1 : 0;
        return n;
    }
    static float Degrees(engine::Vec2 d) { return std::atan2(d.y, d.x) * 180.0f / std::numbers::pi_v<float>; }

    BoardSimulation sim{3};
    // Launch point of a fresh game: the middle of the launch line.
    const engine::Vec2 launch{540.0f, 15.0f};
};

// Bricks everywhere in the top rows but the middle column.
std::string OpenMiddleColumn() {
    const std::vector<std::string> row = {"1;9", "1;9", "1;9", "1;9", "1;9", "",
                                          "1;9", "1;9", "1;9", "1;9", "1;9"};
    return SheetText({row, row, row, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}});
}

TEST_F(AimingLineTest, StraightUpAnEmptyColumnBouncesOffTheTopAndTrailsDown) {
    for (const bool gold : {false, true}) {
        SCOPED_TRACE(gold ? "gold" : "plain");
        AimingLine& line = Start(OpenMiddleColumn());
        line.SetVip(gold);
        line.OnPointerDown({540.0f, 900.0f}, 540.0f);
        const std::vector<Laid> laid = Markers(line);
        // The top wall stands at the board's height: the ball touches it with its centre a radius below.
        const engine::Vec2 contact{540.0f, 1368.0f - 15.0f};
        const int toTop = static_cast<int>(std::ceil((contact.y - launch.y) / 60.0f));
        ASSERT_EQ(laid.size(), static_cast<std::size_t>(toTop + AimingLine::TAIL_DOTS));
        EXPECT_EQ(Bounces(laid), 1);
        for (int k = 0; k < toTop; ++k) {
            const Laid& m = laid[static_cast<std::size_t>(k)];
            EXPECT_NEAR(m.position.x, 540.0f, 1e-3f);
            EXPECT_NEAR(m.position.y, launch.y + (contact.y - launch.y) * static_cast<float>(k + 1) / toTop,
                        1e-2f);
            EXPECT_EQ(m.bounce, k == toTop - 1);
        }
        for (int k = 1; k <= AimingLine::TAIL_DOTS; ++k) {
            const Laid& m = laid[static_cast<std::size_t>(toTop + k - 1)];
            EXPECT_NEAR(m.position.x, 540.0f, 1e-3f);
            EXPECT_NEAR(m.position.y, contact.y - 60.0f * static_cast<float>(k), 1e-2f) << "tail dot " << k;
        }
        EXPECT_NEAR(line.shootTarget().y, contact.y, 1e-2f);
    }
}

TEST_F(AimingLineTest, ATailTurnedDownStopsAtTheLaunchLineAndNeverReachesTheBottomPanel) {
    // One brick low above the launch point: straight up, the line bounces off its underside and its tail
    // heads back down, toward the bottom panel and the slider below the board.
    std::vector<std::vector<std::string>> lines(13);
    lines[11] = {"", "", "", "", "", "1;9"};
    for (const bool gold : {false, true}) {
        SCOPED_TRACE(gold ? "gold" : "plain");
        AimingLine& line = Start(SheetText(lines));
        line.SetVip(gold);
        line.OnPointerDown({540.0f, 900.0f}, 540.0f);
        const std::vector<Laid> laid = Markers(line);
        ASSERT_EQ(Bounces(laid), 1);
        std::size_t bounce = 0;
        while (!laid[bounce].bounce) ++bounce;
        EXPECT_LT(laid.size() - bounce - 1, static_cast<std::size_t>(AimingLine::TAIL_DOTS))
            << "the tail is cut where it would leave the board";
        for (const Laid& m : laid) {
            EXPECT_GE(m.position.y, launch.y) << "a dot under the launch line";
            EXPECT_GE(m.position.x, 15.0f);
            EXPECT_LE(m.position.x, 1065.0f);
        }
    }
}

TEST_F(AimingLineTest, FlatDragsAreHeldAtTheLimitOnBothSides) {
    struct Case {
        engine::Vec2 pointer;
        float degrees;
    };
    // The limit is (±540, 59.4) from the launch point: 6.28° above the horizontal.
    const Case cases[] = {{{1080.0f, 0.0f}, 6.277f}, {{1079.0f, 20.0f}, 6.277f}, {{0.0f, 1.0f}, 173.723f}};
    for (const Case& c : cases) {
        AimingLine& line = Start(SheetText({{}, {}, {}}));
        line.OnPointerDown(c.pointer, 540.0f);
        const std::vector<Laid> laid = Markers(line);
        ASSERT_FALSE(laid.empty());
        EXPECT_NEAR(Degrees(laid.front().position - launch), c.degrees, 0.01f) << c.pointer.x;
        EXPECT_NEAR(Degrees(line.shootTarget() - launch), c.degrees, 0.01f) << c.pointer.x;
        EXPECT_TRUE(line.OnPointerUp());
    }
}

TEST_F(AimingLineTest, GoldModeStopsAtTheSecondWallAndAimsAtTheFirstContact) {
    struct Case {
        bool gold;
        int bounces;
    };
    // Held flat to the right on an empty board the path zigzags between the side walls: the third wall
    // is one too many, so the line ends at the second with its tail; plain mode ends at the first.
    for (const Case c : {Case{true, 2}, Case{false, 1}}) {
        AimingLine& line = Start(SheetText({{}, {}, {}}));
        line.SetVip(c.gold);
        line.OnPointerDown({1080.0f, 0.0f}, 540.0f);
        const std::vector<Laid> laid = Markers(line);
        const float slope = 59.4f / 540.0f;
        const engine::Vec2 first{1065.0f, 15.0f + 525.0f * slope};
        const engine::Vec2 second{15.0f, first.y + 1050.0f * slope};
        ASSERT_EQ(Bounces(laid), c.bounces);
        std::vector<engine::Vec2> bounces;
        for (const Laid& m : laid)
            if (m.bounce) bounces.push_back(m.position);
        EXPECT_NEAR(bounces[0].x, first.x, 0.05f);
        EXPECT_NEAR(bounces[0].y, first.y, 0.05f);
        if (c.gold) {
            EXPECT_NEAR(bounces[1].x, second.x, 0.05f);
            EXPECT_NEAR(bounces[1].y, second.y, 0.05f);
        }
        // The tail leaves the last contact the way the ball would go on.
        const engine::Vec2 last = bounces.back();
        const engine::Vec2 on =
            c.gold ? engine::Vec2{1.0f, slope}.Normalized() : engine::Vec2{-1.0f, slope}.Normalized();
        ASSERT_GE(laid.size(), static_cast<std::size_t>(AimingLine::TAIL_DOTS));
        for (int k = 1; k <= AimingLine::TAIL_DOTS; ++k) {
            const Laid& m = laid[laid.size() - AimingLine::TAIL_DOTS + static_cast<std::size_t>(k - 1)];
            EXPECT_FALSE(m.bounce);
            EXPECT_NEAR(m.position.x, last.x + on.x * 60.0f * static_cast<float>(k), 0.05f);
            EXPECT_NEAR(m.position.y, last.y + on.y * 60.0f * static_cast<float>(k), 0.05f);
        }
        // However far the line goes, the shot is aimed at the end of its first segment.
        EXPECT_NEAR(line.shootTarget().x, first.x, 0.05f);
        EXPECT_NEAR(line.shootTarget().y, first.y, 0.05f);
    }
}

TEST_F(AimingLineTest, TheFirstSegmentEndsWhereTheReleasedBallFirstTouches) {
    BrickGame& game = sim.Game();
    AimingLine& line = Start(SheetText({{"1;50", "2;50", "1;50", "3;50", "1;50", "4;50"}, {}, {}, {}, {}}));
    line.OnPointerDown({20.0f, 400.0f}, game.mEmissionX);
    ASSERT_GE(Bounces(Markers(line)), 2) << "the line goes on past its first contact";
    const engine::Vec2 target = line.shootTarget();
    ASSERT_TRUE(line.OnPointerUp());
    EXPECT_FALSE(line.IsShown());
    game.StartShooting(target);
    Ball& ball = *game.mBalls[1 % game.mBalls.size()];
    // The ball flies straight until its first contact: it passes the shoot target with its centre.
    float closest = 1e9f;
    for (int frame = 0; frame < 120 && ball.state == BallState::Shooting; ++frame) {
        sim.RunFrame();
        closest = std::min(closest, (ball.LocalPosition() - target).Length());
    }
    EXPECT_LT(closest, 12.0f);
}

TEST_F(AimingLineTest, ABallPressedAgainstAWallIsAimedAlongTheLine) {
    AimingLine& line = Start(SheetText({{}, {}, {}}));
    // The ball touches the left wall; aimed flat into it, the first segment has no length.
    line.OnPointerDown({0.0f, 16.0f}, 15.0f);
    const engine::Vec2 d = line.shootTarget() - engine::Vec2{15.0f, 15.0f};
    ASSERT_GT(d.Length(), 1.0f);
    EXPECT_NEAR(Degrees(d), 173.723f, 0.01f);
    EXPECT_GE(Bounces(Markers(line)), 1);
}

TEST_F(AimingLineTest, AnAimBelowTheLaunchLineHidesTheLineUntilTheNextPress) {
    AimingLine& line = Start(SheetText({{}, {}, {}}));
    line.OnPointerDown({700.0f, 800.0f}, 540.0f);
    EXPECT_TRUE(line.IsShown());
    line.OnDrag({700.0f, -1.0f}, 540.0f);
    EXPECT_FALSE(line.IsShown());
    EXPECT_TRUE(line.Markers().empty());
    line.OnDrag({700.0f, 800.0f}, 540.0f);
    EXPECT_FALSE(line.IsShown()) << "dragging back does not revive the aim";
    EXPECT_FALSE(line.OnPointerUp());
}

TEST_F(AimingLineTest, MarkersComeBackFromTheirPoolsAndWearTheBallsSkin) {
    AimingLine& line = Start(SheetText({{"1;50", "", "1;50", "", "1;50"}, {}, {}, {}}));
    const auto childCount = [&line] {
        return line.m_AimingBallContainer->ChildCount() + line.m_CollisionBallContainer->ChildCount();
    };
    std::size_t longest = 0;
    line.OnPointerDown({100.0f, 1000.0f}, 540.0f);
    for (int i = 0; i <= 200; ++i) {
        const float x = 20.0f + 5.2f * static_cast<float>(i);
        line.OnDrag({x, 600.0f + static_cast<float>(i % 7) * 90.0f}, 540.0f);
        longest = std::max(longest, line.Markers().size());
    }
    EXPECT_LE(childCount(), longest + 5) << "objects are made only when a line is longer than any before";
    const std::size_t before = childCount();
    for (int i = 0; i <= 200; ++i)
        line.OnDrag({20.0f + 5.2f * static_cast<float>(i), 600.0f + static_cast<float>(i % 7) * 90.0f},
                    540.0f);
    EXPECT_EQ(childCount(), before) << "the same aims again make nothing new";

    engine::Node* skin = sim.Game().mBalls.front()->GetNode().FindDirectChild("skin");
    ASSERT_NE(skin, nullptr);
    skin->GetComponent<engine::Image>()->color = {250, 60, 90, 255};
    line.OnDrag({800.0f, 1200.0f}, 540.0f);
    for (const auto& m : line.Markers()) {
        if (!m.bounceBall) continue;
        EXPECT_EQ(m.node->GetComponent<BounceBall>()->skin->color, (engine::Color{250, 60, 90, 255}));
    }
}

}  // namespace
}  // namespace rebound

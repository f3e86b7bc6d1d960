/*
 * Covers the bricks with behaviour of their own: pass-through bricks, gears, irons, bombs and the
 * three-ball brick. Pass-through kinds are driven with Trigger, as if a ball crossed their
 * collider, and solid ones with Hit or with reductions that need no ball. Gears and irons also
 * react to events sent through the dispatcher, so those tests raise the event and then look at the
 * bricks. Where a skill is involved, a RecordingSkill shows how often it was cast and with which
 * arguments.
 */
#include <gtest/gtest.h>

#include "board/bricks/AddBallBrick.h"
#include "board/bricks/BallThreeBrick.h"
#include "board/bricks/BombBrick.h"
#include "board/bricks/ChangeDirectionBrick.h"
#include "board/bricks/GearBrick.h"
#include "board/bricks/IronBrick.h"
#include "board/effects/BrickAnimator.h"
#include "board/skilleffects/EffectManager.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Text.h"
#include "tests/board/bricks/brick_board.h"
#include "ui/EventDispatcher.h"
#include "ui/GameEvent.h"

namespace rebound::testing {
namespace {

// Walks a slash-separated path one direct child at a time: "square/switchsquare" finds square,
// then switchsquare under it. A missing step ends the walk and gives null. The last part has no
// slash after it, so substr receives a very large length and takes the rest of the string.
engine::Node* Child(engine::Node& node, const std::string& path) {
    engine::Node* at = &node;
    std::size_t start = 0;
    while (at && start <= path.size()) {
        const std::size_t slash = path.find('/', start);
        at = at->FindDirectChild(path.substr(start, slash - start));
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return at;
}

using SpecialBrickTest = BrickBoard;

// A ray brick has no count to use up, so each pass casts again and the brick stays on the board.
TEST_F(SpecialBrickTest, RayBrickCastsAtEveryPassAndStays) {
    auto& ray = Make<SpecialBrick>(BrickType::HorizontalRay, 0, 4, 0);
    ray.SetSkill(std::make_unique<RecordingSkill>(SkillTriggerType::BallCollider, casts));
    engine::Node& stranger = scene->Root().CreateChild("Ghost");
    // This ball hangs under a node named unlike the fixture's "Ball-01". Its pass must be ignored,
    // which is why four triggers give three casts.
    Ball& notABoardBall = stranger.AddComponent<Ball>();

    for (int pass = 0; pass < 3; ++pass) ray.Trigger(*ball, *ray.GetCollider());
    ray.Trigger(notABoardBall, *ray.GetCollider());

    ASSERT_EQ(casts.size(), 3u);
    EXPECT_EQ(casts[2].ball, ball);
    EXPECT_EQ(casts[2].brick, &ray);
    EXPECT_FALSE(ray.erased);
    EXPECT_TRUE(ray.GetNode().ActiveSelf());
}

TEST_F(SpecialBrickTest, AddBallBrickShowsItsBallsAndGoesAtTheFirstPass) {
    // Made with a count of 0, yet it is not broken on creation as a labelled square would be,
    // since this kind has no number label.
    auto& add = Make<AddBallBrick>(BrickType::AddBall, 0, 4, 0);
    add.SetSkill(std::make_unique<RecordingSkill>(SkillTriggerType::BallCollider, casts));
    EXPECT_EQ(Child(add.GetNode(), "normalEffect/ballNum")->GetComponent<engine::Text>()->text, "+1");
    EXPECT_FALSE(add.isClearTarget);

    add.Trigger(*ball, *add.GetCollider());

    EXPECT_EQ(casts.size(), 1u);
    EXPECT_TRUE(add.erased);
    // The idle look is swapped for the pickup effect while the node stays active, because the
    // effect is its child. After 63 frames the node is hidden too.
    EXPECT_TRUE(Child(add.GetNode(), "addBallEffect(Clone)")->ActiveSelf());
    EXPECT_FALSE(Child(add.GetNode(), "normalEffect")->ActiveSelf());
    // Passing bricks do not score.
    EXPECT_EQ(game->mCurrentRoundClearBrickCount, 0);
    Advance(1.05f);
    EXPECT_FALSE(add.GetNode().ActiveSelf());
}

// A skill that carries a real add-ball effect, as the content tables build it.
class AddBallSkill : public SkillBase {
public:
    explicit AddBallSkill(std::string_view param)
        : mEffect(EffectManager::Instance().GetEffectById(1, param)) {}
    void CastSkill(BrickGameBase&, AffectList&) override {}
    void Reset() override {}
    SkillTriggerType Trigger() const override { return SkillTriggerType::BallCollider; }
    int SkillId() const override { return 6; }
    const EffectBase* Effect() const override { return mEffect.get(); }

private:
    std::unique_ptr<EffectBase> mEffect;
};

TEST_F(SpecialBrickTest, AddBallBrickLabelFollowsItsSkillsBallCount) {
    auto& add = Make<AddBallBrick>(BrickType::AddBall, 0, 4, 0);
    // Looks the label up again at each call, so it reads the text as it stands after the latest
    // SetSkill.
    const auto label = [&] {
        return Child(add.GetNode(), "normalEffect/ballNum")->GetComponent<engine::Text>()->text;
    };
    add.SetSkill(std::make_unique<AddBallSkill>("ballNum:3,round:-1,isBase:1"));
    EXPECT_EQ(label(), "+3");
    // A reused brick shows the count of the skill it is given next.
    add.SetSkill(std::make_unique<AddBallSkill>("ballNum:2,round:1,isBase:0"));
    EXPECT_EQ(label(), "+2");
    // Taking the skill away must bring back the default of one ball and not leave the previous
    // "+2" standing.
    add.SetSkill(nullptr);
    EXPECT_EQ(label(), "+1");
}

// The lid blocks Hit and ReduceNum, so the number stays 5. The forced calls go past it: 5 becomes
// 3, and taking 3 more breaks the gear while it is still closed.
TEST_F(SpecialBrickTest, ClosedGearIgnoresBallsAndRaysButNotForcedReductions) {
    auto& gear = Make<GearBrick>(BrickType::Gear, 0, 0, 5);
    ASSERT_FALSE(gear.IsOpen());

    EXPECT_FALSE(gear.Hit(*ball, collision));
    gear.ReduceNum(2, HitType::Ray);
    EXPECT_EQ(gear.m_Number, 5);

    gear.ForceReduceNum(2, HitType::Ray);
    EXPECT_EQ(gear.m_Number, 3);
    gear.ForceReduceNum(3, HitType::Bomb);
    EXPECT_TRUE(gear.erased);
}

TEST_F(SpecialBrickTest, GearTogglesAtEveryRoundEndUntilReset) {
    auto& gear = Make<GearBrick>(BrickType::Gear, 0, 0, 5);
    auto& broken = Make<GearBrick>(BrickType::Gear, 0, 1, 1);
    // Breaks the second gear while closed. Being erased, it must ignore the round end that opens
    // the first one.
    broken.ForceReduceNum(1, HitType::Normal);
    auto* lid = Child(gear.GetNode(), "square/switchsquare");

    EventDispatcher::TriggerEvent(GameEvent::OnRoundEndEvent);
    EXPECT_TRUE(gear.IsOpen());
    EXPECT_FALSE(broken.IsOpen());
    EXPECT_EQ(lid->GetComponent<BrickAnimator>()->Playing(), BrickAnimator::OPEN);
    // The state changes at once but the lid turns over time, so its final angle of 45 is read
    // after 18 frames.
    Advance(0.3f);
    EXPECT_FLOAT_EQ(lid->Transform().localRotation, 45.0f);
    EXPECT_TRUE(gear.Hit(*ball, collision));

    EventDispatcher::TriggerEvent(GameEvent::OnRoundEndEvent);
    EXPECT_FALSE(gear.IsOpen());

    // A reset gear is out of play and must no longer follow round ends, or it could come back to
    // the board already open.
    gear.RecycleReset();
    EventDispatcher::TriggerEvent(GameEvent::OnRoundEndEvent);
    EXPECT_FALSE(gear.IsOpen());
}

TEST_F(SpecialBrickTest, GearShownAgainShowsItsState) {
    auto& gear = Make<GearBrick>(BrickType::Gear, 0, 0, 5);
    gear.ChangeState(true);
    auto* lid = Child(gear.GetNode(), "square/switchsquare");
    gear.GetNode().SetActive(false);
    // Turns the lid back by hand while the gear is hidden. The angle found after showing it must
    // therefore come from the stored open state and not from what was left on the node.
    lid->Transform().localRotation = 0.0f;

    gear.GetNode().SetActive(true);

    EXPECT_FLOAT_EQ(lid->Transform().localRotation, 45.0f);
}

// Reductions far above the count of 3 change nothing, whether by ray or by bomb. ForceClear is the
// way to remove an iron, and it does not add to the cleared bricks.
TEST_F(SpecialBrickTest, IronIsWornDownByNothingButItsForcedClear) {
    auto& iron = Make<IronBrick>(BrickType::Iron, 0, 0, 3);
    EXPECT_FALSE(iron.m_CanMove);

    EXPECT_FALSE(iron.Hit(*ball, collision));
    iron.ReduceNum(50, HitType::Ray);
    iron.ReduceNum(50, HitType::Bomb);
    EXPECT_FALSE(iron.erased);

    iron.ForceClear(HitType::Ray);
    EXPECT_TRUE(iron.erased);
    EXPECT_EQ(game->mCurrentRoundClearBrickCount, 0);
}

// Two irons receive the same event, and the item-made flag alone decides which of them goes.
TEST_F(SpecialBrickTest, ItemMadeIronGoesWhenAllBallsAreBack) {
    auto& made = Make<IronBrick>(BrickType::Iron, 0, 0, 3);
    auto& placed = Make<IronBrick>(BrickType::Iron, 0, 1, 3);
    made.SetItemMade(true);

    EventDispatcher::TriggerEvent(GameEvent::OnAllBallRecycleEvent);

    EXPECT_TRUE(made.erased);
    EXPECT_FALSE(placed.erased);
}

TEST_F(SpecialBrickTest, ThreeBallCastsWithItsLastBallAndHowItWasCleared) {
    struct Case {
        const char* name;
        bool bySkill;
    };
    for (const Case c : {Case{"ball", false}, Case{"skill", true}}) {
        SCOPED_TRACE(c.name);
        casts.clear();
        // The two cases use columns 0 and 1, since the first brick is not removed from the grid
        // before the second is made.
        auto& three = Make<BallThreeBrick>(BrickType::BallThree, 0, c.bySkill ? 1 : 0, 2);
        three.SetSkill(std::make_unique<RecordingSkill>(SkillTriggerType::BrickClear, casts));
        // The first hit lowers the count from 2 to 1 and gives the brick a ball to remember. The
        // skill case passes no ball to ReduceNum, so the ball in its cast has to come from this
        // hit.
        three.Hit(*ball, collision);
        if (c.bySkill) {
            // Set before the reduction, because the clear skill is cast during that call and
            // passes the flag on.
            three.SetHitBySkill(true);
            three.ReduceNum(5, HitType::Ray);
        } else {
            three.Hit(*ball, collision);
        }
        ASSERT_EQ(casts.size(), 1u);
        EXPECT_EQ(casts[0].ball, ball);
        EXPECT_EQ(casts[0].brick, &three);
        // Compares an optional with a bool, so a cast that came without the flag fails in both
        // cases, even where false is expected.
        EXPECT_EQ(casts[0].hitBySkill, c.bySkill);
    }
}

TEST_F(SpecialBrickTest, ClearSkillOfASpecialBrickIsCastOnceWithoutABall) {
    auto& bomb = Make<BombBrick>(BrickType::Bomb, 0, 0, 2);
    bomb.SetSkill(std::make_unique<RecordingSkill>(SkillTriggerType::BrickClear, casts));

    // Breaks the bomb without any ball having touched it, so the recorded ball stays null. The
    // ClearBrick that follows meets an erased brick and must not cast a second time.
    bomb.ReduceNum(5, HitType::Normal);
    bomb.ClearBrick(HitType::Normal);

    ASSERT_EQ(casts.size(), 1u);
    EXPECT_EQ(casts[0].ball, nullptr);
    EXPECT_EQ(casts[0].brick, &bomb);
    // Both kinds of break show the one explosion.
    EXPECT_TRUE(Child(bomb.GetNode(), "bombEffect(Clone)")->ActiveSelf());
}

TEST_F(SpecialBrickTest, ChangeDirectionPointsItsEmitter) {
    auto& turn = Make<ChangeDirectionBrick>(BrickType::ChangeDirection, 0, 0, 0);
    engine::Node* emitter = Child(turn.GetNode(), "square/emitter");
    ASSERT_FALSE(emitter->ActiveSelf());

    // The emitter stays hidden until a direction is set. Setting one shows it and turns it by the
    // same angle, sign included, and the reset hides it again for the next use.
    turn.SetShapeRotation(-30.0f);

    EXPECT_TRUE(emitter->ActiveSelf());
    EXPECT_FLOAT_EQ(emitter->Transform().localRotation, -30.0f);
    turn.RecycleReset();
    EXPECT_FALSE(emitter->ActiveSelf());
}

}  // namespace
}  // namespace rebound::testing

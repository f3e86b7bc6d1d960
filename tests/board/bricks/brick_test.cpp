/*
 * Follows ordinary bricks through hits, breaks and the effects that go with them. Hit stands for a
 * ball striking the brick and may be refused, while ReduceNum and ClearBrick act without a ball.
 * The tests check the brick's own state together with the game's counters, then advance the fake
 * clock to see effects end and bricks hide. The limit tests fill the board past sixteen
 * simultaneous animations, and the tag tests listen for the events a tagged brick sends.
 */
#include <gtest/gtest.h>

#include "board/Brick.h"
#include "board/bricks/AddBallBrick.h"
#include "board/bricks/BombBrick.h"
#include "board/bricks/GearBrick.h"
#include "board/bricks/IronBrick.h"
#include "board/effects/BrickAnimator.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Text.h"
#include "tests/board/bricks/brick_board.h"
#include "ui/EventDispatcher.h"
#include "ui/GameEvent.h"

namespace rebound::testing {
namespace {

engine::Node& Square(Brick& brick) {
    return *brick.GetNode().FindDirectChild("square");
}

const engine::Text& Label(Brick& brick) {
    return *Square(brick).FindDirectChild("number")->GetComponent<engine::Text>();
}

// Effects hang under the brick as copies, hence the suffix on the name. The result is null when
// the effect was not borrowed or has already gone back.
engine::Node* Effect(Brick& brick, const std::string& name) {
    return brick.GetNode().FindDirectChild(name + "(Clone)");
}

// Effects are borrowed from the board only to be played: one that never played is not there at all.
bool Showing(Brick& brick, const std::string& name) {
    const engine::Node* effect = Effect(brick, name);
    return effect && effect->ActiveSelf();
}

using BrickHitTest = BrickBoard;

// A count of 1 makes the first hit the last one. Square and collider go off at once, but the
// brick's node must stay active because the break effect is its child and would vanish with it.
TEST_F(BrickHitTest, LastHitBreaksScoresAndHidesAfterTheEffect) {
    Brick& brick = Make(BrickType::Square, 0, 0, 1);
    ASSERT_TRUE(brick.isClearTarget);

    EXPECT_TRUE(brick.Hit(*ball, collision));

    EXPECT_EQ(Label(brick).text, "0");
    EXPECT_TRUE(brick.erased);
    EXPECT_FALSE(Square(brick).ActiveSelf());
    EXPECT_FALSE(brick.GetCollider()->Enabled());
    EXPECT_EQ(game->mCurrentRoundClearBrickCount, 1);
    EXPECT_EQ(game->mOneShootBrickCount, 1);
    EXPECT_EQ(game->mCurrentLevelScore, 10);
    EXPECT_EQ(BoardSound::BrickBreakCount(), 1);
    EXPECT_TRUE(Effect(brick, "broken")->ActiveSelf());
    // A spent brick no longer counts hits.
    EXPECT_FALSE(brick.Hit(*ball, collision));

    // 174 frames leave the node active and 12 more, 3.1 s in total, find it hidden. The two checks
    // bracket the end of the effect without fixing the exact frame.
    Advance(2.9f);
    EXPECT_TRUE(brick.GetNode().ActiveSelf());
    Advance(0.2f);
    EXPECT_FALSE(brick.GetNode().ActiveSelf());
}

// The two bricks break one after the other, with enough time between them for the first effect to
// end. Finding the same node under the second brick proves that it was handed on and not created
// anew.
TEST_F(BrickHitTest, ABreakEffectGoesBackToTheBoardOnceOverAndServesTheNextBreak) {
    Brick& first = Make(BrickType::Square, 0, 0, 1);
    Brick& second = Make(BrickType::Square, 0, 1, 1);
    first.ReduceNum(1, HitType::Normal);
    engine::Node* effect = Effect(first, "broken");
    ASSERT_NE(effect, nullptr);

    Advance(3.1f);
    EXPECT_FALSE(first.GetNode().ActiveSelf());
    EXPECT_EQ(Effect(first, "broken"), nullptr);

    second.ReduceNum(1, HitType::Normal);
    EXPECT_EQ(Effect(second, "broken"), effect);
    EXPECT_TRUE(effect->ActiveSelf());
}

TEST_F(BrickHitTest, HitLowersTheNumberAndRecolours) {
    Brick& brick = Make(BrickType::Square, 0, 0, 10);
    // The colour for 10 is set first, so the later match with the colour for 9 must come from the
    // hit itself.
    brick.SetColor(game->CalBrickColor(10));

    EXPECT_TRUE(brick.Hit(*ball, collision));

    EXPECT_EQ(brick.m_Number, 9);
    EXPECT_EQ(Label(brick).text, "9");
    EXPECT_EQ(brick.mCurrentColor, game->CalBrickColor(9));
    EXPECT_FALSE(brick.erased);
}

// The open flag matters for gears alone; the counts flag is the expected answer of Hit.
struct HitCase {
    const char* name;
    BrickType type;
    int count;
    bool open;
    bool counts;
};

// Which kinds accept a solid hit: iron never, a gear only while open, the pass-through kinds (no number)
// never; the numbered kinds always.
TEST_F(BrickHitTest, WhichKindsCountAHit) {
    const HitCase cases[] = {
        {"square", BrickType::Square, 5, false, true},
        {"triangle", BrickType::Left, 5, false, true},
        {"iron", BrickType::Iron, 5, false, false},
        {"closed gear", BrickType::Gear, 5, false, false},
        {"open gear", BrickType::Gear, 5, true, true},
        {"bomb", BrickType::Bomb, 5, false, true},
        {"three-ball", BrickType::BallThree, 5, false, true},
        {"row ray", BrickType::HorizontalRay, 0, false, false},
        {"bomb row", BrickType::HorizontalBomb, 0, false, false},
    };
    int col = 0;
    for (const HitCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own column in row 1, so no brick takes the cell of an earlier one.
        Brick& brick = Make(c.type, 1, col++, c.count);
        if (auto* gear = dynamic_cast<GearBrick*>(&brick)) gear->ChangeState(c.open);
        // The number is read back from the brick and not taken from the table, so the check holds
        // for kinds that keep a number other than the count passed to Make. A refused hit must
        // leave it as it was.
        const int before = brick.m_Number;
        EXPECT_EQ(brick.Hit(*ball, collision), c.counts);
        EXPECT_EQ(brick.m_Number, c.counts ? before - 1 : before);
    }
}

TEST_F(BrickHitTest, CountedHitCastsTheHitSkillWithBallBrickAndCollision) {
    Brick& brick = Make(BrickType::Square, 0, 0, 3);
    // The skill is triggered by a ball collision, so one counted hit on a brick that survives,
    // going from 3 to 2, must already cast it.
    brick.SetSkill(std::make_unique<RecordingSkill>(SkillTriggerType::BallCollider, casts));

    brick.Hit(*ball, collision);

    ASSERT_EQ(casts.size(), 1u);
    EXPECT_EQ(casts[0].ball, ball);
    EXPECT_EQ(casts[0].brick, &brick);
    EXPECT_TRUE(casts[0].hasCollision);
}

TEST_F(BrickHitTest, SheetCellWithoutCountBreaksALabelledBrickAtOnce) {
    // Left standing, a labelled brick holding 0 could never be hit down and would block the win.
    Brick& brick = Make(BrickType::Square, 0, 0, 0);
    EXPECT_TRUE(brick.erased);
    // The brick must not be left as a clear target either, since it was broken before play began.
    EXPECT_FALSE(brick.isClearTarget);
}

using BrickLimitTest = BrickBoard;

TEST_F(BrickLimitTest, SeventeenBreaksAtOnceShowSixteenEffects) {
    std::vector<Brick*> bricks;
    // Places eleven bricks in row 0 and six in row 1, so the last one, index 16, sits at row 1,
    // column 5. Each has a count of 1 and breaks at the first reduction.
    for (int i = 0; i < 17; ++i) bricks.push_back(&Make(BrickType::Square, i / 11, i % 11, 1));

    for (Brick* brick : bricks) brick->ReduceNum(1, HitType::Normal);

    for (int i = 0; i < 16; ++i) {
        EXPECT_TRUE(Effect(*bricks[static_cast<std::size_t>(i)], "broken")->ActiveSelf()) << i;
        EXPECT_TRUE(bricks[static_cast<std::size_t>(i)]->GetNode().ActiveSelf()) << i;
    }
    // The seventeenth break finds the limit reached. With no effect to wait for, its node is
    // hidden at once.
    EXPECT_FALSE(bricks[16]->GetNode().ActiveSelf());
    EXPECT_FALSE(Showing(*bricks[16], "broken"));
    EXPECT_EQ(game->mBrickBrokenAnimCount, 16);
    // Every break still scored.
    EXPECT_EQ(game->mCurrentRoundClearBrickCount, 17);

    // After 63 frames the counter is back at zero, well before the roughly 3 s that a broken
    // brick's node stays active. The limit therefore covers the start of the effects and not their
    // whole length.
    Advance(1.05f);
    EXPECT_EQ(game->mBrickBrokenAnimCount, 0);
}

TEST_F(BrickLimitTest, SeventeenHitsAtOnceAnimateSixteenBricks) {
    std::vector<Brick*> bricks;
    for (int i = 0; i < 17; ++i) bricks.push_back(&Make(BrickType::Square, i / 11, i % 11, 5));

    for (Brick* brick : bricks) EXPECT_TRUE(brick->Hit(*ball, collision));

    // Asks the animator on the square which clip it is playing, since the hit pulse runs there and
    // not on the brick's own node.
    auto animated = [](Brick& b) {
        return Square(b).GetComponent<BrickAnimator>()->Playing() == BrickAnimator::TRIGGER_COLLIDER;
    };
    for (int i = 0; i < 16; ++i) EXPECT_TRUE(animated(*bricks[static_cast<std::size_t>(i)])) << i;
    EXPECT_FALSE(animated(*bricks[16]));
    // The limit drops the animation but not the hit: the number still goes from 5 to 4.
    EXPECT_EQ(bricks[16]->m_Number, 4);

    Advance(0.25f);
    EXPECT_EQ(game->mBrickColliderAniCount, 0);
    // The pulse changes the square's scale, so it must end at exactly 1 or bricks would stay
    // slightly misshapen after a hit.
    EXPECT_EQ(Square(*bricks[0]).Transform().localScale, (engine::Vec2{1.0f, 1.0f}));
}

// Nobody sees a board that is never drawn: its bricks take their hits, and hold their place in the board's
// count of hit animations, without the frame-by-frame squash.
TEST_F(BrickLimitTest, ABoardNeverDrawnSkipsTheHitPulseButNotTheHit) {
    Brick& brick = Make(BrickType::Square, 0, 0, 5);
    const BrickAnimator& animator = *Square(brick).GetComponent<BrickAnimator>();
    scene->SetNeverDrawn(true);
    EXPECT_TRUE(brick.Hit(*ball, collision));
    EXPECT_EQ(brick.m_Number, 4);
    // The hit still takes its place in the count although nothing is playing. Without that, the
    // limit would behave differently on a board that is not drawn.
    EXPECT_EQ(game->mBrickColliderAniCount, 1);
    EXPECT_FALSE(animator.IsPlaying());
    EXPECT_EQ(Square(brick).Transform().localScale, (engine::Vec2{1.0f, 1.0f}));

    scene->SetNeverDrawn(false);
    // Lets the first hit's place in the count run out before the next hit, which must play again
    // now that the scene is drawn.
    Advance(0.25f);
    EXPECT_TRUE(brick.Hit(*ball, collision));
    EXPECT_EQ(animator.Playing(), BrickAnimator::TRIGGER_COLLIDER);
}

TEST_F(BrickLimitTest, EffectsOffHideTheBrokenBrickAtOnce) {
    game->m_EnableCollideEffect = false;
    Brick& brick = Make(BrickType::Square, 0, 0, 2);

    // Takes the whole count of 2 in one ray hit, so both the break effect and the ray effect would
    // be due if effects were on.
    brick.ReduceNum(2, HitType::Ray);

    EXPECT_FALSE(brick.GetNode().ActiveSelf());
    EXPECT_EQ(game->mBrickBrokenAnimCount, 0);
    EXPECT_FALSE(Showing(brick, "rayHitEffect"));
}

TEST_F(BrickLimitTest, RayHitShowsForALittleWhile) {
    Brick& brick = Make(BrickType::Square, 0, 0, 9);

    brick.ReduceNum(1, HitType::Ray);
    engine::Node* effect = Effect(brick, "rayHitEffect");
    EXPECT_TRUE(effect->ActiveSelf());
    Advance(0.3f);
    EXPECT_TRUE(effect->ActiveSelf());
    Advance(0.15f);
    EXPECT_FALSE(effect->ActiveSelf());
}

using TagBrickTest = BrickBoard;

// Counts the break events and keeps the position sent with each gift event, so a second report
// would show up in either.
struct TagListener {
    void OnBreak() { ++breaks; }
    void OnGift(const engine::Vec2& p) { gifts.push_back(p); }
    int breaks = 0;
    std::vector<engine::Vec2> gifts;
};

TEST_F(TagBrickTest, BrokenTwiceInOneFrameReportsOnce) {
    TagListener listener;
    // The same delegate values are used to add and to remove the listeners. They point at a
    // listener on the stack, so removal comes before the ASSERT below, which could leave the test
    // early and keep a dangling pointer registered.
    const auto onBreak = EventDispatcher::Func::Of<&TagListener::OnBreak>(&listener);
    const auto onGift = EventDispatcherOf<engine::Vec2>::Func::Of<&TagListener::OnGift>(&listener);
    EventDispatcher::AddEventListener(GameEvent::OnBreakTagBrick, onBreak);
    EventDispatcherOf<engine::Vec2>::AddEventListener(GameEvent::OnAddTagGift, onGift);

    Brick& brick = Make(BrickType::Square, 2, 3, 4);
    brick.MakeTag();
    EXPECT_EQ(Label(brick).color, (engine::Color{0, 0, 0, 255}));
    // Takes 10 from a brick holding 4, which breaks it, and then clears it again in the same
    // frame. The second call must add neither an event nor a point to the clear count.
    brick.ReduceNum(10, HitType::Bomb);
    brick.ClearBrick(HitType::Normal);

    EventDispatcher::RemoveEventListener(GameEvent::OnBreakTagBrick, onBreak);
    EventDispatcherOf<engine::Vec2>::RemoveEventListener(GameEvent::OnAddTagGift, onGift);
    EXPECT_EQ(listener.breaks, 1);
    ASSERT_EQ(listener.gifts.size(), 1u);
    EXPECT_EQ(listener.gifts[0], brick.Transform().WorldPosition());
    EXPECT_EQ(game->mCurrentRoundClearBrickCount, 1);
}

TEST_F(TagBrickTest, GiftAppearsUnderTheBrickAndGoesAfterItsTime) {
    Brick& brick = Make(BrickType::Square, 0, 0, 4);

    brick.PlayTagEffect();
    ASSERT_NE(Effect(brick, "giftAppear"), nullptr);
    // Checked after 72 frames and again after 81, so the gift ends between 1.2 and 1.35 s. Its end
    // is seen by the node leaving the brick, not just by its being switched off.
    Advance(1.2f);
    EXPECT_NE(Effect(brick, "giftAppear"), nullptr);
    Advance(0.15f);
    EXPECT_EQ(Effect(brick, "giftAppear"), nullptr);
}

}  // namespace
}  // namespace rebound::testing

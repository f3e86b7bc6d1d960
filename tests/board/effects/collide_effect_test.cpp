/*
 * Exercises the board's effects through the CollideEffectManager singleton: sparks from a pool of
 * ten, row and column beams kept per coordinate, and the earthquake; a last test covers the
 * template loader. The fixture builds a board and hands it to the manager. The tests then start
 * effects, move time on with Advance and read the manager's own containers to see which nodes are
 * active. Timing is checked with a margin around each duration, such as 0.3 s for a beam and 0.5 s
 * for a spark.
 */
#include <gtest/gtest.h>

#include "board/effects/CollideEffectManager.h"
#include "board/effects/EffectPaths.h"
#include "board/effects/MaterialResorter.h"
#include "engine/core/Template.h"
#include "tests/board/bricks/brick_board.h"

namespace rebound::testing {
namespace {

class CollideEffectTest : public BrickBoard {
protected:
    void SetUp() override {
        // The base set-up has to run first, because Init is given the board it prepares.
        BrickBoard::SetUp();
        effects.Init(*game);
    }

    // Bound once per test and still used after Reset in the container test, so Reset has to leave
    // the instance at the same address.
    CollideEffectManager& effects = CollideEffectManager::Instance();
};

TEST_F(CollideEffectTest, EffectsLiveInTheBoardsContainer) {
    // The board scene brings its own container, drawn after the bricks so effects show on top of them.
    ASSERT_NE(effects.m_EffectContainer, nullptr);
    engine::Node& board = game->GetNode();
    EXPECT_EQ(effects.m_EffectContainer, board.FindDirectChild("effectContainer"));
    EXPECT_GT(effects.m_EffectContainer->SiblingIndex(), game->m_BrickContainer->SiblingIndex());
    EXPECT_LT(effects.m_EffectContainer->SiblingIndex(), game->m_BallContainer->SiblingIndex());

    // A board without one gets it inside the brick container.
    engine::Node* sceneContainer = effects.m_EffectContainer;
    CollideEffectManager::Reset();
    // With the old container renamed, the board has no child called effectContainer, and Init must
    // fall back to the brick container.
    sceneContainer->SetName("retired");
    effects.Init(*game);
    EXPECT_EQ(effects.m_EffectContainer->Parent(), game->m_BrickContainer);
}

TEST_F(CollideEffectTest, EleventhSparkReusesTheFirstAndSparksGoOut) {
    for (int i = 0; i < 10; ++i) effects.PlayCollideEffect({100.0f + 10.0f * i, 200.0f});
    ASSERT_EQ(effects.colliderEffectPool.size(), 10u);
    engine::Node* first = effects.colliderEffectPool[0];

    // Puts 0.1 s between the first ten sparks and the eleventh, so a restarted spark can be told
    // from one that just runs on.
    Advance(0.1f);
    effects.PlayCollideEffect({700.0f, 800.0f});

    EXPECT_EQ(effects.colliderEffectPool.size(), 10u);
    EXPECT_EQ(first->Transform().WorldPosition(), (engine::Vec2{700.0f, 800.0f}));
    EXPECT_TRUE(first->ActiveSelf());
    // The others run out at half a second; the restarted one keeps its own full half second.
    Advance(0.45f);
    EXPECT_FALSE(effects.colliderEffectPool[1]->ActiveSelf());
    EXPECT_TRUE(first->ActiveSelf());
    // The restarted spark is now 0.45 + 0.1 = 0.55 s old, past its half second.
    Advance(0.1f);
    EXPECT_FALSE(first->ActiveSelf());
}

TEST_F(CollideEffectTest, RowBeamsOnOneLineAreThrottled) {
    struct Case {
        float gap;
        bool secondBeam;
    };
    for (const Case c : {Case{0.2f, false}, Case{0.5f, true}}) {
        SCOPED_TRACE(c.gap);
        // Each gap gets its own height, 500 and 800, so the throttle of one case cannot affect the
        // other. The same variable serves as the map key below, so the float matches exactly.
        const float y = 300.0f + c.gap * 1000.0f;
        effects.PlayHorizontalClearEffect(y, false);
        engine::Node* beam = effects.m_HorizontalClearEffectDic.at(y);
        EXPECT_TRUE(beam->ActiveSelf());
        Advance(c.gap);
        // After a gap of 0.2 s this call is ignored, and the beam is 0.45 s old at the check, past
        // its 0.3 s. After 0.5 s it starts the beam anew, which is then only 0.25 s old.
        effects.PlayHorizontalClearEffect(y, false);
        // A beam lasts 0.3 s: only a second start keeps it lit this long after the first.
        Advance(0.25f);
        EXPECT_EQ(beam->ActiveSelf(), c.secondBeam);
        Advance(1.0f);
    }
}

// Rows and columns are kept in separate maps, so equal coordinates must share neither a node nor a
// throttle.
TEST_F(CollideEffectTest, RowAndColumnBeamsAtEqualCoordinatesBothPlay) {
    effects.PlayHorizontalClearEffect(444.0f, false);
    effects.PlayVerticalClearEffect(444.0f, false);
    // Passing true asks for the large kind. No time has passed since the small row beam, so the
    // call must be dropped without leaving an entry in the map of large beams.
    effects.PlayHorizontalClearEffect(444.0f, true);

    engine::Node* row = effects.m_HorizontalClearEffectDic.at(444.0f);
    engine::Node* col = effects.m_VerticalClearEffectDic.at(444.0f);
    EXPECT_NE(row, col);
    EXPECT_TRUE(row->ActiveSelf());
    EXPECT_TRUE(col->ActiveSelf());
    // The large kind shares the row's throttle.
    EXPECT_EQ(effects.m_HorizontalClearAllEffectDic.count(444.0f), 0u);
    // The row beam spans the board at the row's height; the column beam rises from the bottom.
    EXPECT_FLOAT_EQ(row->Transform().WorldPosition().y, 444.0f);
    EXPECT_FLOAT_EQ(row->Transform().Size().x, static_cast<float>(game->m_Width));
    EXPECT_FLOAT_EQ(col->Transform().WorldPosition().x, 444.0f);
    EXPECT_FLOAT_EQ(col->Transform().Size().y, static_cast<float>(game->m_Height));
    Advance(0.35f);
    EXPECT_FALSE(row->ActiveSelf());
    EXPECT_FALSE(col->ActiveSelf());
}

// With the switch off not even a spark node is created, while a large beam and the earthquake
// still start.
TEST_F(CollideEffectTest, EffectsOffStopSparksButNotBeamsOrTheQuake) {
    game->m_EnableCollideEffect = false;

    effects.PlayCollideEffect({100.0f, 100.0f});
    effects.PlayHorizontalClearEffect(500.0f, true);
    effects.PlayEarchquakeEffect();

    EXPECT_TRUE(effects.colliderEffectPool.empty());
    EXPECT_TRUE(effects.m_HorizontalClearAllEffectDic.at(500.0f)->ActiveSelf());
    ASSERT_NE(effects.m_Earthquake, nullptr);
    EXPECT_TRUE(effects.m_Earthquake->ActiveSelf());
}

TEST_F(CollideEffectTest, EarthquakeShakesTheBrickBodiesThenRests) {
    Brick& brick = Make(BrickType::Square, 1, 1, 5);
    // The visible part is a child of the brick node, so it can be shifted without moving the brick
    // itself.
    engine::Node& body = *brick.GetNode().FindDirectChild("square");
    const engine::Vec2 home = brick.Transform().localPosition;

    effects.PlayEarchquakeEffect();
    Advance(0.5f);
    EXPECT_GT(body.Transform().localPosition.Length(), 0.0f);
    // Only the look trembles; the brick and its collider stay in their cell.
    EXPECT_EQ(brick.Transform().localPosition, home);

    // Brings the total to 3.1 s, by which time the quake is over. The body must be back at exactly
    // zero, or a quake would leave the bricks slightly off their cells.
    Advance(2.6f);
    EXPECT_FALSE(effects.m_Earthquake->ActiveSelf());
    EXPECT_EQ(body.Transform().localPosition, (engine::Vec2{}));
}

using MaterialResorterTest = BrickBoard;

// Found templates are kept by path, but failed lookups are not: a path that gave null must work as
// soon as a template is registered for it.
TEST_F(MaterialResorterTest, LoadsOncePerPathAndRetriesWhatWasMissing) {
    MaterialResorter& loader = MaterialResorter::Instance();
    const auto first = loader.LoadTemplateAndResort(EffectPaths::COLLIDE);
    ASSERT_NE(first, nullptr);
    // Re-registering does not replace what the loader already holds.
    engine::ResourceStore::RegisterTemplate(std::string(EffectPaths::COLLIDE), engine::Template("other", [] {
                                                return std::make_unique<engine::Node>("x");
                                            }));
    EXPECT_EQ(loader.LoadTemplateAndResort(EffectPaths::COLLIDE), first);

    EXPECT_EQ(loader.LoadTemplateAndResort("BrickGame/Effect/later"), nullptr);
    EXPECT_EQ(loader.mLoadedTemplates.count("BrickGame/Effect/later"), 0u);
    engine::ResourceStore::RegisterTemplate("BrickGame/Effect/later", engine::Template("later", [] {
                                                return std::make_unique<engine::Node>("y");
                                            }));
    EXPECT_NE(loader.LoadTemplateAndResort("BrickGame/Effect/later"), nullptr);
}

}  // namespace
}  // namespace rebound::testing

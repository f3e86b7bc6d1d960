/*
 * Checks the sheet player's keys on a simulated board. A key is queued in the loop's input and
 * acts in the next RunFrame.
 */
#include <gtest/gtest.h>

#include <string>

#include "board/BrickGame.h"
#include "board/harness/BoardSimulation.h"
#include "engine/app/GameLoop.h"
#include "screens/PlaySheetScreen.h"
#include "tests/board/SheetText.h"

namespace rebound {
namespace {

TEST(PlaySheet, KeysCollectRestartAndEscapeCloses) {
    BoardSimulation sim(2);
    const std::string sheet = test::SheetText({{"1;5"}, {}, {}});
    ASSERT_TRUE(sim.StartLevel(sheet, 3));
    PlaySheetScreen::Build(sim, sheet, 3);
    BrickGame& game = sim.Game();
    // Puts balls in flight first, so that there is something to collect.
    game.StartShooting({540.0f, 1300.0f});
    sim.RunFrame();
    sim.Loop().Input().PushKey('c');
    sim.RunFrame();
    EXPECT_TRUE(game.mCollectingBalls);
    // Noted before the restart, since only the step of one matters and not the number itself.
    const int flag = game.gameFlag;
    sim.Loop().Input().PushKey('r');
    sim.RunFrame();
    EXPECT_EQ(game.gameFlag, flag + 1);
    EXPECT_EQ(game.mGameState, GameState::Aiming);
    EXPECT_FALSE(sim.Loop().QuitRequested());
    sim.Loop().Input().PushBack();
    sim.RunFrame();
    EXPECT_TRUE(sim.Loop().QuitRequested()) << "Escape closes the designer's window";
}

}  // namespace
}  // namespace rebound

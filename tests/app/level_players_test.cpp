#include <gtest/gtest.h>

#include "app/commands/BoardCommands.h"
#include "app/commands/LevelPlayers.h"
#include "board/BrickGame.h"
#include "board/harness/BoardSimulation.h"
#include "tests/board/SheetText.h"

namespace rebound {
namespace {

// One ball shot level along the launch line bounces between the left wall and a brick of a thousand points
// at the right end of the only line, one counted hit per crossing: a round of some fourteen minutes of
// play that loses a point every second. The players must see it end, as sim does, and not judge the aim
// by a board cut off after ten minutes.
TEST(LevelPlayers, ARoundThatGrindsOnLongerThanTenMinutesIsPlayedToItsEnd) {
    BoardSimulation sim(5);
    ASSERT_TRUE(sim.StartLevel(test::SheetText({{"", "", "", "", "", "", "", "", "", "", "1;1000"}}), 1));
    const double start = sim.SimSeconds();
    const AimOutcome outcome = LevelPlayer::PlayAim(sim, {1000.0f, 15.0f});
    EXPECT_GT(sim.SimSeconds() - start, SimCommand::ROUND_TIMEOUT_SECONDS);
    EXPECT_TRUE(outcome.Won());
    EXPECT_EQ(outcome.rest, 0);
}

}  // namespace
}  // namespace rebound

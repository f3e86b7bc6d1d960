#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

namespace rebound {

class BrickGame;

/// Wins a level that a clearing item has just emptied, once its beams have been seen. It lives on the
/// board's object, so a pending win goes with the board; a win pending for one game is never given to
/// the next.
class LevelCompletion : public engine::Component {
public:
    static constexpr float DELAY_SECONDS = 2.0f;

    /// What follows a clearing item: the win when it emptied a level or a one-shot board, else the move-down
    /// it asks for (only from aiming: a move-down in the middle of a shot would strand its balls).
    static void AfterItemClear(BrickGame& game, bool wantsMoveDown);
    /// Blocks the board's input and, DELAY_SECONDS of game time later, completes the game running now.
    /// A second request for the same game while the first waits changes nothing.
    static void Schedule(BrickGame& game);
    /// Whether a win waits for the game running now.
    static bool IsPending(const BrickGame& game);
    /// The blocking mask that keeps the player from shooting at an emptied board.
    static void ShowMask(BrickGame& game, bool state);

private:
    engine::Routine CompleteLater(BrickGame& game, int flag);

    std::optional<int> mPendingFlag;
};

}  // namespace rebound

#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace engine {
class Node;
}

namespace rebound {

class BrickGame;

/// The praise that pops up over the board after a round that cleared many bricks at once, each word with
/// its voice: "good", "great", "amazing", "unbelievable".
class InspiringTipController : public engine::Component {
public:
    static constexpr std::array<std::string_view, 4> TIP_NAMES{"good", "great", "amazing", "unbelievable"};
    /// Levels of fewer bricks than this praise a share of them cleared, larger ones a count.
    static constexpr int SMALL_LEVEL = 28;

    /// The controller of the game screen; none before it is built and after it is gone.
    static InspiringTipController* Instance() { return sInstance; }
    /// Builds the four tips, hidden, over parent, for the rounds of game.
    static InspiringTipController& Build(engine::Node& parent, BrickGame& game);
    /// The tip a round earns: an index into TIP_NAMES, or -1 for none.
    static int TipFor(int oneShootBrickCount, int totalBrickCount);

    ~InspiringTipController() override;

    /// Hides every tip; a new game starts without one.
    void InitParam();
    /// Pops up the tip a round earns, with its sound.
    void Show(int oneShootBrickCount, int totalBrickCount);

    std::array<engine::Node*, 4> tipObjs{};
    /// The name of the tip shown last; empty until one shows.
    std::string lastTipStr;

private:
    void OnGameStart();
    void OnAllBallRecycle();

    static inline InspiringTipController* sInstance = nullptr;
    BrickGame* mGame = nullptr;
};

}  // namespace rebound

#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

namespace rebound {

class ExtraBalls;

/// The level select's offer of five extra balls for an hour, paid in gems: the purchase with its one
/// confirmation per screen life and the gem shortage, and the time the running grant has left.
class ExtraBallOffer {
public:
    static constexpr int PRICE = 15;
    static constexpr int BALLS = 5;
    static constexpr std::int64_t SECONDS = 3600;
    static constexpr std::string_view CONFIRM = "Will you Spend 15 Gem to add 5 balls?";
    /// The gem spending and shortage code of the purchase.
    static constexpr int GEMS_CODE = 3;

    /// onBought runs after every purchase; onShortage opens the box that offers the gem shop.
    ExtraBallOffer(ExtraBalls& balls, std::function<void()> onBought, std::function<void()> onShortage)
        : mBalls(balls), mOnBought(std::move(onBought)), mOnShortage(std::move(onShortage)) {}

    /// The player pressed the offer: the first time the box asks, later it buys at once; with too few
    /// gems nothing is charged and the box offers the shop.
    void OnAddBall();
    /// The running grant's time left as "hh:mm:ss", or "0" when none runs; written into out, which keeps
    /// its buffer.
    void RemainingText(std::int64_t now, std::string& out);
    /// Seconds as "hh:mm:ss" (hours past 99 keep all their digits).
    static void FormatRemaining(std::int64_t seconds, std::string& out);

    /// Cleared once the box has asked; a new screen asks again.
    bool isFirstShowConfirmDialogOnAddBallBtn = true;

private:
    void Buy();

    ExtraBalls& mBalls;
    std::function<void()> mOnBought;
    std::function<void()> mOnShortage;
};

}  // namespace rebound

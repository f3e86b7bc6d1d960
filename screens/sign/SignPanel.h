#pragma once

#include <vector>

#include "engine/routine/Routine.h"
#include "ui/layers/LayerMain.h"

namespace engine {
class Node;
class Text;
}  // namespace engine

namespace rebound {

class GameScreen;
class LevelPanel;
class SignItem;

/// The daily sign-in: a cycle of seven reward boxes, one signed per calendar day, and once a day an
/// extra reward for a video (or for gems when no video can be had) tied to the day last signed.
class SignPanel : public LayerMain {
public:
    /// Message.what: opened by the level select by itself, or by the player's button.
    static constexpr int OPENED_BY_ITSELF = 1;
    static constexpr int OPENED_BY_PLAYER = 2;
    static constexpr int CYCLE_DAYS = 7;
    static constexpr int EXTRA_PRICE = 20;
    /// The gem statistics' code of the extra reward bought with gems.
    static constexpr int EXTRA_SPEND_TYPE = 6;
    static constexpr const char* SIGN_DAY = "sign_day";
    static constexpr const char* CURRENT_SIGN_DAY = "CURRENT_SIGN_DAY";
    static constexpr const char* LAST_SIGN_TIME = "LAST_SING_TIME";
    static constexpr const char* EXTRA_DAY = "extra_day";
    static constexpr const char* EXTRA_WATCH_VIDEO_TIME = "EXTRA_WATCH_VIDEO_TIME";
    static constexpr const char* FIRST_SIGN = "first_sign";
    static constexpr const char* NO_VIDEO_MESSAGE =
        "Video Loading Failed. Will you want to cost 20 Gems to get extra reward?";

    /// Builds the screen, inactive, under parent; its rewards go to game's board.
    static SignPanel& Build(engine::Node& parent, GameScreen& game);

    /// Whether a sign-in (or, isExtra, an extra reward) is due now: on another day of the month than the
    /// last one, or more than a day after it.
    static bool CanSign(bool isExtra);
    /// The level select's sign button.
    static void OpenByPlayer(LayerManager& manager);
    /// The level select's showing step: opens the screen when a sign-in is due, except the very first
    /// time, which only arms it for the next showing. True when it was opened.
    static bool OpenByItselfIfDue(LayerManager& manager);

    /// Finds the level select among the manager's layers: closing tells it to open nothing more by itself.
    void OnCreate() override;
    void OnShow() override { Refresh(); }
    bool HandleMessage(const Message& msg) override;
    void OnClick(engine::Node& go) override;

    /// Redraws the boxes, the extra reward's look and the two buttons from the stored days.
    void Refresh();

    /// The `what` of the message that opened the screen.
    int signType = 0;
    /// The boxes, index = day − 1.
    std::vector<SignItem*> mItems;

private:
    void Sign();
    void WatchVideo();
    void PayExtraWithGems(int day);
    void CompleteExtra(bool gemsUsed);
    engine::Routine OfferShopLater();
    SignItem* ItemOfDay(int day) const;

    GameScreen* mGame = nullptr;
    LevelPanel* mLevels = nullptr;
    engine::Node* mDoubleLook = nullptr;
    engine::Node* mGemsLook = nullptr;
    engine::Text* mExtraGems = nullptr;
    engine::Node* mSignBtn = nullptr;
    engine::Node* mSignMask = nullptr;
    engine::Node* mWatchBtn = nullptr;
    engine::Node* mWatchMask = nullptr;
};

}  // namespace rebound

#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "content/ItemBase.h"
#include "engine/core/Color.h"
#include "engine/input/PointerHandler.h"

namespace engine {
class Image;
class Node;
class Text;
}  // namespace engine

namespace rebound {

class BrickGame;

/// One button of the game screen's item bar: it casts its item on the board, from the inventory, for
/// gems, or free on the item's first level, and shows whether the item is locked, held or for sale.
/// The looks are child nodes the template provides; the button only switches them on and off.
class ActiveItem : public engine::PointerHandler {
public:
    /// The gem shortage message of the confirm box.
    static constexpr std::string_view NOT_ENOUGH_GEMS = "Don't have enough Gems, Go shop some Gems?";
    /// Seconds after a use before the button takes taps again.
    static constexpr float interval = 0.5f;
    /// The icon's alpha never drops below this during the cooldown.
    static constexpr float MIN_COOLDOWN_ALPHA = 0.2f;
    /// Alpha of the icon of a one-use-per-round item whose use is spent (135/255).
    static constexpr std::uint8_t DIM_ALPHA = 135;

    // ---- template fields ----
    int m_ItemId = 0;
    engine::Text* m_JewelCount = nullptr;
    engine::Node* m_JewelIcon = nullptr;
    engine::Node* m_Body = nullptr;
    engine::Node* m_Lock = nullptr;
    engine::Node* m_HighLight = nullptr;
    /// The icon whose colour shows a spent round use and the cooldown.
    engine::Image* m_Icon = nullptr;
    /// The board the item acts on; its mode, level and passed-level record decide the look.
    BrickGame* m_BrickGame = nullptr;

    // ---- hooks to the game screen ----
    /// Opens the confirm box with this message, whose "sure" opens the shop on its gems tab and whose
    /// cancel does nothing. Without it the shortage is only logged.
    std::function<void(std::string_view message)> showConfirmDialog;
    /// Runs on every tap before it acts: the button's press feedback.
    std::function<void()> onTapped;

    // ---- state ----
    int mItemCount = 0;
    bool isOneRound = false;
    int useCountOneRound = 1;
    bool isLock = false;
    bool isNormalMode = false;
    int curUnlockLvs = 1;
    std::map<int, int> itemFirstLv;

    /// What a tap does.
    void OnClick();
    /// Shows the normal, locked or highlighted look and locks the button as the level and mode ask.
    void RefreshLook();
    /// "x" + the count held, or the price beside the gem icon when none is held.
    void RefreshText();
    bool IsCoolingDown() const { return mCoolingDown; }

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnPointerUp(const engine::PointerEvent& event) override;

private:
    void OnRoundEnd();
    void OnGameStart();
    /// Casts the item (built beforehand, so that nothing is charged for an item that cannot be made) and
    /// keeps it: its effect may still act at a round's or the game's end.
    void Use(std::unique_ptr<ItemBase> item);
    void AfterUse();
    void StartCooldown();
    bool OnFirstLevel() const;
    int StatisticsLevel() const;
    int Price() const;

    engine::Color mIconColor;
    engine::Color mDimColor;
    bool mCoolingDown = false;
    float mCooldownTimer = 0.0f;
    bool mSubscribed = false;
    /// The items used in this game. An effect outlives its cast (balls granted for a round are taken back
    /// at its end), so the item and its skill live until the next game starts.
    std::vector<std::unique_ptr<ItemBase>> mItemsInPlay;
    /// How many of them (the first ones) belong to games before this one, to be let go at the next frame.
    std::size_t mItemsOfEarlierGames = 0;
};

}  // namespace rebound

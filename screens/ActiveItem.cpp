/*
 * Runs one item button. A tap that passes the lock, round and cooldown checks builds the item,
 * settles the cost (nothing on its first level, else one from the inventory, else gems), casts it
 * and refreshes the button. Start has to load the first-level table before RefreshLook reads it,
 * and it subscribes to the round-end and game-start events that restore the round use. Used items
 * are kept in a list that Update trims after a new game has started.
 */
#include "screens/ActiveItem.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "board/BoardStatistics.h"
#include "board/BrickGame.h"
#include "content/ItemData.h"
#include "content/ItemManager.h"
#include "content/ItemRules.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/render/Image.h"
#include "engine/render/Text.h"
#include "services/GameData.h"
#include "services/GemsStatisticsHelper.h"
#include "ui/EventDispatcher.h"
#include "ui/GameEvent.h"

namespace rebound {
namespace {

// Spending code of an item bought on the spot in a game.
constexpr int GEMS_SPENT_ON_ITEM = 1;

void SetShown(engine::Node* node, bool shown) {
    if (node && node->ActiveSelf() != shown) node->SetActive(shown);
}

// The point is brought into the rectangle's local space first, since RectMin and Size are compared
// there. Points on the edge count as inside.
bool Contains(const engine::RectTransform& transform, engine::Vec2 canvasPosition) {
    const engine::Vec2 local = transform.WorldToLocal(canvasPosition);
    const engine::Vec2 min = transform.RectMin();
    const engine::Vec2 size = transform.Size();
    return local.x >= min.x && local.x <= min.x + size.x && local.y >= min.y && local.y <= min.y + size.y;
}

}  // namespace

void ActiveItem::Start() {
    if (m_Icon) {
        // Taken before anything recolours the icon, because RefreshLook puts this colour back when
        // a round use returns.
        mIconColor = m_Icon->color;
        mDimColor = mIconColor.WithAlpha(DIM_ALPHA);
    }
    // These two ids are limited to one use per round; the other items get the cooldown instead.
    isOneRound = m_ItemId == 100 || m_ItemId == 103;
    useCountOneRound = 1;
    itemFirstLv = ItemRules::FirstLevels();
    EventDispatcher::AddEventListener(GameEvent::OnRoundEndEvent,
                                      EventDispatcher::Func::Of<&ActiveItem::OnRoundEnd>(this));
    EventDispatcher::AddEventListener(GameEvent::OnGameStartEvent,
                                      EventDispatcher::Func::Of<&ActiveItem::OnGameStart>(this));
    mSubscribed = true;
    RefreshLook();
    RefreshText();
}

void ActiveItem::OnDestroy() {
    // List and count are reset together: Update erases that many items from the front, so the
    // count must not exceed the list's size.
    mItemsInPlay.clear();
    mItemsOfEarlierGames = 0;
    if (!mSubscribed) return;
    EventDispatcher::RemoveEventListener(GameEvent::OnRoundEndEvent,
                                         EventDispatcher::Func::Of<&ActiveItem::OnRoundEnd>(this));
    EventDispatcher::RemoveEventListener(GameEvent::OnGameStartEvent,
                                         EventDispatcher::Func::Of<&ActiveItem::OnGameStart>(this));
    mSubscribed = false;
}

void ActiveItem::OnPointerUp(const engine::PointerEvent& event) {
    // A press that slides off the button before its release is no tap.
    if (!Contains(Transform(), event.position)) return;
    // Runs ahead of the checks in OnClick, so a locked or cooling button still gives its feedback.
    if (onTapped) onTapped();
    OnClick();
}

void ActiveItem::OnClick() {
    if (isLock) {
        engine::Log::Info("ActiveItem >>>ISLOCK");
        return;
    }
    // The use comes back in OnRoundEnd or OnGameStart.
    if (isOneRound && useCountOneRound <= 0) return;
    if (mCoolingDown) return;
    if (!m_BrickGame) {
        engine::Log::Warning("ActiveItem {} has no board to act on", m_ItemId);
        return;
    }
    ItemManager& items = ItemManager::Instance();
    // Built before anything is charged: a use that cannot happen costs nothing.
    std::unique_ptr<ItemBase> item = items.GetItemById(m_ItemId);
    if (!item) {
        engine::Log::Warning("ActiveItem {} has no item and skill rows; nothing used", m_ItemId);
        return;
    }
    const int level = StatisticsLevel();
    const int statisticsType = ItemRules::StatisticsType(m_ItemId);

    // On the first level neither the inventory nor the gems are touched, and no use is uploaded.
    if (OnFirstLevel()) {
        Use(std::move(item));
    } else if (items.GetItemCount(m_ItemId) <= 0) {
        GameData& data = GameData::GetInstance();
        const int price = Price();
        // Holding exactly the price is enough: 50 gems buy an item priced 50 and leave 0. A
        // refused purchase returns before AfterUse, so it costs no round use and starts no
        // cooldown.
        if (data.GetGems() < price) {
            GemsStatisticsHelper::GemsLack(GEMS_SPENT_ON_ITEM, statisticsType, level);
            if (showConfirmDialog) {
                showConfirmDialog(NOT_ENOUGH_GEMS);
            } else {
                engine::Log::Info("ActiveItem {}", NOT_ENOUGH_GEMS);
            }
            RefreshText();
            return;
        }
        data.SetGems(data.GetGems() - price);
        GemsStatisticsHelper::GemsExpend(GEMS_SPENT_ON_ITEM, statisticsType, level);
        Use(std::move(item));
        // The third argument tells how the use was paid: "2" with gems, "1" from the inventory.
        BoardStatistics::Upload103Statistics("bricks_prop_use", std::to_string(statisticsType), "2",
                                             std::to_string(level));
    } else {
        items.RemoveItem(m_ItemId, 1);
        Use(std::move(item));
        BoardStatistics::Upload103Statistics("bricks_prop_use", std::to_string(statisticsType), "1",
                                             std::to_string(level));
    }
    AfterUse();
}

// Dereferences the item and the board, both of which OnClick has checked.
void ActiveItem::Use(std::unique_ptr<ItemBase> item) {
    AffectList affectList;
    item->UseItem(*m_BrickGame, affectList);
    mItemsInPlay.push_back(std::move(item));
}

void ActiveItem::AfterUse() {
    // Lowered before RefreshLook, which dims the icon by this count.
    if (isOneRound) useCountOneRound = std::max(0, useCountOneRound - 1);
    RefreshLook();
    if (!isOneRound) StartCooldown();
    RefreshText();
}

void ActiveItem::StartCooldown() {
    mCooldownTimer = 0.0f;
    mCoolingDown = true;
}

void ActiveItem::Update() {
    if (mItemsOfEarlierGames > 0) {
        // Items are appended, so those of earlier games sit in front; one cast between the game's
        // start and this frame lies behind them and stays.
        mItemsInPlay.erase(mItemsInPlay.begin(),
                           mItemsInPlay.begin() + static_cast<std::ptrdiff_t>(mItemsOfEarlierGames));
        mItemsOfEarlierGames = 0;
    }
    if (!mCoolingDown) return;
    mCooldownTimer += engine::Time::DeltaTime();
    // The icon fades in with the share of the interval that has passed: 0.05 s gives 0.1, raised
    // to 0.2, and 0.25 s gives 0.5. At the interval's end the clamp yields 1, so the last step
    // leaves it opaque.
    const float alpha = std::clamp(std::max(mCooldownTimer / interval, MIN_COOLDOWN_ALPHA), 0.0f, 1.0f);
    if (m_Icon)
        m_Icon->color = engine::Color{255, 255, 255, static_cast<std::uint8_t>(std::lround(alpha * 255.0f))};
    if (mCooldownTimer >= interval) mCoolingDown = false;
}

void ActiveItem::RefreshLook() {
    isNormalMode = m_BrickGame && m_BrickGame->mGameMode == GameMode::Normal;
    // One past the number of passed levels: with 4 passed this is 5, so an item whose first level
    // is 6 is still locked in Normal mode.
    curUnlockLvs = (m_BrickGame ? static_cast<int>(m_BrickGame->GetPassLevelData().Size()) : 0) + 1;
    const auto first = itemFirstLv.find(m_ItemId);
    // An item missing from the table gets 0 and is therefore not locked.
    const int firstLevel = first == itemFirstLv.end() ? 0 : first->second;
    const bool onFirstLevel = OnFirstLevel();
    isLock = isNormalMode && curUnlockLvs < firstLevel;
    // On the item's first level the highlight stands in for the body.
    SetShown(m_Body, (!isNormalMode || curUnlockLvs >= firstLevel) && !onFirstLevel);
    SetShown(m_HighLight, onFirstLevel);
    SetShown(m_Lock, isLock);
    // Other items are left out because Update sets their icon colour during the cooldown.
    if (isOneRound && !isLock && m_Icon) m_Icon->color = useCountOneRound <= 0 ? mDimColor : mIconColor;
}

void ActiveItem::RefreshText() {
    mItemCount = ItemManager::Instance().GetItemCount(m_ItemId);
    const bool forSale = mItemCount <= 0;
    SetShown(m_JewelIcon, forSale);
    if (m_JewelCount)
        m_JewelCount->text = forSale ? std::to_string(Price()) : "x" + std::to_string(mItemCount);
}

void ActiveItem::OnRoundEnd() {
    if (isOneRound) useCountOneRound = 1;
    RefreshLook();
}

void ActiveItem::OnGameStart() {
    // Released at the next frame, outside this event's delivery, in case one of them listens for it too.
    mItemsOfEarlierGames = mItemsInPlay.size();
    if (isOneRound) useCountOneRound = 1;
    RefreshLook();
    RefreshText();
}

bool ActiveItem::OnFirstLevel() const {
    if (!m_BrickGame || m_BrickGame->mGameMode != GameMode::Normal) return false;
    const auto first = itemFirstLv.find(m_ItemId);
    return first != itemFirstLv.end() && m_BrickGame->mCurrentLevelId == first->second;
}

// Normal reports the level id, OneShoot 0 and Classic -1. A button without a board is treated as
// Normal and reports 0.
int ActiveItem::StatisticsLevel() const {
    switch (m_BrickGame ? m_BrickGame->mGameMode : GameMode::Normal) {
        case GameMode::OneShoot:
            return 0;
        case GameMode::Classic:
            return -1;
        default:
            return m_BrickGame ? m_BrickGame->mCurrentLevelId : 0;
    }
}

int ActiveItem::Price() const {
    const ItemData* row = ItemData::Instance().Find(m_ItemId);
    return row ? row->price : 0;
}

}  // namespace rebound

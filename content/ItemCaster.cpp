#include "content/ItemCaster.h"

#include "board/BrickGame.h"
#include "content/ItemBase.h"
#include "content/ItemData.h"
#include "content/ItemManager.h"
#include "content/ItemType.h"

namespace rebound {

ItemCaster::ItemCaster() = default;
ItemCaster::~ItemCaster() = default;

bool ItemCaster::IsActiveItem(int itemId) {
    const ItemData* row = ItemData::Instance().Find(itemId);
    return row && row->type == static_cast<int>(ItemType::Active) &&
           ItemManager::Instance().GetItemById(itemId);
}

bool ItemCaster::Cast(BrickGame& game, int itemId) {
    if (!IsActiveItem(itemId)) return false;
    std::unique_ptr<ItemBase> item = ItemManager::Instance().GetItemById(itemId);
    AffectList affectList;
    item->UseItem(game, affectList);
    // A lasting effect (a laser for the round) belongs to its item, so the item outlives the cast.
    mItemsInPlay.push_back(std::move(item));
    return true;
}

}  // namespace rebound

#pragma once

#include <memory>
#include <string_view>

#include "content/ItemBase.h"
#include "services/OrderedDictionary.h"

namespace rebound {

class ObtainedItemsView;

/// The player's item inventory (item id → count held) and the one way the game grants gems. The
/// inventory lives in the platform storage under "itemList" as the dictionary envelope
/// {"keys":[…],"values":[…]}, in the order the items were first added, and is written after every change.
class ItemManager {
public:
    static constexpr std::string_view ITEM_LIST_KEY = "itemList";
    /// The popup sprite of a gem grant.
    static constexpr std::string_view GEMS_SPRITE = "gems";

    using ItemDictionary = OrderedDictionary<int, int>;

    static ItemManager& Instance();
    /// A fresh, empty inventory; for tests.
    static void ResetForTests();

    /// Reads the inventory. A missing key is an empty inventory; stored text that does not parse is
    /// logged and read as empty, and stays in the storage untouched until the game writes a new inventory.
    void Init();

    /// Where obtained items are shown; none (the default) only logs them.
    void SetObtainedItemsView(ObtainedItemsView* view) { mObtainedView = view; }

    ItemDictionary& GetItemList() { return mItemDic; }
    /// A new item of the item row id with a new skill from the row's skill, or none when either row is
    /// missing.
    std::unique_ptr<ItemBase> GetItemById(int id) const;
    /// The count held, 0 when absent.
    int GetItemCount(int itemId) const;
    /// Adds num (creating the entry), shows the popup with the item's icon when isShowDialog, saves and
    /// triggers "OnActiveItemChange".
    void AddItem(int id, int num, bool isShowDialog);
    /// Takes num away; an entry at 0 or below is removed. Saves; no event. Absent items are left alone.
    void RemoveItem(int id, int num);
    void SaveItemList();
    /// Adds num gems through the player data store, reports the gain (type is its source code) and, when
    /// showObtainDialog, shows the popup with the gem sprite.
    void AddGems(int num, int type, bool showObtainDialog);

private:
    ItemManager() = default;
    /// Shows an entry on the installed view; logged when there is none.
    void ShowObtained(std::string_view icon, int num);

    ItemDictionary mItemDic;
    ObtainedItemsView* mObtainedView = nullptr;
};

}  // namespace rebound

/*
 * Keeps the counts of held items, builds items ready to cast, and grants gems. Init must run
 * before the first change: AddItem and RemoveItem write the whole dictionary back, so a change
 * made earlier would overwrite the stored inventory. Gems do not pass through the dictionary but
 * go to GameData. Both kinds of grant share ShowObtained for the popup.
 */
#include "content/ItemManager.h"

#include <algorithm>
#include <limits>
#include <string>

#include "content/ItemData.h"
#include "content/NormalSkill.h"
#include "content/ObtainedItemsView.h"
#include "content/SkillManager.h"
#include "engine/core/Log.h"
#include "engine/storage/KeyValueStorage.h"
#include "services/GameData.h"
#include "services/GemsStatisticsHelper.h"
#include "services/JsonSerialization.h"
#include "ui/EventDispatcher.h"
#include "ui/GameEvent.h"

namespace rebound {
namespace {

// Counts and balances stop at the ends of int rather than wrapping into a negative number.
int SaturatingAdd(int a, int b) {
    // Added in long long, where the sum of two ints fits: 2147483647 + 1 gives 2147483648 there
    // and comes back as 2147483647.
    const long long sum = static_cast<long long>(a) + b;
    if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(sum);
}

}  // namespace

ItemManager& ItemManager::Instance() {
    static ItemManager instance;
    return instance;
}

void ItemManager::ResetForTests() {
    // Empties only the dictionary in memory; the stored text and the installed view stay as they
    // are.
    Instance().mItemDic = {};
}

void ItemManager::Init() {
    const std::string text = engine::PlayerStorage::Get().GetString(ITEM_LIST_KEY, "{}");
    try {
        mItemDic = JsonSerialization<int, int>::FromJsonText(text).ToDictionary();
    } catch (const JsonSerializationError& error) {
        // Not written back here: the text stays as it is until the inventory next changes.
        engine::Log::Error("ItemManager stored {} is unreadable ({}); starting with an empty inventory",
                           ITEM_LIST_KEY, error.what());
        mItemDic = {};
    }
}

std::unique_ptr<ItemBase> ItemManager::GetItemById(int id) const {
    const ItemData* row = ItemData::Instance().Find(id);
    if (!row) return nullptr;
    std::unique_ptr<NormalSkill> skill = SkillManager::Instance().GetSkillById(row->skill);
    // An item is not built without its skill, so a caller that gets one can cast it without
    // checking for a skill.
    if (!skill) {
        engine::Log::Warning("ItemManager item {} casts skill {}, which the skill table lacks", id,
                             row->skill);
        return nullptr;
    }
    auto item = std::make_unique<NormalItem>(id);
    item->SetSkill(std::move(skill));
    return item;
}

int ItemManager::GetItemCount(int itemId) const {
    // Find instead of [], so that asking for an item does not leave an entry of 0 behind.
    const int* count = mItemDic.Find(itemId);
    return count ? *count : 0;
}

void ItemManager::AddItem(int id, int num, bool isShowDialog) {
    int& count = mItemDic[id];
    count = SaturatingAdd(count, num);
    if (isShowDialog) {
        const ItemData* row = ItemData::Instance().Find(id);
        // An id without a row is still counted and saved; its popup just gets an empty icon name.
        ShowObtained(row ? std::string_view(row->icon) : std::string_view(), num);
    }
    SaveItemList();
    // Comes last, so listeners find the new count both in memory and in storage.
    EventDispatcher::TriggerEvent(GameEvent::OnActiveItemChange);
}

void ItemManager::RemoveItem(int id, int num) {
    int* count = mItemDic.Find(id);
    if (!count) return;
    // With 3 held, taking 5 leaves -2 and the entry goes; taking 1 leaves 2. A negative num raises
    // the count, which is why the result is also capped at the top of int.
    const long long left = static_cast<long long>(*count) - num;
    if (left <= 0) {
        mItemDic.Remove(id);
    } else {
        *count = static_cast<int>(std::min<long long>(left, std::numeric_limits<int>::max()));
    }
    SaveItemList();
}

void ItemManager::SaveItemList() {
    engine::PlayerStorage::Get().SetString(ITEM_LIST_KEY, JsonSerialization<int, int>(mItemDic).ToJsonText());
}

void ItemManager::AddGems(int num, int type, bool showObtainDialog) {
    GameData& data = GameData::GetInstance();
    data.SetGems(SaturatingAdd(data.GetGems(), num));
    // Reports num as it was asked for, even when the balance stopped at the end of int and changed
    // by less.
    GemsStatisticsHelper::GemsGet(num, type);
    if (showObtainDialog) ShowObtained(GEMS_SPRITE, num);
}

void ItemManager::ShowObtained(std::string_view icon, int num) {
    if (!mObtainedView) {
        engine::Log::Warning("ItemManager no obtained-item popup; {} X{} not shown", icon, num);
        return;
    }
    mObtainedView->ShowObtained(icon, num);
}

}  // namespace rebound

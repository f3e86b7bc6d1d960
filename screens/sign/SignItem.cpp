/*
 * Builds the card of one sign-in day, shows its state and pays out its rewards. Build copies the
 * day's data into the component and lays out the box, glow and signed veil; Start later adds the
 * reward pictures along the foot. ShowState sets what is visible and the flag that Sign tests, so
 * a day signed on this item is not paid by Sign again. Both the daily and the extra reward go
 * through GiveDayReward, told apart by the gain type, except where the extra is gems alone.
 */
#include "screens/sign/SignItem.h"

#include <string>
#include <vector>

#include "board/ExtraBalls.h"
#include "content/ItemData.h"
#include "content/ItemManager.h"
#include "engine/core/Node.h"
#include "engine/render/Image.h"
#include "screens/ScreenParts.h"
#include "screens/ScreenStyle.h"
#include "services/TimeUtil.h"
#include "ui/Layout.h"

namespace rebound {
namespace {

constexpr engine::Color CARD{44, 50, 78, 255};
// Partly transparent, so the opened box can still be seen beneath the veil.
constexpr engine::Color SIGNED_VEIL{10, 12, 20, 150};
constexpr engine::Color CHECK{72, 206, 110, 255};
constexpr engine::Color GLOW{255, 214, 84, 150};
constexpr float ENTRY_WIDTH = 96.0f;
constexpr float ENTRY_ICON = 56.0f;

struct Entry {
    std::string sprite;
    std::string text;
};

// What the day gives, as the pictures and counts along the foot of its box.
std::vector<Entry> EntriesOf(const SignDay& day) {
    // The tests match those in GiveDayReward, so a part of the reward that would not be given gets
    // no picture either.
    std::vector<Entry> entries;
    if (day.m_JewelCount > 0) entries.push_back({"gems", "X" + std::to_string(day.m_JewelCount)});
    for (const auto& [id, count] :
         {std::pair{day.m_ItemId, day.m_ItemCount}, {day.m_ItemId2, day.m_ItemCount2}}) {
        if (id <= 0 || count <= 0) continue;
        // An item the table does not know has no picture to show.
        if (const ItemData* row = ItemData::Instance().Find(id))
            entries.push_back({row->icon, "X" + std::to_string(count)});
    }
    // Both the count and the time must be set, but the number shown is the fixed EXTRA_BALLS, the
    // same one GiveDayReward hands out.
    if (day.m_AddBallCount > 0 && day.m_AddBallTime > 0)
        entries.push_back({"item_add_balls", "+" + std::to_string(SignItem::EXTRA_BALLS)});
    return entries;
}

}  // namespace

// The order of building is the order of layers: the glow goes behind the boxes, and the signed
// flag comes after them so that it covers them.
SignItem& SignItem::Build(engine::Node& parent, const SignDay& day, engine::Vec2 position,
                          engine::Vec2 size) {
    engine::Node& root = Layout::Centered(parent, "day" + std::to_string(day.m_Day), size, position);
    root.AddComponent<engine::Image>(CARD, engine::ImageShape::RoundedRect, 28.0f);
    ScreenParts::TextAt(root, "title", {0.0f, size.y * 0.5f - 38.0f}, {size.x, 56.0f},
                        "DAY " + std::to_string(day.m_Day), 38, ScreenStyle::CAPTION, true);
    const engine::Vec2 boxAt{0.0f, 14.0f};
    engine::Node& effect = Layout::Centered(root, "effect", {250.0f, 250.0f}, boxAt);
    effect.AddComponent<engine::Image>(GLOW, engine::ImageShape::Glow);
    ScreenParts::Picture(root, "closedBox", {150.0f, 150.0f}, boxAt, "gift_closed", ScreenStyle::BUTTON);
    ScreenParts::Picture(root, "openBox", {150.0f, 150.0f}, boxAt, "gift_open", ScreenStyle::WIN);

    // Signed: the box dims under a check mark.
    engine::Node& flag = Layout::Centered(root, "signed", size);
    flag.AddComponent<engine::Image>(SIGNED_VEIL, engine::ImageShape::RoundedRect, 28.0f);
    engine::Node& check = Layout::Centered(flag, "check", {96.0f, 96.0f}, boxAt);
    check.AddComponent<engine::Image>(CHECK, engine::ImageShape::Circle);
    ScreenParts::TextAt(check, "mark", {0.0f, 0.0f}, {96.0f, 96.0f}, "\u2713", 64, ScreenStyle::VALUE, true);

    auto& item = root.AddComponent<SignItem>();
    // Assigns only the SignDay part of the component; the node pointers are set separately below.
    static_cast<SignDay&>(item) = day;
    item.mSignedFlag = &flag;
    item.mClosedBox = root.FindDirectChild("closedBox");
    item.mOpenBox = root.FindDirectChild("openBox");
    item.mEffect = &effect;
    // Starts as a closed box without glow or veil; until this call all the layers would show at
    // once.
    item.ShowState(false, false);
    return item;
}

void SignItem::Start() {
    // The item table is read after the screens are built, so the pictures come at the first showing.
    engine::Node& root = GetNode();
    const engine::Vec2 size = root.Transform().sizeDelta;
    const std::vector<Entry> entries = EntriesOf(*this);
    // Centres the row of pictures: three entries start at -96 and stand at -96, 0 and 96, two
    // stand at -48 and 48. With no entries nothing is placed.
    const float first = -ENTRY_WIDTH * static_cast<float>(entries.size() - 1) * 0.5f;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const engine::Vec2 at{first + ENTRY_WIDTH * static_cast<float>(i), -size.y * 0.5f + 70.0f};
        const std::string name = "reward" + std::to_string(i);
        ScreenParts::Picture(root, name, {ENTRY_ICON, ENTRY_ICON}, at + engine::Vec2{0.0f, 14.0f},
                             entries[i].sprite, ScreenStyle::BUTTON_QUIET);
        ScreenParts::TextAt(root, name + "Count", at + engine::Vec2{0.0f, -36.0f}, {ENTRY_WIDTH, 40.0f},
                            entries[i].text, 30, ScreenStyle::VALUE, true);
    }
    // Under the signed flag, which must stay on top.
    mSignedFlag->SetSiblingIndex(root.ChildCount() - 1);
}

// A signed day shows the open box under the veil, a ready one the open box with the glow, and any
// other the closed box. Signed wins when both are true.
void SignItem::ShowState(bool isSigned, bool ready) {
    mHasSign = isSigned;
    mSignedFlag->SetActive(isSigned);
    mOpenBox->SetActive(isSigned || ready);
    mClosedBox->SetActive(!isSigned && !ready);
    mEffect->SetActive(!isSigned && ready);
}

// A second call does nothing, because ShowState(true, false) sets mHasSign. Whether the day is
// ready is not kept in the item, so the caller judges if it is due.
void SignItem::Sign(ExtraBalls& extraBalls) {
    if (mHasSign) return;
    GiveDayReward(SIGN_GAIN_TYPE, extraBalls);
    ShowState(true, false);
}

// Leaves mHasSign alone, so each call pays again. The type is passed on with the gems only; items
// and balls are added without it.
void SignItem::GiveDayReward(int type, ExtraBalls& extraBalls) const {
    ItemManager& items = ItemManager::Instance();
    if (m_JewelCount > 0) items.AddGems(m_JewelCount, type, true);
    if (m_ItemId > 0 && m_ItemCount > 0) items.AddItem(m_ItemId, m_ItemCount, true);
    if (m_ItemId2 > 0 && m_ItemCount2 > 0) items.AddItem(m_ItemId2, m_ItemCount2, true);
    if (m_AddBallCount > 0 && m_AddBallTime > 0) {
        ExtraAddBallRecord record;
        record.addBallCount = EXTRA_BALLS;
        // An absolute time in seconds: signing at 1000 with an m_AddBallTime of 3600 makes the
        // balls expire at 4600.
        record.expireTime = TimeUtil::GetNowTimeStamp() + m_AddBallTime;
        record.recordType = ExtraAddBallRecordType::LevelPanel;
        extraBalls.AddExtraBallData(record);
    }
}

// A double day repeats the whole daily reward, items and extra balls included; other days give
// only the m_ExtraJewel gems. Nothing here records that it was given, so the caller must see that
// it happens once.
void SignItem::GiveExtraReward(ExtraBalls& extraBalls) const {
    if (m_IsDouble) {
        GiveDayReward(EXTRA_GAIN_TYPE, extraBalls);
    } else {
        ItemManager::Instance().AddGems(m_ExtraJewel, EXTRA_GAIN_TYPE, true);
    }
}

}  // namespace rebound

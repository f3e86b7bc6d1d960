/*
 * Builds and updates the two kinds of shop entry, both held by the one ShopItem type and told
 * apart by m_ItemType. A skin entry is built empty and hidden, then FillSkin copies a shop row
 * into it and RefreshSkinState picks its button from BallSkinRecord. The video entry is built
 * complete, and RefreshVideo switches it between its button and a countdown that Update keeps
 * running. Clicks are not handled here: the buttons carry names that the dialog recognises.
 */
#include "screens/shop/ShopItem.h"

#include <fmt/format.h>

#include "content/BallSkinData.h"
#include "content/BallSkinRecord.h"
#include "content/ShopData.h"
#include "engine/core/Node.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/render/Text.h"
#include "screens/ScreenParts.h"
#include "screens/ScreenStyle.h"
#include "screens/shop/ShopParts.h"
#include "screens/shop/ShopStyle.h"
#include "services/AdsManager.h"
#include "services/TimeUtil.h"
#include "ui/Layout.h"
#include "ui/ResourceManager.h"

namespace rebound {
namespace {

constexpr std::int64_t DAY_SECONDS = 24 * 60 * 60;
// The buy button, the use button and the in-use marker share this size and place, since only one
// of them is shown at a time.
constexpr engine::Vec2 SIDE_BUTTON{190.0f, 88.0f};
constexpr engine::Vec2 SIDE_AT{100.0f, -52.0f};

engine::Sprite Picture(const std::string& path) {
    return engine::Sprite::FromFile(ResourceManager::LoadSprite(path, true).file);
}

engine::Node& Card(engine::Node& parent, std::string name, engine::Vec2 size) {
    engine::Node& card = Layout::Centered(parent, std::move(name), size);
    card.AddComponent<engine::Image>(ShopStyle::CARD, engine::ImageShape::RoundedRect, 28.0f);
    return card;
}

}  // namespace

// "buy" and "use" must stay direct children of the card under these names: the dialog matches the
// name and then looks for the ShopItem on the button's parent.
ShopItem& ShopItem::BuildSkinEntry(engine::Node& parent, std::string name) {
    engine::Node& card = Card(parent, std::move(name), {SKIN_WIDTH, SKIN_HEIGHT});
    auto& item = card.AddComponent<ShopItem>();
    item.m_ItemType = ShopItemType::BallSkin;

    engine::Node& skin = Layout::Centered(card, "skin", {160.0f, 160.0f}, {-108.0f, 0.0f});
    item.m_SkinImage = &skin.AddComponent<engine::Image>(engine::Color{255, 255, 255, 255});
    item.m_NameText = &ScreenParts::TextAt(card, "name", SIDE_AT + engine::Vec2{0.0f, 108.0f},
                                           {200.0f, 50.0f}, "", 34, ScreenStyle::VALUE, true);

    // The price rides on the buy button beside a gem.
    item.m_BuyBtn = &ScreenParts::ButtonAt(card, "buy", SIDE_AT, SIDE_BUTTON, "", ScreenStyle::BUTTON);
    ShopParts::GemAt(*item.m_BuyBtn, "gem", {-56.0f, 0.0f}, 50.0f);
    item.m_PriceText = &ScreenParts::TextAt(*item.m_BuyBtn, "price", {24.0f, 0.0f}, {110.0f, 60.0f}, "", 36,
                                            ScreenStyle::VALUE, true);
    item.m_UseBtn = &ScreenParts::ButtonAt(card, "use", SIDE_AT, SIDE_BUTTON, "USE", ShopStyle::USE);
    item.m_InUse = &Layout::Centered(card, "inUse", SIDE_BUTTON, SIDE_AT);
    item.m_InUse->AddComponent<engine::Image>(ShopStyle::IN_USE_BACK, engine::ImageShape::RoundedRect, 26.0f);
    ScreenParts::TextAt(*item.m_InUse, "caption", {}, SIDE_BUTTON, "IN USE", 32, ShopStyle::USE, true);

    // The corner label over the picture's top-left corner; hidden unless the row asks for one.
    item.m_Label = &Layout::Centered(card, "label", {128.0f, 52.0f}, {-150.0f, 96.0f});
    item.m_LabelImage = &item.m_Label->AddComponent<engine::Image>(engine::Color{255, 255, 255, 255});
    item.m_LabelText = &ScreenParts::TextAt(*item.m_Label, "labelText", {}, {120.0f, 46.0f}, "", 28,
                                            ScreenStyle::VALUE, true);
    item.m_Label->SetActive(false);
    // The whole card stays hidden because it has no name, price or picture until FillSkin
    // activates it.
    card.SetActive(false);
    return item;
}

// The skin pointers stay null in this entry, so FillSkin and RefreshSkinState must not be called
// on it.
ShopItem& ShopItem::BuildVideoEntry(engine::Node& parent) {
    engine::Node& card = Card(parent, "watchVideo", {900.0f, 320.0f});
    auto& item = card.AddComponent<ShopItem>();
    item.m_Id = WATCH_VIDEO_ID;
    item.m_ItemType = ShopItemType::WatchVideo;
    ShopParts::GemAt(card, "gem", {-330.0f, 30.0f}, 150.0f);
    ScreenParts::TextAt(card, "reward", {-330.0f, -100.0f}, {220.0f, 60.0f}, fmt::format("+{}", VIDEO_GEMS),
                        44, ScreenStyle::WIN, true);
    ScreenParts::TextAt(card, "title", {-20.0f, 80.0f}, {360.0f, 64.0f}, "FREE GEMS", 50, ScreenStyle::VALUE,
                        true);
    ScreenParts::TextAt(card, "hint", {-20.0f, 20.0f}, {360.0f, 50.0f}, "Watch a short video", 30,
                        ScreenStyle::CAPTION);
    item.m_RemainText =
        &ScreenParts::TextAt(card, "remain", {-20.0f, -70.0f}, {360.0f, 50.0f}, "", 32, ScreenStyle::CAPTION);
    item.m_BuyBtn =
        &ScreenParts::ButtonAt(card, "watch", {310.0f, 0.0f}, {220.0f, 110.0f}, "WATCH", ScreenStyle::BUTTON);
    // Lies exactly where the watch button does. Both are active after building, so RefreshVideo
    // has to run before the entry is seen, as the dialog does on showing.
    item.m_Countdown = &Layout::Centered(card, "countdownBox", {220.0f, 110.0f}, {310.0f, 0.0f});
    ScreenParts::TextAt(*item.m_Countdown, "countdownCaption", {0.0f, 28.0f}, {220.0f, 40.0f}, "MORE IN", 26,
                        ScreenStyle::CAPTION, true);
    item.m_CountdownText = &ScreenParts::TextAt(*item.m_Countdown, "countdown", {0.0f, -18.0f},
                                                {240.0f, 56.0f}, "", 40, ScreenStyle::VALUE, true);
    return item;
}

// The result never drops below 0, even if more videos were counted than a day allows: with 10 a
// day, 7 watched leaves 3 and 12 watched leaves 0. Without an advert service none count as
// watched, which gives the full number.
int ShopItem::RemainingVideos() {
    const AdsManager* ads = AdsManager::instance();
    const int watched = ads ? ads->WatchedToday() : 0;
    return watched >= AdsManager::DAILY_VIDEOS ? 0 : AdsManager::DAILY_VIDEOS - watched;
}

std::string ShopItem::CountdownText(std::int64_t now) {
    // The second remainder keeps the result in 0 to 86399 for times before the epoch as well: -1
    // becomes 86399, one second before midnight.
    const std::int64_t intoDay = ((now % DAY_SECONDS) + DAY_SECONDS) % DAY_SECONDS;
    // Runs from 86400 down to 1 and is never 0. At midnight itself the text is "24:0:0", and 3661
    // seconds into the day it is "22:58:59".
    const std::int64_t left = DAY_SECONDS - intoDay;
    return fmt::format("{}:{}:{}", left / 3600, left % 3600 / 60, left % 60);
}

// Copies what it needs and keeps no reference to the row, because the dialog passes rows from a
// local list.
void ShopItem::FillSkin(const ShopData& row) {
    m_Id = row.id;
    mSkinId = row.item;
    // Two prices are kept: this one is what a purchase takes, the listed one below decides whether
    // the balance is enough.
    mPrice = row.ChargedPrice();
    mListedPrice = row.price;
    if (const auto text = row.LabelText()) ShowLabel(row.label, *text);
    m_PriceText->text = row.PriceText();
    m_NameText->text = row.name;
    const BallSkinData* skin = BallSkinData::Instance().Find(row.item);
    m_SkinImage->sprite = Picture("BrickGame/Skin/" + (skin ? skin->showIcon : std::string()));
    GetNode().SetActive(true);
    // Needs mSkinId, so it runs after the row has been copied.
    RefreshSkinState();
}

// Labels other than hot and free take the discount picture.
void ShopItem::ShowLabel(int label, const std::string& text) {
    const char* sprite = label == ShopData::LABEL_HOT    ? "BrickGame/Texture/labelHot"
                         : label == ShopData::LABEL_FREE ? "BrickGame/Texture/labelFree"
                                                         : "BrickGame/Texture/labelDiscount";
    m_LabelImage->sprite = Picture(sprite);
    m_LabelText->text = text;
    m_Label->SetActive(true);
}

// Exactly one of the three is active. Being in use is tested first and rules out the other two, so
// an owned skin that is in use shows the marker and not the use button.
void ShopItem::RefreshSkinState() {
    const bool inUse = BallSkinRecord::Current() == mSkinId;
    const bool owned = !inUse && BallSkinRecord::Owns(mSkinId);
    m_InUse->SetActive(inUse);
    m_UseBtn->SetActive(owned);
    m_BuyBtn->SetActive(!inUse && !owned);
}

void ShopItem::RefreshVideo() {
    const int remaining = RemainingVideos();
    // Kept for the two Update methods: the entry's own runs the countdown while this is false, and
    // the dialog's watches for videos to become available again.
    canWatchVideo = remaining > 0;
    m_RemainText->text = fmt::format("{} left today", remaining);
    m_BuyBtn->SetActive(canWatchVideo);
    m_Countdown->SetActive(!canWatchVideo);
    // Written at once so that the box does not appear empty or with an old time before the next
    // Update.
    if (!canWatchVideo) m_CountdownText->text = CountdownText(TimeUtil::GetNowTimeStamp());
}

void ShopItem::Update() {
    // Skin entries have no countdown text, so they must leave before the pointer is used.
    if (m_ItemType != ShopItemType::WatchVideo) return;
    // Only the text changes here. The return to the watch button comes from the dialog, which
    // calls RefreshVideo when videos remain again.
    if (!canWatchVideo) m_CountdownText->text = CountdownText(TimeUtil::GetNowTimeStamp());
}

}  // namespace rebound

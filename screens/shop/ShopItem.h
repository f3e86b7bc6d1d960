#pragma once

#include <cstdint>
#include <string>

#include "content/ItemType.h"
#include "engine/core/Component.h"

namespace engine {
class Image;
class Node;
class Text;
}  // namespace engine

namespace rebound {

struct ShopData;

/// One entry of the shop: a ball skin on sale (its picture, corner label, price and buy, use or in-use
/// state) or the free-gems video (the videos left today, or the countdown to the next UTC midnight once
/// they are used up). The dialog that holds the entries acts on their buttons.
class ShopItem : public engine::Component {
public:
    /// The id of the free-gems entry, which has no shop row.
    static constexpr int WATCH_VIDEO_ID = -1;
    /// Gems one free-gems video pays.
    static constexpr int VIDEO_GEMS = 20;
    /// The gain type of a video's gems.
    static constexpr int VIDEO_GEMS_TYPE = 3;
    /// The advert service's place numbers of the shop and of the recommend panel.
    static constexpr int SHOP_PLACE = 2;
    static constexpr int RECOMMEND_PLACE = 3;
    /// The size of a skin entry.
    static constexpr float SKIN_WIDTH = 420.0f;
    static constexpr float SKIN_HEIGHT = 240.0f;

    /// A skin entry, hidden until it is filled.
    static ShopItem& BuildSkinEntry(engine::Node& parent, std::string name);
    /// The free-gems entry.
    static ShopItem& BuildVideoEntry(engine::Node& parent);

    /// Videos the player may still watch today (10 less those counted today).
    static int RemainingVideos();
    /// The time left until the next midnight in UTC as "H:M:S", without leading zeros.
    static std::string CountdownText(std::int64_t now);

    /// Shows the row: label, price, picture, then its state.
    void FillSkin(const ShopData& row);
    /// In use: the marker alone; owned: the use button; else the buy button.
    void RefreshSkinState();
    /// The free-gems entry: its remaining count, and the buy button or the countdown.
    void RefreshVideo();
    /// Runs the countdown.
    void Update() override;

    /// The skin this entry sells (the row's item); 0 for the free-gems entry.
    int SkinId() const { return mSkinId; }
    /// The price charged, truncated from the row's price.
    int Price() const { return mPrice; }
    /// A skin is bought when its listed price is not above the balance.
    bool Affordable(int gems) const { return mListedPrice <= static_cast<double>(gems); }

    int m_Id = 0;
    ShopItemType m_ItemType = ShopItemType::BallSkin;
    engine::Node* m_BuyBtn = nullptr;
    engine::Node* m_UseBtn = nullptr;
    engine::Node* m_InUse = nullptr;
    engine::Text* m_PriceText = nullptr;
    engine::Node* m_Label = nullptr;
    engine::Image* m_LabelImage = nullptr;
    engine::Text* m_LabelText = nullptr;
    engine::Image* m_SkinImage = nullptr;
    engine::Text* m_NameText = nullptr;
    engine::Text* m_RemainText = nullptr;
    engine::Node* m_Countdown = nullptr;
    engine::Text* m_CountdownText = nullptr;
    bool canWatchVideo = false;

private:
    void ShowLabel(int label, const std::string& text);

    int mSkinId = 0;
    int mPrice = 0;
    double mListedPrice = 0.0;
};

}  // namespace rebound

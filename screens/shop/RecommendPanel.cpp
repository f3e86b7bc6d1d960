/*
 * Shows a card with a free offer on a canvas of its own. Create builds the card once, hidden;
 * ShowPanel then walks a priority list and shows the first offer that CanShow accepts. A tap on
 * the card runs OnVideoClick, which asks the ads manager for a video and adds the gems in its
 * callback, then hides the panel. A new kind of offer needs a branch in CanShow, OfferNode and
 * ShownOffer, and a node made in Create.
 */
#include "screens/shop/RecommendPanel.h"

#include <fmt/format.h>

#include "content/ItemManager.h"
#include "engine/core/Node.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/render/Text.h"
#include "screens/ScreenParts.h"
#include "screens/ScreenStyle.h"
#include "screens/shop/ShopItem.h"
#include "screens/shop/ShopParts.h"
#include "screens/shop/ShopStyle.h"
#include "services/AdsManager.h"
#include "ui/Layout.h"
#include "ui/SceneUtil.h"

namespace rebound {
namespace {

const RecommendPanel::PriorityList& NoOffers() {
    // One shared empty list that lives until the program ends, so the list functions can return
    // references to it.
    static const RecommendPanel::PriorityList list;
    return list;
}

}  // namespace

const RecommendPanel::PriorityList& RecommendPanel::ReviveList() {
    static const PriorityList list{RecommendItemType::WatchVideo};
    return list;
}

// The pause dialog, the preview, the settlement and the sign-in have nothing to recommend.
const RecommendPanel::PriorityList& RecommendPanel::PauseList() {
    return NoOffers();
}

const RecommendPanel::PriorityList& RecommendPanel::PreviewList() {
    return NoOffers();
}

const RecommendPanel::PriorityList& RecommendPanel::SettleList() {
    return NoOffers();
}

const RecommendPanel::PriorityList& RecommendPanel::SignList() {
    return NoOffers();
}

RecommendPanel& RecommendPanel::Create(engine::Node& parent) {
    engine::Canvas& canvas = engine::Canvas::CreateScreenCanvas(parent, "RecommendPanel", SORTING_ORDER);
    canvas.overrideSorting = true;
    engine::Node& root = canvas.GetNode();
    auto& panel = root.AddComponent<RecommendPanel>();

    // Under the game-over dialog's panel, clear of its buttons.
    engine::Node& offer = Layout::Place(root, "recommendVideo", {540.0f, 410.0f}, {780.0f, 190.0f});
    offer.SetTag(std::string(SceneUtil::TAG_BUTTON));
    offer.AddComponent<engine::Image>(ShopStyle::CARD, engine::ImageShape::RoundedRect, 36.0f);
    ShopParts::GemAt(offer, "gem", {-290.0f, 0.0f}, 110.0f);
    ScreenParts::TextAt(offer, "title", {40.0f, 36.0f}, {420.0f, 60.0f},
                        fmt::format("FREE {} GEMS", ShopItem::VIDEO_GEMS), 44, ScreenStyle::VALUE, true);
    // RefreshVideoText writes through this pointer without a check, so it has to be set before the
    // first ShowPanel.
    panel.m_VideoRemainText =
        &ScreenParts::TextAt(offer, "remain", {40.0f, -30.0f}, {420.0f, 50.0f}, "", 32, ScreenStyle::CAPTION);
    engine::Node& play = Layout::Centered(offer, "play", {90.0f, 90.0f}, {310.0f, 0.0f});
    play.Transform().localRotation = -90.0f;
    play.AddComponent<engine::Image>(ScreenStyle::BUTTON, engine::ImageShape::Triangle);
    // The handler refers to the panel, which sits on the root above this card, so the button
    // depends on a component of its own tree.
    SceneUtil::AttachButton(
        &offer, [&panel](engine::Node&) { panel.OnVideoClick(); }, true);
    panel.m_VideoOffer = &offer;
    // Card and root are hidden separately: ShowPanel always activates the root, but a card only if
    // its offer is available.
    offer.SetActive(false);
    root.SetActive(false);
    return panel;
}

bool RecommendPanel::CanShow(RecommendItemType offer) {
    switch (offer) {
        case RecommendItemType::WatchVideo: {
            // Without an ads manager there is no video to offer, so the answer is no.
            const AdsManager* ads = AdsManager::instance();
            return ads && ads->CanWatchVideo();
        }
    }
    // Reached only by a value outside the named offers. Leaving out a default case lets the
    // compiler warn when a new enumerator is not handled.
    return false;
}

engine::Node* RecommendPanel::OfferNode(RecommendItemType offer) const {
    switch (offer) {
        case RecommendItemType::WatchVideo:
            return m_VideoOffer;
    }
    return nullptr;
}

void RecommendPanel::ShowPanel(const PriorityList& list) {
    GetNode().SetActive(true);
    // The offer of the last call is cleared first; otherwise it would stay on screen when nothing
    // in the new list is available.
    if (mShown) mShown->SetActive(false);
    mShown = nullptr;
    mList = list;
    for (RecommendItemType offer : mList) {
        if (!CanShow(offer)) continue;
        mShown = OfferNode(offer);
        // The remaining count may have changed since the last showing, so it is renewed before the
        // card appears.
        if (offer == RecommendItemType::WatchVideo) RefreshVideoText();
        // The order of the list is the priority: later entries are not even tested once one fits.
        break;
    }
    if (mShown) mShown->SetActive(true);
}

void RecommendPanel::HidePanel() {
    // Leaves mShown as it is, which is why ShownOffer has to test IsShowing first.
    GetNode().SetActive(false);
}

bool RecommendPanel::IsShowing() const {
    // Tells only that the root is active. After a ShowPanel that found no offer this is true while
    // ShownOffer is empty.
    return GetNode().ActiveSelf();
}

std::optional<RecommendItemType> RecommendPanel::ShownOffer() const {
    if (!IsShowing() || !mShown) return std::nullopt;
    if (mShown == m_VideoOffer) return RecommendItemType::WatchVideo;
    return std::nullopt;
}

void RecommendPanel::RefreshVideoText() {
    m_VideoRemainText->text = fmt::format("{} left today", ShopItem::RemainingVideos());
}

void RecommendPanel::OnVideoClick() {
    AdsManager* ads = AdsManager::instance();
    // A tap counts only while the panel is up and an ads manager exists.
    if (!ads || !IsShowing()) return;
    // The first callback holds a plain this, so the panel has to live until the manager is done
    // with it. The second does nothing, so the card stays up for another try.
    ads->ProcessShopAndRecommendRewardAds(
        ShopItem::RECOMMEND_PLACE,
        [this] {
            ItemManager::Instance().AddGems(ShopItem::VIDEO_GEMS, ShopItem::VIDEO_GEMS_TYPE, false);
            RefreshVideoText();
            HidePanel();
        },
        [] {});
}

}  // namespace rebound

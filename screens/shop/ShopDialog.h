#pragma once

#include <string_view>
#include <vector>

#include "ui/layers/Dialog.h"

namespace engine {
class Image;
class Node;
class Text;
}  // namespace engine

namespace rebound {

class GameScreen;
class ShopItem;

/// The shop: a gems page with the free-gems video and a ball-skin page where skins are bought with gems
/// and put in use, chosen by two tabs. The balance follows every change of the gems while it exists.
class ShopDialog : public Dialog {
public:
    static constexpr std::string_view TEMPLATE = "UIRes/ShopDialog";
    static constexpr int TAB_GEMS = 1;
    static constexpr int TAB_SKINS = 2;
    static constexpr std::string_view SHORTAGE = "Don't have enough Gems, Go shop some Gems?";

    /// The page the next showing opens.
    static inline int ShowTab = TAB_GEMS;

    static void Register();
    /// Opens the shop on tab over whatever is shown; none when it is already open.
    static ShopDialog* Open(int tab, GameScreen& screen);

    ~ShopDialog() override;
    void OnCreate() override;
    void OnShow() override;
    void OnClick(engine::Node& go) override;
    /// The back key closes the shop as its close button does.
    void OnBackPressed() override;
    /// Midnight gives a new day's videos while the shop stays open.
    void Update() override;

    /// Opens a page and lights its tab.
    void ShowPage(int tab);
    /// Puts the skin of shop row itemId in use.
    void SetBallSkinInUse(int itemId);

    const std::vector<ShopItem*>& SkinEntries() const { return mSkinEntries; }

    GameScreen* screen = nullptr;
    engine::Node* m_GemsTab = nullptr;
    engine::Node* m_SkinsTab = nullptr;
    engine::Node* m_GemsTabLight = nullptr;
    engine::Node* m_SkinsTabLight = nullptr;
    engine::Node* m_GemsView = nullptr;
    engine::Node* m_SkinsView = nullptr;
    engine::Text* m_GemText = nullptr;
    /// The badge on the gems tab with the videos left today; hidden at 0.
    engine::Node* m_VideoBadge = nullptr;
    engine::Text* m_VideoBadgeText = nullptr;
    ShopItem* m_VideoItem = nullptr;

private:
    void Close();
    void FillSkinPage();
    void BuySkin(ShopItem& entry);
    void WatchVideo();
    void RefreshGems();
    void RefreshVideos();

    std::vector<ShopItem*> mSkinEntries;
};

}  // namespace rebound

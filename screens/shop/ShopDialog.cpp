/*
 * Builds the shop dialog as a template and runs it: two pages under tabs, one with the free video
 * and one with the ball skins on sale. Build makes a node tree and gives the dialog raw pointers
 * into it; OnCreate adds the skin entries and listens for gem changes, and OnShow brings balance,
 * entries and video count up to date before opening the page left in ShowTab. Clicks reach
 * OnClick, which matches the node names given when the buttons were built. Ownership and the skin
 * in use live in BallSkinRecord and the balance in GameData, so entries are refreshed after those
 * are written.
 */
#include "screens/shop/ShopDialog.h"

#include <memory>
#include <string>

#include "board/BoardStatistics.h"
#include "board/BrickGame.h"
#include "content/BallSkinRecord.h"
#include "content/ItemManager.h"
#include "content/ItemType.h"
#include "content/ShopData.h"
#include "engine/core/Node.h"
#include "engine/render/Image.h"
#include "engine/render/Text.h"
#include "engine/resources/ResourceStore.h"
#include "screens/ConfirmDialog.h"
#include "screens/GameScreen.h"
#include "screens/ScreenParts.h"
#include "screens/ScreenStyle.h"
#include "screens/shop/ShopItem.h"
#include "screens/shop/ShopParts.h"
#include "screens/shop/ShopStyle.h"
#include "services/AdsManager.h"
#include "services/GameData.h"
#include "services/GemsStatisticsHelper.h"
#include "ui/EventDispatcher.h"
#include "ui/GameEvent.h"
#include "ui/Layout.h"

namespace rebound {
namespace {

// Positions are offsets from the parent's centre. A view 1080 high centred at -210 spans 330 down
// to -750, which keeps it below the tabs (440 - 55 = 385) and inside the panel, whose lower edge
// is at -790.
constexpr engine::Vec2 PANEL{960.0f, 1580.0f};
constexpr engine::Vec2 VIEW{920.0f, 1080.0f};
constexpr engine::Vec2 VIEW_AT{0.0f, -210.0f};
constexpr int SKIN_COLUMNS = 2;
constexpr float SKIN_GAP_X = 30.0f;
constexpr float SKIN_GAP_Y = 24.0f;
/// The spending code of a skin; a skin's item field is its id plus this.
constexpr int GEMS_SPENT_ON_SKIN = 4;
constexpr int SKIN_ITEM_OFFSET = 4;

// Returns the tab button and hands its light bar back through light, so that ShowPage can switch
// the bar apart from the button's colour. The bar lies 44 below the centre of a button 110 high,
// just inside its lower edge.
engine::Node& Tab(engine::Node& panel, std::string name, float x, std::string caption, engine::Node*& light) {
    engine::Node& tab = ScreenParts::ButtonAt(panel, std::move(name), {x, 440.0f}, {420.0f, 110.0f},
                                              std::move(caption), ShopStyle::TAB);
    light = &Layout::Centered(tab, "light", {360.0f, 10.0f}, {0.0f, -44.0f});
    light->AddComponent<engine::Image>(ScreenStyle::WIN, engine::ImageShape::RoundedRect, 5.0f);
    return tab;
}

// The caller owns the returned root, and the pointers stored in shop point into that tree. The
// names "close", "tabGems" and "tabSkins" are the ones OnClick compares, so a rename must be made
// in both places.
std::unique_ptr<engine::Node> Build() {
    auto root = std::make_unique<engine::Node>("ShopDialog");
    auto& shop = root->AddComponent<ShopDialog>();
    engine::Node& panel = ScreenParts::DialogPanel(*root, PANEL);
    ScreenParts::TextAt(panel, "title", {0.0f, 700.0f}, {500.0f, 100.0f}, "SHOP", 76, ScreenStyle::VALUE,
                        true);
    ScreenParts::ButtonAt(panel, "close", {390.0f, 700.0f}, {110.0f, 110.0f}, "X", ScreenStyle::BUTTON_QUIET);

    ShopParts::GemAt(panel, "gemIcon", {-90.0f, 580.0f}, 72.0f);
    shop.m_GemText = &ScreenParts::TextAt(panel, "gemText", {50.0f, 580.0f}, {180.0f, 70.0f}, "0", 52,
                                          ScreenStyle::VALUE, true);
    shop.m_GemText->align = engine::TextAlign::Left;

    shop.m_GemsTab = &Tab(panel, "tabGems", -225.0f, "GEMS", shop.m_GemsTabLight);
    shop.m_SkinsTab = &Tab(panel, "tabSkins", 225.0f, "BALLS", shop.m_SkinsTabLight);
    shop.m_VideoBadge = &Layout::Centered(*shop.m_GemsTab, "videoBadge", {64.0f, 64.0f}, {190.0f, 50.0f});
    shop.m_VideoBadge->AddComponent<engine::Image>(ShopStyle::BADGE, engine::ImageShape::Circle);
    shop.m_VideoBadgeText = &ScreenParts::TextAt(*shop.m_VideoBadge, "videoCount", {}, {64.0f, 64.0f}, "", 32,
                                                 ScreenStyle::VALUE, true);

    shop.m_GemsView = &Layout::Centered(panel, "gemsView", VIEW, VIEW_AT);
    shop.m_VideoItem = &ShopItem::BuildVideoEntry(*shop.m_GemsView);
    // Half the view is 540, so the centre is at 360 and the card, 320 high, starts 20 below the
    // view's top edge. The text under it is placed from the same edge.
    shop.m_VideoItem->Transform().localPosition = {0.0f, VIEW.y * 0.5f - 180.0f};
    ScreenParts::TextAt(*shop.m_GemsView, "uses", {0.0f, VIEW.y * 0.5f - 420.0f}, {860.0f, 110.0f},
                        "Gems buy items, revives,\nextra balls and new balls.", 36, ScreenStyle::CAPTION);
    shop.m_SkinsView = &Layout::Centered(panel, "skinsView", VIEW, VIEW_AT);
    return root;
}

// Skins are reported counting from one less than their id: skin 5 is sent as "4".
void Upload103(const char* operation, int skinId) {
    BoardStatistics::Upload103Statistics(operation, std::to_string(skinId - 1), "", "");
}

}  // namespace

void ShopDialog::Register() {
    engine::ResourceStore::RegisterTemplate(std::string(TEMPLATE), engine::Template("ShopDialog", Build));
}

// ShowTab is set before Show because OnShow reads it to choose the page. The screen is set only
// after Show returns, so code that runs during the showing must not count on it.
ShopDialog* ShopDialog::Open(int tab, GameScreen& screen) {
    ShowTab = tab;
    auto* shop = Dialog::Show<ShopDialog>(engine::ResourceStore::FindTemplate(std::string(TEMPLATE)));
    if (shop) shop->screen = &screen;
    return shop;
}

// Removes the same method and object pair that OnCreate added; a listener left behind would be
// called on a destroyed dialog.
ShopDialog::~ShopDialog() {
    EventDispatcher::RemoveEventListener(GameEvent::OnGemsChangeEvent,
                                         EventDispatcher::Func::Of<&ShopDialog::RefreshGems>(this));
}

void ShopDialog::OnCreate() {
    // Filled before the buttons are wired, so the entries' buttons are wired with the rest.
    FillSkinPage();
    Dialog::OnCreate();
    EventDispatcher::AddEventListener(GameEvent::OnGemsChangeEvent,
                                      EventDispatcher::Func::Of<&ShopDialog::RefreshGems>(this));
}

// Skins, prices and the day's videos may have changed since the dialog was created, so everything
// is read again before a page becomes visible.
void ShopDialog::OnShow() {
    RefreshGems();
    FillSkinPage();
    RefreshVideos();
    ShowPage(ShowTab);
}

// Any value other than TAB_SKINS opens the gems page, so exactly one page is active whatever is
// passed in.
void ShopDialog::ShowPage(int tab) {
    const bool gems = tab != TAB_SKINS;
    m_GemsView->SetActive(gems);
    m_GemsTabLight->SetActive(gems);
    m_GemsTab->GetComponent<engine::Image>()->color = gems ? ShopStyle::TAB_ON : ShopStyle::TAB;
    m_SkinsView->SetActive(!gems);
    m_SkinsTabLight->SetActive(!gems);
    m_SkinsTab->GetComponent<engine::Image>()->color = gems ? ShopStyle::TAB : ShopStyle::TAB_ON;
}

// Called at creation and again at each showing. An entry is built only when the list has none at
// that index; otherwise the existing one is filled with the row now at its place, so repeated
// calls make no duplicates.
void ShopDialog::FillSkinPage() {
    const std::vector<ShopData> rows = ShopData::GetItemsByType(static_cast<int>(ShopItemType::BallSkin));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (i == mSkinEntries.size()) {
            ShopItem& entry = ShopItem::BuildSkinEntry(*m_SkinsView, "skin" + std::to_string(rows[i].id));
            const auto column = static_cast<float>(i % SKIN_COLUMNS);
            const auto row = static_cast<float>(i / SKIN_COLUMNS);
            // The columns are centred at -225 and 225, and each row is 264 below the last,
            // starting at 420. Index 3 gives column 1 and row 1, so it lands at (225, 156). Four
            // rows take 1032 of the view's 1080.
            const float left = -(ShopItem::SKIN_WIDTH + SKIN_GAP_X) * 0.5f;
            entry.Transform().localPosition = {
                left + column * (ShopItem::SKIN_WIDTH + SKIN_GAP_X),
                VIEW.y * 0.5f - ShopItem::SKIN_HEIGHT * 0.5f - row * (ShopItem::SKIN_HEIGHT + SKIN_GAP_Y)};
            mSkinEntries.push_back(&entry);
        }
        mSkinEntries[i]->FillSkin(rows[i]);
    }
}

void ShopDialog::RefreshGems() {
    m_GemText->text = std::to_string(GameData::GetInstance().GetGems());
}

// The entry is refreshed along with the badge so that both show the same count.
void ShopDialog::RefreshVideos() {
    m_VideoItem->RefreshVideo();
    const int remaining = ShopItem::RemainingVideos();
    m_VideoBadge->SetActive(remaining > 0);
    m_VideoBadgeText->text = std::to_string(remaining);
}

void ShopDialog::OnClick(engine::Node& go) {
    if (!CanClick()) return;
    const std::string& name = go.Name();
    // An entry's buttons are direct children of its card, so the ShopItem is looked up on the
    // clicked node's parent. The "buy" and "use" names do nothing without one.
    ShopItem* entry = go.Parent() ? go.Parent()->GetComponent<ShopItem>() : nullptr;
    if (name == "close") {
        Close();
    } else if (name == "tabGems") {
        ShowPage(TAB_GEMS);
    } else if (name == "tabSkins") {
        ShowPage(TAB_SKINS);
    } else if (name == "buy" && entry) {
        BuySkin(*entry);
    } else if (name == "use" && entry) {
        SetBallSkinInUse(entry->m_Id);
    } else if (name == "watch") {
        WatchVideo();
    }
}

void ShopDialog::OnBackPressed() {
    Close();
}

void ShopDialog::Update() {
    // canWatchVideo holds the result of the last refresh while RemainingVideos reads the current
    // count. They differ here when videos become available again, and the refresh sets the flag,
    // so this does not repeat every frame.
    if (!m_VideoItem->canWatchVideo && ShopItem::RemainingVideos() > 0) RefreshVideos();
}

void ShopDialog::Close() {
    // A board paused under the shop plays on; one left paused behind the level select stays so.
    if (screen && screen->IsVisible() && screen->Game().mGameState == GameState::Pause)
        screen->Game().Resume();
    Dismiss();
}

// The click is reported before the balance is checked, so refused purchases are counted as clicks
// too. A bought skin is not put in use; its entry only changes from the buy button to the use
// button.
void ShopDialog::BuySkin(ShopItem& entry) {
    const int skin = entry.SkinId();
    Upload103("ball_skin_click", skin);
    GameData& data = GameData::GetInstance();
    const int gems = data.GetGems();
    // The listed price decides, while the truncated price is charged. A listed 99.5 needs 100 gems
    // and takes 99, so the charge cannot exceed the balance.
    if (!entry.Affordable(gems)) {
        GemsStatisticsHelper::GemsLack(GEMS_SPENT_ON_SKIN, skin + SKIN_ITEM_OFFSET, -1);
        // The first callback turns the shop to the gems page, where the free video is; the second
        // leaves the page as it was.
        ConfirmDialog::ShowConfirm(
            std::string(SHORTAGE), [this] { ShowPage(TAB_GEMS); }, [] {});
        return;
    }
    // The balance text is not touched here; it follows through the gems-change listener.
    data.SetGems(gems - entry.Price());
    GemsStatisticsHelper::GemsExpend(GEMS_SPENT_ON_SKIN, skin + SKIN_ITEM_OFFSET, -1);
    Upload103("ball_skin_buy", skin);
    BallSkinRecord::AddOwned(skin);
    // Must come after AddOwned, because the entry chooses its button by asking the record.
    entry.RefreshSkinState();
}

// Takes the id of the shop row, not of the skin; the skin's id is the row's item. An unknown row
// changes nothing.
void ShopDialog::SetBallSkinInUse(int itemId) {
    const ShopData* row = ShopData::Instance().Find(itemId);
    // The skin in use is always one the player owns.
    if (!row || !BallSkinRecord::Owns(row->item)) return;
    // Read before SetCurrent overwrites it, since the entry of the old skin must go back from its
    // marker to the use button. Only the old and the new skin's entries can change state.
    const int previous = BallSkinRecord::Current();
    BallSkinRecord::SetCurrent(row->item);
    for (ShopItem* entry : mSkinEntries)
        if (entry->SkinId() == previous || entry->SkinId() == row->item) entry->RefreshSkinState();
}

// Gems are added only in the reward callback, and the entry and badge are then counted afresh. The
// other callback does nothing, and without an advert service the click has no effect.
void ShopDialog::WatchVideo() {
    AdsManager* ads = AdsManager::instance();
    if (!ads) return;
    ads->ProcessShopAndRecommendRewardAds(
        ShopItem::SHOP_PLACE,
        [this] {
            ItemManager::Instance().AddGems(ShopItem::VIDEO_GEMS, ShopItem::VIDEO_GEMS_TYPE, false);
            RefreshVideos();
        },
        [] {});
}

}  // namespace rebound

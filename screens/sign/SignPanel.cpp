/*
 * Runs the daily sign-in: it builds a screen of seven reward boxes, decides from stored times
 * whether a sign-in or an extra reward is due, and pays and records both. Refresh derives the
 * picture from the stored days, so counters and times are written before it is called.
 * CURRENT_SIGN_DAY is the place in the cycle and goes back to 0, while SIGN_DAY counts sign-ins
 * across cycles for the statistics. The extra reward is paid by a video or, when none is loaded,
 * by a confirmed gem payment; both ways end in CompleteExtra.
 */
#include "screens/sign/SignPanel.h"

#include <array>
#include <cstdint>
#include <string>

#include "board/BoardStatistics.h"
#include "board/BrickGame.h"
#include "engine/core/Node.h"
#include "engine/input/Button.h"
#include "engine/render/Image.h"
#include "engine/render/Text.h"
#include "engine/routine/ComponentRoutines.h"
#include "screens/ConfirmDialog.h"
#include "screens/GameScreen.h"
#include "screens/LevelPanel.h"
#include "screens/ScreenParts.h"
#include "screens/ScreenStyle.h"
#include "screens/shop/ShopDialog.h"
#include "screens/sign/SignItem.h"
#include "services/AdsManager.h"
#include "services/GameData.h"
#include "services/GemsStatisticsHelper.h"
#include "services/TimeUtil.h"
#include "ui/Layout.h"
#include "ui/layers/LayerDef.h"
#include "ui/layers/LayerManager.h"

namespace rebound {
namespace {

constexpr std::int64_t DAY_SECONDS = 86400;
constexpr float SHOP_OFFER_DELAY = 0.5f;
constexpr const char* SHORTAGE_MESSAGE = "Don't have enough Gems, Go shop some Gems?";
constexpr engine::Color MASK{10, 12, 20, 170};

// The rewards of the seven days; the last day is the big one and takes a whole row.
constexpr std::array<SignDay, SignPanel::CYCLE_DAYS> DAYS{{
    {1, 50, 0, 0, 0, 0, 0, 0, false, 50},
    {2, 60, 100, 1, 0, 0, 0, 0, true, 0},
    {3, 80, 0, 0, 0, 0, 0, 0, false, 80},
    {4, 0, 101, 1, 104, 1, 0, 0, true, 0},
    {5, 100, 0, 0, 0, 0, 5, 3600, false, 100},
    {6, 120, 102, 1, 0, 0, 0, 0, true, 0},
    {7, 200, 103, 1, 105, 1, 0, 0, true, 0},
}};

// Three boxes and two gaps make 3 × 310 + 2 × 25 = 980 units, which is also the width of the last
// day's box.
constexpr engine::Vec2 BOX_SIZE{310.0f, 340.0f};
constexpr float BOX_GAP = 25.0f;

// Local centre of a day's box. Days 1 to 6 fill two rows of three from the left: day 5 has index
// 4, so column 1 gives x = 0 and row 1 gives y = −365. The last day sits alone in the middle of
// the third row, at y = −730.
engine::Vec2 BoxPosition(int day) {
    if (day == SignPanel::CYCLE_DAYS) return {0.0f, -2.0f * (BOX_SIZE.y + BOX_GAP)};
    const int index = day - 1;
    return {(static_cast<float>(index % 3) - 1.0f) * (BOX_SIZE.x + BOX_GAP),
            -static_cast<float>(index / 3) * (BOX_SIZE.y + BOX_GAP)};
}

void Upload(const char* operation, std::string object, std::string entrance, std::string tab) {
    BoardStatistics::Upload103Statistics(operation, object, entrance, tab);
}

// A button takes touches only when what it does is due; otherwise a mask lies over it.
void SetDue(engine::Node& button, engine::Node& mask, bool due) {
    if (auto* b = button.GetComponent<engine::Button>()) b->interactable = due;
    mask.SetActive(!due);
}

engine::Node& Mask(engine::Node& button, engine::Vec2 size) {
    engine::Node& mask = Layout::Centered(button, "mask", size);
    // The corner radius follows the height: a mask 130 high gets 39.
    mask.AddComponent<engine::Image>(MASK, engine::ImageShape::RoundedRect, size.y * 0.3f);
    return mask;
}

}  // namespace

// The node names given here matter: OnClick recognises signBtn, watchVideo and close by name, so a
// renamed button stops responding without a compile error.
SignPanel& SignPanel::Build(engine::Node& parent, GameScreen& game) {
    engine::Node& root = Layout::Fill(parent, std::string(LayerDef::SIGN_PANEL));
    root.SetActive(false);
    auto& screen = root.AddComponent<SignPanel>();
    screen.mGame = &game;
    ScreenParts::Backdrop(root, ScreenStyle::BACKGROUND);

    Layout::Place(root, "topBar", {540.0f, ScreenStyle::TOP_BAR_Y}, {1080.0f, 276.0f})
        .AddComponent<engine::Image>(ScreenStyle::PANEL);
    Layout::Label(root, "title", {540.0f, ScreenStyle::TOP_BAR_Y}, "DAILY REWARD",
                  {64, ScreenStyle::VALUE, true, 640.0f});
    ScreenParts::Button(root, "close", {970.0f, ScreenStyle::TOP_BAR_Y}, {120.0f, 120.0f}, "X",
                        ScreenStyle::BUTTON_QUIET);
    Layout::Label(root, "subtitle", {540.0f, 1580.0f}, "Sign in every day for a bigger reward",
                  {40, ScreenStyle::CAPTION, false, 960.0f});

    engine::Node& boxes = Layout::Place(root, "boxes", {540.0f, 1360.0f}, {1000.0f, BOX_SIZE.y});
    // ItemOfDay finds a box by its position in mItems, so DAYS has to stay in day order without
    // gaps.
    for (const SignDay& day : DAYS) {
        const engine::Vec2 size =
            day.m_Day == CYCLE_DAYS ? engine::Vec2{BOX_SIZE.x * 3.0f + BOX_GAP * 2.0f, BOX_SIZE.y} : BOX_SIZE;
        screen.mItems.push_back(&SignItem::Build(boxes, day, BoxPosition(day.m_Day), size));
    }

    // The extra reward: the whole day again or some gems, for a video.
    engine::Node& extra = Layout::Place(root, "extra", {540.0f, 345.0f}, {980.0f, 180.0f});
    extra.AddComponent<engine::Image>(ScreenStyle::PANEL, engine::ImageShape::RoundedRect, 32.0f);
    ScreenParts::TextAt(extra, "caption", {-220.0f, 44.0f}, {480.0f, 50.0f}, "EXTRA REWARD", 36,
                        ScreenStyle::CAPTION, true);
    // The two looks share one place, so just one of them may be active; Refresh chooses, and until
    // then the double look is on.
    screen.mDoubleLook = &Layout::Centered(extra, "doubleLook", {480.0f, 80.0f}, {-220.0f, -26.0f});
    ScreenParts::TextAt(*screen.mDoubleLook, "text", {}, {480.0f, 80.0f}, "DOUBLE REWARD", 50,
                        ScreenStyle::WIN, true);
    screen.mGemsLook = &Layout::Centered(extra, "gemsLook", {480.0f, 80.0f}, {-220.0f, -26.0f});
    ScreenParts::Picture(*screen.mGemsLook, "gem", {72.0f, 72.0f}, {-90.0f, 0.0f}, "gems",
                         ScreenStyle::BUTTON);
    screen.mExtraGems = &ScreenParts::TextAt(*screen.mGemsLook, "count", {40.0f, 0.0f}, {200.0f, 80.0f}, "",
                                             50, ScreenStyle::WIN, true);
    screen.mGemsLook->SetActive(false);
    screen.mWatchBtn = &ScreenParts::ButtonAt(extra, "watchVideo", {250.0f, 0.0f}, {380.0f, 130.0f},
                                              "      WATCH", ScreenStyle::BUTTON);
    ScreenParts::Picture(*screen.mWatchBtn, "icon", {76.0f, 76.0f}, {-120.0f, 0.0f}, "video",
                         ScreenStyle::LOSS);
    screen.mWatchMask = &Mask(*screen.mWatchBtn, {380.0f, 130.0f});

    screen.mSignBtn = &ScreenParts::Button(root, "signBtn", {540.0f, 160.0f}, {620.0f, 150.0f}, "SIGN IN",
                                           ScreenStyle::BUTTON);
    screen.mSignMask = &Mask(*screen.mSignBtn, {620.0f, 150.0f});
    return screen;
}

// Searches m_Layers once, so the level select has to be in the manager before this call. If none
// is found, mLevels stays null and closing skips the flag.
void SignPanel::OnCreate() {
    LayerMain::OnCreate();
    for (LayerMain* layer : layerManager->m_Layers) {
        if (auto* levels = dynamic_cast<LevelPanel*>(layer)) mLevels = levels;
    }
}

// The second test catches the same day number in a later month, such as 5 March after 5 February.
// The first makes a sign-in at 23:50 due again at 00:10, twenty minutes later. With nothing
// stored, last is 0 and the elapsed time alone makes it due.
bool SignPanel::CanSign(bool isExtra) {
    const std::int64_t last =
        GameData::GetInstance().GetLong(isExtra ? EXTRA_WATCH_VIDEO_TIME : LAST_SIGN_TIME, 0);
    const std::int64_t now = TimeUtil::GetNowTimeStamp();
    return TimeUtil::TimeStamp2DateTime(last).day != TimeUtil::TimeStamp2DateTime(now).day ||
           now - last > DAY_SECONDS;
}

// The uploaded number is that of the sign-in to come: with 3 stored, 4 is reported, the same
// number Sign uploads when the reward is collected.
void SignPanel::OpenByPlayer(LayerManager& manager) {
    const int signed_ = GameData::GetInstance().GetInt(SIGN_DAY, 0);
    Upload("bricks_dailyreward_show", "", "2", std::to_string(signed_ + 1));
    manager.PushLayer(LayerDef::SIGN_PANEL, false, Message{OPENED_BY_PLAYER, 0, 0, {}});
}

// The due test comes first, so the FIRST_SIGN flag is spent only on a showing at which the panel
// would otherwise have opened.
bool SignPanel::OpenByItselfIfDue(LayerManager& manager) {
    if (!CanSign(false)) return false;
    GameData& data = GameData::GetInstance();
    // A new player is not met by the sign-in at once: it opens by itself from the next showing on.
    if (!data.GetBool(FIRST_SIGN)) {
        data.SetBool(FIRST_SIGN, true);
        return false;
    }
    Upload("bricks_dailyreward_show", "", "1", std::to_string(data.GetInt(SIGN_DAY, 0) + 1));
    manager.PushLayer(LayerDef::SIGN_PANEL, false, Message{OPENED_BY_ITSELF, 0, 0, {}});
    return true;
}

// The value is kept until the next message, because Sign and CompleteExtra report it as the
// entrance of what they record.
bool SignPanel::HandleMessage(const Message& msg) {
    signType = msg.what;
    return true;
}

// Days 1 to 7 map to indexes 0 to 6; 0 (nothing signed) and anything past the last box give null,
// which callers must check.
SignItem* SignPanel::ItemOfDay(int day) const {
    if (day < 1 || day > static_cast<int>(mItems.size())) return nullptr;
    return mItems[static_cast<std::size_t>(day - 1)];
}

void SignPanel::Refresh() {
    GameData& data = GameData::GetInstance();
    int days = data.GetInt(CURRENT_SIGN_DAY, 0);
    const bool due = CanSign(false);
    // A full cycle stays on show until the next sign-in is due. Resetting it earlier would hide
    // the seventh box's signed state and take away the day that the extra reward refers to.
    if (days == CYCLE_DAYS && due) {
        data.SetInt(CURRENT_SIGN_DAY, 0);
        days = 0;
    }
    // With 3 days stored and a sign-in due, boxes 1 to 3 are signed, 4 is ready and 5 to 7 wait.
    // When none is due, 4 waits as well.
    for (SignItem* item : mItems) item->ShowState(item->m_Day <= days, due && item->m_Day == days + 1);
    // The look tells what the extra reward would be: of the box to sign next, or of the one signed today.
    if (const SignItem* concerned = ItemOfDay(due ? days + 1 : days)) {
        mDoubleLook->SetActive(concerned->m_IsDouble);
        mGemsLook->SetActive(!concerned->m_IsDouble);
        mExtraGems->text = "+" + std::to_string(concerned->m_ExtraJewel);
    }
    SetDue(*mSignBtn, *mSignMask, due);
    SetDue(*mWatchBtn, *mWatchMask, CanSign(true));
}

void SignPanel::OnClick(engine::Node& go) {
    if (!CanClick()) return;
    const std::string& name = go.Name();
    if (name == "signBtn") {
        Sign();
    } else if (name == "watchVideo") {
        WatchVideo();
    } else if (name == "close") {
        // Set before the push, so the level select already has the flag when it comes up.
        if (mLevels) mLevels->hidePopUp = true;
        layerManager->PushLayer(LayerDef::LEVEL_PANEL, true);
    }
}

// With SIGN_DAY at 9 and CURRENT_SIGN_DAY at 2, this is the tenth sign-in overall and pays box 3.
// LAST_SIGN_TIME has to be stored before Refresh, or the panel would still count as due and show
// box 4 as ready.
void SignPanel::Sign() {
    if (!CanSign(false)) return;
    GameData& data = GameData::GetInstance();
    const int total = data.GetInt(SIGN_DAY, 0) + 1;
    data.SetInt(SIGN_DAY, total);
    Upload("bricks_dailyreward_collect", "", std::to_string(signType), std::to_string(total));
    const int index = data.GetInt(CURRENT_SIGN_DAY, 0);
    data.SetInt(CURRENT_SIGN_DAY, index + 1);
    data.SetLong(LAST_SIGN_TIME, TimeUtil::GetNowTimeStamp());
    if (SignItem* item = ItemOfDay(index + 1)) {
        item->Sign(mGame->Game().mExtraBalls);
        Refresh();
    }
}

void SignPanel::WatchVideo() {
    if (!CanSign(true)) return;
    // The day is fixed here and carried into the video and gem paths, so the reward stays that of
    // this box even if the stored day changes meanwhile. The default of 1 counts only while the
    // key has never been written.
    const int day = GameData::GetInstance().GetInt(CURRENT_SIGN_DAY, 1);
    // Nothing signed in this cycle yet: there is no day for an extra reward.
    SignItem* item = ItemOfDay(day);
    if (!item) return;
    AdsManager* ads = AdsManager::instance();
    if (ads && ads->isRewardedVideoValid()) {
        Upload("bricks_video_start", "", "4", "");
        // AdsManager runs this callback from its Update after a watched advert has closed. A video
        // closed early pays nothing and stores no time, so the extra reward stays due.
        ads->rewardedVideo(
            [this, item] {
                item->GiveExtraReward(mGame->Game().mExtraBalls);
                CompleteExtra(false);
            },
            {});
        return;
    }
    ConfirmDialog::ShowConfirm(
        NO_VIDEO_MESSAGE, [this, day] { PayExtraWithGems(day); }, [] {});
}

void SignPanel::PayExtraWithGems(int day) {
    SignItem* item = ItemOfDay(day);
    if (!item) return;
    GameData& data = GameData::GetInstance();
    // Exactly 20 gems are enough. With fewer, nothing is given or stored, so the extra reward
    // stays due.
    if (data.GetGems() < EXTRA_PRICE) {
        engine::StartRoutine(*this, OfferShopLater());
        return;
    }
    item->GiveExtraReward(mGame->Game().mExtraBalls);
    // The balance is read anew because the reward may just have added gems; subtracting from the
    // value checked above would lose them.
    data.SetGems(data.GetGems() - EXTRA_PRICE);
    GemsStatisticsHelper::GemsExpend(EXTRA_SPEND_TYPE, -1, -1);
    CompleteExtra(true);
}

engine::Routine SignPanel::OfferShopLater() {
    // The box that asked is still leaving; the next one waits for it to be gone.
    co_await engine::WaitSeconds{SHOP_OFFER_DELAY};
    GemsStatisticsHelper::GemsLack(EXTRA_SPEND_TYPE, -1, -1);
    ConfirmDialog::ShowConfirm(
        SHORTAGE_MESSAGE, [this] { mGame->ShowShop(ShopDialog::TAB_GEMS, false); }, [] {});
}

// Common end of the video and gem paths, called after the reward is given. The upload tells them
// apart as 1 and 2, and EXTRA_DAY numbers the extra rewards across cycles. The time has to be
// stored before Refresh, which then masks the watch button until the next one is due.
void SignPanel::CompleteExtra(bool gemsUsed) {
    GameData& data = GameData::GetInstance();
    const int total = data.GetInt(EXTRA_DAY, 0) + 1;
    data.SetInt(EXTRA_DAY, total);
    Upload("bricks_dailyreward_extra", gemsUsed ? "2" : "1", std::to_string(signType), std::to_string(total));
    data.SetLong(EXTRA_WATCH_VIDEO_TIME, TimeUtil::GetNowTimeStamp());
    Refresh();
}

}  // namespace rebound

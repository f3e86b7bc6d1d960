/*
 * Runs the level select: a snake of level entries between a bar of counters and a bar of mode and
 * shop buttons. Build creates the nodes, but the list gets its adapter and data only at the first
 * OnShow, which also registers the event listeners. From then on a win or a later showing
 * refreshes the entries, and LevelAdapter::Convert derives each entry's state from the pass
 * record. Taps on entries go through the adapter, taps on the bars through OnClick; both start
 * play by pushing the game layer with a message.
 */
#include "screens/LevelPanel.h"

#include <numeric>
#include <string>
#include <utility>
#include <vector>

#include "board/BoardStatistics.h"
#include "board/BrickGame.h"
#include "content/FairmoonConfigManager.h"
#include "content/LevelData.h"
#include "content/NewLevelConfig.h"
#include "engine/core/Node.h"
#include "engine/core/Template.h"
#include "engine/render/Image.h"
#include "engine/render/Text.h"
#include "engine/widgets/ScrollView.h"
#include "screens/GameScreen.h"
#include "screens/GeneralDialogs.h"
#include "screens/LevelEntry.h"
#include "screens/ScreenParts.h"
#include "screens/ScreenStyle.h"
#include "screens/levelselect/DailyBonus.h"
#include "screens/levelselect/ExtraBallOffer.h"
#include "screens/levelselect/LevelSelectParts.h"
#include "screens/settings/SettingDialog.h"
#include "screens/shop/ShopDialog.h"
#include "screens/sign/SignPanel.h"
#include "services/AdsManager.h"
#include "services/GameData.h"
#include "services/TimeUtil.h"
#include "ui/EventDispatcher.h"
#include "ui/GameEvent.h"
#include "ui/Layout.h"
#include "ui/SceneUtil.h"
#include "ui/SoundManager.h"
#include "ui/layers/GeneralDialog.h"
#include "ui/layers/LayerDef.h"
#include "ui/layers/LayerManager.h"
#include "ui/recycler/GridLayoutManager.h"
#include "ui/recycler/RecyclerView.h"

namespace rebound {
namespace {

// Level::ArrowState counts rows of five as well, so the two numbers have to change together.
constexpr int COLUMNS = 5;
// Heights count upwards from the bottom of a 1080 by 1920 layout, so the list is 1620 - 330 = 1290
// high with its centre at 975.
constexpr float LIST_TOP = 1620.0f;
constexpr float LIST_BOTTOM = 330.0f;
constexpr float CELL_GAP_X = 24.0f;
constexpr float CELL_GAP_Y = 70.0f;
constexpr float TOP_ROW_Y = 1842.0f;
constexpr float SECOND_ROW_Y = 1716.0f;
constexpr engine::Vec2 PILL_SIZE{330.0f, 96.0f};
// The timer's pill is wider: "00:59:59" at its own size fits it.
constexpr engine::Vec2 TIMER_PILL_SIZE{420.0f, 96.0f};
constexpr int COUNT_FONT = 50;
constexpr int TIMER_FONT = 42;
constexpr float PLUS_SIZE = 80.0f;
constexpr float PILL_ICON = 84.0f;

// The table's size also serves as the highest level number, since BuildList numbers the levels
// from 1 up to it.
int LevelCount() {
    return static_cast<int>(LevelData::Instance().dataMap.Size());
}

// Without a sound manager the call does nothing, so callers need no check of their own.
void PlaySound(std::string_view name) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound(name);
}

// A counter pill: its icon at the left end, the value, and an optional plus button at the right end.
engine::Text& Counter(engine::Node& root, std::string name, engine::Vec2 center, engine::Vec2 size,
                      std::string_view icon, const char* plusName, int fontSize) {
    engine::Node& pill = LevelSelectParts::Pill(root, std::move(name), center, size, plusName != nullptr);
    // Children are placed from the pill's centre. For a width of 330 the left end is -165, the
    // icon sits at -165 + 37.8 = -127.2 and the plus at 165 - 40 - 8 = 117.
    const float left = -size.x * 0.5f;
    LevelSelectParts::Icon(pill, "icon", icon, PILL_ICON, {left + PILL_ICON * 0.45f, 0.0f}, ScreenStyle::WIN);
    if (plusName) {
        engine::Node& plus = Layout::Centered(pill, plusName, {PLUS_SIZE, PLUS_SIZE},
                                              {size.x * 0.5f - PLUS_SIZE * 0.5f - 8.0f, 0.0f});
        plus.SetTag(std::string(SceneUtil::TAG_BUTTON));
        LevelSelectParts::Icon(plus, "icon", "home_plus", PLUS_SIZE, {}, engine::Color{46, 170, 70, 255});
    }
    // The text keeps clear of the icon by 92 on the left, and of the plus by 96 on the right, or
    // just 24 when there is no plus.
    return LevelSelectParts::PillText(pill, "value", PILL_ICON + 8.0f, plusName ? PLUS_SIZE + 16.0f : 24.0f,
                                      fontSize);
}

}  // namespace

void LevelAdapter::Convert(GeneralViewHolder& holder, const int& level, int position, bool layouting) {
    // The layout pass leaves before anything is recorded, so it can't use up a tag change that the
    // real binding should animate.
    if (layouting) return;
    Level* entry = holder.GetComponet<Level>("");
    // Views are reused, so mLevel1 is dropped once its entry is bound to another level. Otherwise
    // the guide would point at the wrong entry.
    if (mLevel1 == entry && level != 1) mLevel1 = nullptr;
    if (level == 1) mLevel1 = entry;
    PassLevelRecord& record = mGame.Game().mPassLevelData;
    const int passed = record.PassedCount();
    // A recorded level shows its stars, the one right after the passed count is open, and the rest
    // stay locked. With 7 passed and no record beyond them, level 8 gets 0 and level 9 gets -1.
    int star = -1;
    if (record.GetPassLevelData().Find(level)) {
        star = record.StarsOf(level);
    } else if (level == passed + 1) {
        star = 0;
    }
    const LevelData* row = LevelData::Instance().Find(level);
    // A tag level loses its gift once the passed count reaches it: level 10 has it at 9 passed and
    // not at 10.
    const bool tag = NewLevelConfig::Instance().IsTagLv(level) && passed < level;
    if (mTagShown.size() < static_cast<std::size_t>(level))
        mTagShown.resize(static_cast<std::size_t>(level), -1);
    // Taken after the resize, which may move the elements. Levels start at 1, hence the - 1.
    signed char& shown = mTagShown[static_cast<std::size_t>(level - 1)];
    // The memory is kept per level rather than per entry, because entries are reused. The value -1
    // means never shown, so a first showing plays no effect; a level shown as 1 whose tag is now
    // false does.
    const bool changed = shown >= 0 && (shown != 0) != tag;
    shown = tag ? 1 : 0;
    entry->Show(position, level, LevelCount(), star, row ? row->name : std::string(), tag, changed);
}

std::unique_ptr<ViewHolder> LevelAdapter::OnCreateViewHolder(engine::Node& parent, int viewType) {
    std::unique_ptr<ViewHolder> holder = GeneralAdapter<int>::OnCreateViewHolder(parent, viewType);
    // The click is attached once per view, not per level. The handler therefore reads the level
    // from the entry at the time of the tap.
    SceneUtil::AttachButton(
        holder->mView, [this](engine::Node& entry) { OnEntryClick(entry); }, false);
    return holder;
}

void LevelAdapter::OnEntryClick(engine::Node& entry) {
    const Level* level = entry.GetComponent<Level>();
    if (!level || !mPanel.CanClick()) return;
    PlaySound("button");
    // The sound comes before this check, so a locked entry still answers a tap with a click but
    // starts nothing.
    if (level->star < 0) return;
    // Copied out for the callback, so the tapped level is kept even if the entry has been bound to
    // another one by the time the callback runs.
    const int id = level->levelId;
    AdsManager::instance()->ProcessInsertAds([this, id] {
        BoardStatistics::Upload103Statistics("bricks_game_open", "", "1", std::to_string(id));
        mPanel.layerManager->PushLayer(
            LayerDef::BRICK_GAME, false,
            Message{GameScreen::START_LEVEL, id, static_cast<int>(GameMode::Normal), {}});
    });
}

// The game must outlive the screen, which keeps a pointer to it and hands references to it to the
// offer's callbacks.
LevelPanel& LevelPanel::Build(engine::Node& parent, GameScreen& game) {
    engine::Node& root = Layout::Fill(parent, std::string(LayerDef::LEVEL_PANEL));
    root.SetActive(false);
    auto& screen = root.AddComponent<LevelPanel>();
    screen.mGame = &game;
    screen.mExtraBallOffer = std::make_unique<ExtraBallOffer>(
        game.Game().mExtraBalls, [&screen] { screen.RefreshCounts(); }, [&game] { game.ShowGemShortage(); });
    ScreenParts::Backdrop(root, ScreenStyle::BACKGROUND);

    // The path scrolls between the two bars, which are drawn over it.
    const float height = LIST_TOP - LIST_BOTTOM;
    engine::Node& list =
        Layout::Place(root, "list", {540.0f, (LIST_TOP + LIST_BOTTOM) * 0.5f}, {1080.0f, height});
    engine::Node& content = list.CreateChild("content");
    engine::RectTransform& c = content.Transform();
    // Anchored at the top left with no height of its own to begin with, so the content starts at
    // the top edge of the list.
    c.anchorMin = c.anchorMax = c.pivot = {0.0f, 1.0f};
    c.sizeDelta = {1080.0f, 0.0f};
    c.SetAnchoredPosition({});
    auto& scroll = list.AddComponent<engine::ScrollView>();
    scroll.content = &content;
    engine::Node& layout = list.CreateChild("layout");
    layout.Transform().sizeDelta = {1080.0f, 0.0f};
    auto& grid = layout.AddComponent<GridLayoutManager>();
    // Row 0 runs from right to left and the zigzag turns the next row back. Level::ArrowState
    // relies on this: state 0 on even rows turns the arrow by 180 degrees, state 1 on odd rows
    // leaves it at 0.
    grid.m_StartCorner = GridLayoutManager::Corner::UpperRight;
    grid.m_StartAxis = GridLayoutManager::Axis::Horizontal;
    grid.m_ZigZag = true;
    // Five cells and four gaps take 5 * 176 + 4 * 24 = 976 of the 1080 width, so the centred rows
    // keep 52 on either side.
    grid.m_CellSize = {Level::SIZE, Level::SIZE};
    grid.m_Spacing = {CELL_GAP_X, CELL_GAP_Y};
    grid.m_Constraint = GridLayoutManager::Constraint::FixedColumnCount;
    grid.m_ConstraintCount = COLUMNS;
    grid.childAlignment = engine::ChildAlignment::UpperCenter;
    grid.padding = {0, 0, 60, 120};
    screen.mList = &list;
    screen.mLayout = &layout;

    BuildTopBar(root, screen);
    BuildBottomBar(root);
    return screen;
}

void LevelPanel::BuildTopBar(engine::Node& root, LevelPanel& screen) {
    // The bar starts 20 below the list's top, at 1600, so it overlaps the list and leaves no gap
    // between them. Its height is 320 and its centre is at 1760.
    const float top = LIST_TOP - 20.0f;
    engine::Node& bar =
        Layout::Place(root, "topBar", {540.0f, (1920.0f + top) * 0.5f}, {1080.0f, 1920.0f - top});
    bar.AddComponent<engine::Image>(ScreenStyle::PANEL);
    Layout::Place(root, "topEdge", {540.0f, top}, {1080.0f, 6.0f})
        .AddComponent<engine::Image>(engine::Color{0, 0, 0, 80});
    LevelSelectParts::IconButton(root, "setting", {84.0f, TOP_ROW_Y}, 104.0f, "home_setting", "");
    LevelSelectParts::IconButton(root, "sign", {996.0f, TOP_ROW_Y}, 104.0f, "home_sign", "");
    // The texts are kept as pointers for RefreshCounts and Update, which run after the bars are
    // built.
    screen.mGemText =
        &Counter(root, "addJewelBg", {365.0f, TOP_ROW_Y}, PILL_SIZE, "gems", "addJewel", COUNT_FONT);
    screen.mStarText =
        &Counter(root, "stars", {715.0f, TOP_ROW_Y}, PILL_SIZE, "home_star", nullptr, COUNT_FONT);
    screen.mBallTimeText = &Counter(root, "addBallBg", {410.0f, SECOND_ROW_Y}, TIMER_PILL_SIZE,
                                    "item_add_balls", "addBall", TIMER_FONT);
    // What the offer gives, beside its timer.
    Layout::Label(root, "addBallOffer", {840.0f, SECOND_ROW_Y}, "+5 BALLS  1 HOUR",
                  {32, ScreenStyle::CAPTION, true, 380.0f});
}

// The node names given here are the ones OnClick compares, so renaming a button means changing
// both places. No pointer is kept, as nothing in this bar changes later.
void LevelPanel::BuildBottomBar(engine::Node& root) {
    engine::Node& bottom =
        Layout::Place(root, "bottomBar", {540.0f, LIST_BOTTOM * 0.5f}, {1080.0f, LIST_BOTTOM});
    bottom.AddComponent<engine::Image>(ScreenStyle::PANEL);
    Layout::Place(root, "bottomEdge", {540.0f, LIST_BOTTOM}, {1080.0f, 6.0f})
        .AddComponent<engine::Image>(engine::Color{0, 0, 0, 80});
    LevelSelectParts::IconButton(root, "shop", {100.0f, 222.0f}, 120.0f, "home_shop", "SHOP");
    ScreenParts::Button(root, "challengeMode", {372.0f, 210.0f}, {320.0f, 130.0f}, "CLASSIC",
                        ScreenStyle::BUTTON);
    ScreenParts::Button(root, "hundredBallMode", {708.0f, 210.0f}, {320.0f, 130.0f}, "ONE SHOT",
                        ScreenStyle::BUTTON);
    LevelSelectParts::IconButton(root, "ball", {980.0f, 222.0f}, 120.0f, "home_ball", "BALLS");
    ScreenParts::Button(root, "Button_help", {540.0f, 66.0f}, {440.0f, 84.0f}, "HOW TO PLAY",
                        ScreenStyle::BUTTON_QUIET);
}

// Undoes what BuildList registered. The listeners are bound to this object, so an event after its
// end would otherwise call into a destroyed screen.
LevelPanel::~LevelPanel() {
    EventDispatcher::RemoveEventListener(GameEvent::OnGameWinEvent,
                                         EventDispatcher::Func::Of<&LevelPanel::OnGameWin>(this));
    EventDispatcher::RemoveEventListener(GameEvent::OnGemsChangeEvent,
                                         EventDispatcher::Func::Of<&LevelPanel::OnGemsChange>(this));
}

// Builds the adapter with its templates and data first, then attaches it to the view. The
// listeners come after mRecyclerView is set, because their handlers use it without a check.
void LevelPanel::BuildList() {
    mLevelAdapter = std::make_unique<LevelAdapter>(*this, *mGame);
    mTemplates = {std::make_shared<engine::Template>("Level", [] { return Level::Build(); })};
    // The adapter gets the address of the list of templates, which is why that list is a member
    // and not a local.
    mLevelAdapter->SetTemplates(&mTemplates);
    std::vector<int> levels(static_cast<std::size_t>(LevelCount()));
    // Position i holds level i + 1, a relation that the scrolling below depends on.
    std::iota(levels.begin(), levels.end(), 1);
    mLevelAdapter->datas = std::move(levels);
    mRecyclerView = &RecyclerView::Attach(*mList->GetComponent<engine::ScrollView>(),
                                          mLayout->GetComponent<GridLayoutManager>());
    mRecyclerView->SetAdapter(mLevelAdapter.get());
    EventDispatcher::AddEventListener(GameEvent::OnGameWinEvent,
                                      EventDispatcher::Func::Of<&LevelPanel::OnGameWin>(this));
    EventDispatcher::AddEventListener(GameEvent::OnGemsChangeEvent,
                                      EventDispatcher::Func::Of<&LevelPanel::OnGemsChange>(this));
    // Laid out and filled now, so that the entries can be tapped in the first frame that shows them.
    mLayout->GetComponent<GridLayoutManager>()->Rebuild();
    // The passed count is used as a position: with 7 passed, position 7 is level 8, the next one
    // to play.
    mRecyclerView->ScrollToItem(mGame->Game().mPassLevelData.PassedCount(), false);
    FirstLevelGuide::CreateFlag(mGame->Game().mPassLevelData.PassedCount());
    // While the guide runs, each refresh may bind level 1 to a different entry, so the guide's
    // step is repeated after it. OnShow removes the hook when the guide is over.
    if (FirstLevelGuide::IsOn()) mRecyclerView->onRefreshed = [this](RecyclerView&) { GuideStep(); };
    mRecyclerView->Refresh(false);
    UnlockNewLevel();
}

// Works once per mCurrentLevelId: the stored flag keeps a second call for the same level from
// reporting and scrolling again. The flag is set before the work is done.
void LevelPanel::UnlockNewLevel() {
    const BrickGame& game = mGame->Game();
    GameData& data = GameData::GetInstance();
    const std::string key = "first_unlock_level_" + std::to_string(game.mCurrentLevelId);
    if (data.GetBool(key)) return;
    data.SetBool(key, true);
    const int passed = mGame->Game().mPassLevelData.PassedCount();
    BoardStatistics::Upload103Statistics("bricks_level", std::to_string(passed + 1), "", "");
    mRecyclerView->ScrollToItem(passed, false);
    RefreshLevelGrid();
}

void LevelPanel::OnGameWin() {
    // Wins in the other modes leave the list and its statistics as they are.
    if (mGame->Game().mGameMode != GameMode::Normal) return;
    RefreshLevelGrid();
    // Runs after the plain refresh because it returns early for a level whose flag is set; the
    // entry's stars must be updated even then.
    UnlockNewLevel();
    BoardStatistics::Upload103Statistics("bricks_win", "", "",
                                         std::to_string(FairmoonConfigManager::Instance().GetActiveDays()));
}

void LevelPanel::OnGemsChange() {
    RefreshCounts();
}

// Needs mRecyclerView, so it must not be called before BuildList has created it. The event
// handlers meet this by being registered afterwards.
void LevelPanel::RefreshLevelGrid() {
    mRecyclerView->SetAdapterDataChanged(false);
}

void LevelPanel::OnShow() {
    // Built at the first showing: the level table is read after the screens are created.
    if (!mRecyclerView) {
        BuildList();
    } else {
        RefreshLevelGrid();
    }
    GuideStep();
    // Comes after the guide's step, so a guide that ends in this very showing loses its hook as
    // well.
    if (!FirstLevelGuide::IsOn()) mRecyclerView->onRefreshed = nullptr;
    RefreshCounts();
    // The list and the counters are already up to date here; only what opens by itself is held
    // back.
    if (hidePopUp) return;
    if (DailyBonus::GrantIfDue()) {
        // The bonus takes this showing; anything else that opens by itself waits for the next one.
        RefreshCounts();
        return;
    }
    // The flag stays false until the panel has really opened, so a showing on which it isn't due
    // leaves the chance to a later one. After that it doesn't open by itself again for the life of
    // this screen.
    if (!mHasShowSignPanel) mHasShowSignPanel = SignPanel::OpenByItselfIfDue(*layerManager);
}

// Level 1 may have no entry bound to it, for example when the list is scrolled away; the guide
// then gets a null target.
void LevelPanel::GuideStep() {
    Level* level1 = mLevelAdapter->mLevel1;
    mGuide.Step(GetNode(), level1 ? &level1->GetNode() : nullptr);
}

// Gems can change from many places, so this runs on the gem event, at each showing and as the
// offer's callback, and reads the current values every time.
void LevelPanel::RefreshCounts() {
    LevelSelectParts::SetFitted(*mGemText, std::to_string(GameData::GetInstance().GetGems()), COUNT_FONT);
    LevelSelectParts::SetFitted(*mStarText, std::to_string(mGame->Game().mPassLevelData.TotalStars()),
                                COUNT_FONT);
}

void LevelPanel::Update() {
    mExtraBallOffer->RemainingText(TimeUtil::GetNowTimeStamp(), mBallTime);
    // The time is worked out each frame, but the text is assigned only when it differs, which
    // leaves the label alone between changes.
    if (mBallTimeText->text != mBallTime) mBallTimeText->text = mBallTime;
}

// For the modes without levels: the message carries level 0, and the mode goes in the second
// argument. A mode other than Classic is reported with the values of the one-shot game.
void LevelPanel::StartMode(int mode) {
    const bool classic = mode == static_cast<int>(GameMode::Classic);
    // The push happens inside the callback, so the game layer opens only when the ads manager
    // calls back. The mode is captured by value because the parameter is gone once this method
    // returns.
    AdsManager::instance()->ProcessInsertAds([this, mode, classic] {
        BoardStatistics::Upload103Statistics("bricks_game_open", "", classic ? "2" : "3",
                                             classic ? "-1" : "0");
        layerManager->PushLayer(LayerDef::BRICK_GAME, false, Message{GameScreen::START_LEVEL, 0, mode, {}});
    });
}

void LevelPanel::OnClick(engine::Node& go) {
    if (!CanClick()) return;
    const std::string& name = go.Name();
    if (name == "challengeMode") {
        StartMode(static_cast<int>(GameMode::Classic));
    } else if (name == "hundredBallMode") {
        // The pill and its plus are separate nodes, so both names lead to the same action; the gem
        // counter below does likewise.
        StartMode(static_cast<int>(GameMode::OneShoot));
    } else if (name == "addBall" || name == "addBallBg") {
        mExtraBallOffer->OnAddBall();
    } else if (name == "shop" || name == "ball") {
        const bool skins = name == "ball";
        // This path reports the shop visit itself before opening the dialog. The gem counter goes
        // through ShowShop instead and passes false for the shop button.
        BoardStatistics::Upload103Statistics("bricks_shop_enter", "", skins ? "2" : "1", "");
        ShopDialog::Open(skins ? ShopDialog::TAB_SKINS : ShopDialog::TAB_GEMS, *mGame);
    } else if (name == "addJewel" || name == "addJewelBg") {
        mGame->ShowShop(ShopDialog::TAB_GEMS, false);
    } else if (name == "sign") {
        SignPanel::OpenByPlayer(*layerManager);
    } else if (name == "setting") {
        SettingDialog::Open();
    } else if (name == "Button_help") {
        GeneralDialog::ShowGeneralDialog(GeneralDialogs::HOW_TO_PLAY, *layerManager,
                                         [](Dialog& dialog, engine::Node& button) {
                                             // Only the positive button closes the box; other
                                             // buttons that reach this callback are ignored.
                                             if (button.Name() == GeneralDialog::BUTTON_POSITIVE)
                                                 dialog.Dismiss();
                                         });
    }
}

}  // namespace rebound

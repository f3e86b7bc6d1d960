#include "screens/LevelPanel.h"

#include <numeric>
#include <string>
#include <vector>

#include "board/BoardStatistics.h"
#include "board/BrickGame.h"
#include "content/LevelData.h"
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
#include "screens/settings/SettingDialog.h"
#include "screens/sign/SignPanel.h"
#include "services/GameData.h"
#include "ui/EventDispatcher.h"
#include "ui/GameEvent.h"
#include "ui/Layout.h"
#include "ui/SceneUtil.h"
#include "ui/layers/GeneralDialog.h"
#include "ui/layers/LayerDef.h"
#include "ui/layers/LayerManager.h"
#include "ui/recycler/GridLayoutManager.h"
#include "ui/recycler/RecyclerView.h"

namespace rebound {
namespace {

constexpr int COLUMNS = 5;
constexpr float LIST_TOP = 1640.0f;
constexpr float LIST_BOTTOM = 330.0f;
constexpr float CELL_GAP_X = 24.0f;
constexpr float CELL_GAP_Y = 70.0f;

int LevelCount() {
    return static_cast<int>(LevelData::Instance().dataMap.Size());
}

}  // namespace

void LevelAdapter::Convert(GeneralViewHolder& holder, const int& level, int position, bool layouting) {
    if (layouting) return;
    Level* entry = holder.GetComponet<Level>("");
    if (mLevel1 == entry && level != 1) mLevel1 = nullptr;
    if (level == 1) mLevel1 = entry;
    PassLevelRecord& record = mGame.Game().mPassLevelData;
    int star = -1;
    if (record.GetPassLevelData().Find(level)) {
        star = record.StarsOf(level);
    } else if (level == record.PassedCount() + 1) {
        star = 0;
    }
    const LevelData* row = LevelData::Instance().Find(level);
    entry->Show(position, level, LevelCount(), star, row ? row->name : std::string());
}

std::unique_ptr<ViewHolder> LevelAdapter::OnCreateViewHolder(engine::Node& parent, int viewType) {
    std::unique_ptr<ViewHolder> holder = GeneralAdapter<int>::OnCreateViewHolder(parent, viewType);
    SceneUtil::AttachButton(
        holder->mView, [this](engine::Node& entry) { OnEntryClick(entry); }, false);
    return holder;
}

void LevelAdapter::OnEntryClick(engine::Node& entry) {
    const Level* level = entry.GetComponent<Level>();
    if (!level || level->star < 0 || !mPanel.CanClick()) return;
    BoardStatistics::Upload103Statistics("bricks_game_open", "", "1", std::to_string(level->levelId));
    mPanel.layerManager->PushLayer(
        LayerDef::BRICK_GAME, false,
        Message{GameScreen::START_LEVEL, level->levelId, static_cast<int>(GameMode::Normal), {}});
}

LevelPanel& LevelPanel::Build(engine::Node& parent, GameScreen& game) {
    engine::Node& root = Layout::Fill(parent, std::string(LayerDef::LEVEL_PANEL));
    root.SetActive(false);
    auto& screen = root.AddComponent<LevelPanel>();
    screen.mGame = &game;
    ScreenParts::Backdrop(root, ScreenStyle::BACKGROUND);

    // The path scrolls between the two bars, which are drawn over it.
    const float height = LIST_TOP - LIST_BOTTOM;
    engine::Node& list =
        Layout::Place(root, "list", {540.0f, (LIST_TOP + LIST_BOTTOM) * 0.5f}, {1080.0f, height});
    engine::Node& content = list.CreateChild("content");
    engine::RectTransform& c = content.Transform();
    c.anchorMin = c.anchorMax = c.pivot = {0.0f, 1.0f};
    c.sizeDelta = {1080.0f, 0.0f};
    c.SetAnchoredPosition({});
    auto& scroll = list.AddComponent<engine::ScrollView>();
    scroll.content = &content;
    engine::Node& layout = list.CreateChild("layout");
    layout.Transform().sizeDelta = {1080.0f, 0.0f};
    auto& grid = layout.AddComponent<GridLayoutManager>();
    grid.m_StartCorner = GridLayoutManager::Corner::UpperRight;
    grid.m_StartAxis = GridLayoutManager::Axis::Horizontal;
    grid.m_ZigZag = true;
    grid.m_CellSize = {Level::SIZE, Level::SIZE};
    grid.m_Spacing = {CELL_GAP_X, CELL_GAP_Y};
    grid.m_Constraint = GridLayoutManager::Constraint::FixedColumnCount;
    grid.m_ConstraintCount = COLUMNS;
    grid.childAlignment = engine::ChildAlignment::UpperCenter;
    grid.padding = {0, 0, 60, 120};
    screen.mList = &list;
    screen.mLayout = &layout;

    // Top bar: gems and the stars of every passed level.
    engine::Node& top = Layout::Place(root, "topBar", {540.0f, 1780.0f}, {1080.0f, 280.0f});
    top.AddComponent<engine::Image>(ScreenStyle::PANEL);
    ScreenParts::GemIcon(root, "gemIcon", {90.0f, 1790.0f}, 84.0f);
    screen.mGemText =
        &Layout::Label(root, "gemCount", {250.0f, 1790.0f}, "0", {56, ScreenStyle::VALUE, true, 220.0f});
    ScreenParts::Star(Layout::Place(root, "starIcon", {830.0f, 1790.0f}, {84.0f, 84.0f}), "icon", 84.0f, {},
                      ScreenStyle::WIN);
    screen.mStarText =
        &Layout::Label(root, "starCount", {970.0f, 1790.0f}, "0", {56, ScreenStyle::VALUE, true, 200.0f});
    Layout::Label(root, "title", {540.0f, 1790.0f}, "LEVELS", {64, ScreenStyle::VALUE, true, 360.0f});
    ScreenParts::Button(root, "sign", {160.0f, 1690.0f}, {260.0f, 80.0f}, "DAILY", ScreenStyle::BUTTON);
    ScreenParts::Button(root, "setting", {920.0f, 1690.0f}, {260.0f, 80.0f}, "SETTINGS",
                        ScreenStyle::BUTTON_QUIET);

    // Bottom bar: the endless modes and the rules.
    engine::Node& bottom = Layout::Place(root, "bottomBar", {540.0f, 165.0f}, {1080.0f, 330.0f});
    bottom.AddComponent<engine::Image>(ScreenStyle::PANEL);
    ScreenParts::Button(root, "challengeMode", {290.0f, 210.0f}, {440.0f, 130.0f}, "CLASSIC",
                        ScreenStyle::BUTTON);
    ScreenParts::Button(root, "hundredBallMode", {790.0f, 210.0f}, {440.0f, 130.0f}, "ONE SHOT",
                        ScreenStyle::BUTTON);
    ScreenParts::Button(root, "Button_help", {540.0f, 70.0f}, {440.0f, 84.0f}, "HOW TO PLAY",
                        ScreenStyle::BUTTON_QUIET);
    return screen;
}

LevelPanel::~LevelPanel() {
    EventDispatcher::RemoveEventListener(GameEvent::OnGameWinEvent,
                                         EventDispatcher::Func::Of<&LevelPanel::OnGameWin>(this));
}

void LevelPanel::BuildList() {
    mLevelAdapter = std::make_unique<LevelAdapter>(*this, *mGame);
    mTemplates = {std::make_shared<engine::Template>("Level", [] { return Level::Build(); })};
    mLevelAdapter->SetTemplates(&mTemplates);
    std::vector<int> levels(static_cast<std::size_t>(LevelCount()));
    std::iota(levels.begin(), levels.end(), 1);
    mLevelAdapter->datas = std::move(levels);
    mRecyclerView = &RecyclerView::Attach(*mList->GetComponent<engine::ScrollView>(),
                                          mLayout->GetComponent<GridLayoutManager>());
    mRecyclerView->SetAdapter(mLevelAdapter.get());
    EventDispatcher::AddEventListener(GameEvent::OnGameWinEvent,
                                      EventDispatcher::Func::Of<&LevelPanel::OnGameWin>(this));
    // Laid out and filled now, so that the entries can be tapped in the first frame that shows them.
    mLayout->GetComponent<GridLayoutManager>()->Rebuild();
    mRecyclerView->ScrollToItem(mGame->Game().mPassLevelData.PassedCount(), false);
    mRecyclerView->Refresh(false);
    UnlockNewLevel();
}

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
    if (mGame->Game().mGameMode != GameMode::Normal) return;
    RefreshLevelGrid();
    UnlockNewLevel();
}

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
    RefreshCounts();
    if (hidePopUp) return;
    if (!mHasShowSignPanel) mHasShowSignPanel = SignPanel::OpenByItselfIfDue(*layerManager);
}

void LevelPanel::RefreshCounts() {
    mGemText->text = std::to_string(GameData::GetInstance().GetGems());
    mStarText->text = std::to_string(mGame->Game().mPassLevelData.TotalStars());
}

void LevelPanel::StartMode(int mode) {
    const bool classic = mode == static_cast<int>(GameMode::Classic);
    BoardStatistics::Upload103Statistics("bricks_game_open", "", classic ? "2" : "3", classic ? "-1" : "0");
    layerManager->PushLayer(LayerDef::BRICK_GAME, false, Message{GameScreen::START_LEVEL, 0, mode, {}});
}

void LevelPanel::OnClick(engine::Node& go) {
    if (!CanClick()) return;
    const std::string& name = go.Name();
    if (name == "challengeMode") {
        StartMode(static_cast<int>(GameMode::Classic));
    } else if (name == "hundredBallMode") {
        StartMode(static_cast<int>(GameMode::OneShoot));
    } else if (name == "sign") {
        SignPanel::OpenByPlayer(*layerManager);
    } else if (name == "setting") {
        SettingDialog::Open();
    } else if (name == "Button_help") {
        GeneralDialog::ShowGeneralDialog(GeneralDialogs::HOW_TO_PLAY, *layerManager,
                                         [](Dialog& dialog, engine::Node& button) {
                                             if (button.Name() == GeneralDialog::BUTTON_POSITIVE)
                                                 dialog.Dismiss();
                                         });
    }
}

}  // namespace rebound

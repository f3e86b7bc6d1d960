/*
 * Shows a miniature of the board the game has loaded and starts play from there. Fill reads the
 * bricks straight from the game, so the level must be loaded before it is called; its argument
 * serves the title, the gift and the item guide. Miniatures are pooled by brick type: RecycleAll
 * parks them under a hidden node and TakeMiniature brings them back. Both ways to play end in
 * ReallyStart, the video one after the reward or after a notice that no video is available.
 */
#include "screens/PreviewDialog.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "board/BoardStatistics.h"
#include "board/Brick.h"
#include "board/BrickGame.h"
#include "content/NewLevelConfig.h"
#include "engine/core/Node.h"
#include "engine/render/Image.h"
#include "engine/render/Text.h"
#include "engine/resources/ResourceStore.h"
#include "screens/GameScreen.h"
#include "screens/ScreenParts.h"
#include "screens/ScreenStyle.h"
#include "screens/game/GameParts.h"
#include "screens/game/MiniatureLook.h"
#include "screens/guide/ItemGuideDialog.h"
#include "services/AdsManager.h"
#include "ui/Layout.h"
#include "ui/SceneUtil.h"
#include "ui/SoundManager.h"

namespace rebound {
namespace {

constexpr float MAP_SIZE = 700.0f;
constexpr float MAP_Y = 40.0f;

std::unique_ptr<engine::Node> Build() {
    auto root = std::make_unique<engine::Node>("PreviewDialog");
    root->AddComponent<PreviewDialog>().m_BanEscape = true;
    engine::Node& panel = ScreenParts::DialogPanel(*root, {900.0f, 1240.0f});
    ScreenParts::TextAt(panel, "title", {0.0f, 520.0f}, {800.0f, 110.0f}, "", 80, ScreenStyle::VALUE, true);
    engine::Node& map = Layout::Centered(panel, "map", {MAP_SIZE + 40.0f, MAP_SIZE + 40.0f}, {0.0f, MAP_Y});
    map.AddComponent<engine::Image>(ScreenStyle::BACKGROUND, engine::ImageShape::RoundedRect, 24.0f);
    // The cells area is 40 units smaller than its map tile, leaving a margin of 20 on each side.
    Layout::Centered(map, "cells", {MAP_SIZE, MAP_SIZE});
    // This node stays inactive, so miniatures parented to it vanish without being destroyed.
    Layout::Centered(panel, "recycled", {0.0f, 0.0f}).SetActive(false);
    // A tag level not yet passed promises its gift beside the title.
    GameParts::Gift(panel, "gift", 96.0f, {330.0f, 520.0f}).SetActive(false);
    ScreenParts::ButtonAt(panel, "startBtn", {-130.0f, -470.0f}, {460.0f, 150.0f}, "PLAY",
                          ScreenStyle::BUTTON);
    // Five more balls for this game, for watching a video.
    engine::Node& video =
        ScreenParts::ButtonAt(panel, "videoBtn", {270.0f, -470.0f}, {240.0f, 150.0f}, "", ScreenStyle::WIN);
    ScreenParts::TextAt(video, "plus", {0.0f, 22.0f}, {220.0f, 60.0f}, "+5", 50,
                        engine::Color{60, 40, 0, 255}, true);
    ScreenParts::TextAt(video, "what", {0.0f, -34.0f}, {220.0f, 40.0f}, "BALLS", 30,
                        engine::Color{60, 40, 0, 255}, true);
    return root;
}

}  // namespace

void PreviewDialog::Register() {
    engine::ResourceStore::RegisterTemplate(std::string(TEMPLATE), engine::Template("PreviewDialog", Build));
}

// The type indexes both the pool and the serial counter, so it must lie within their range; Fill
// replaces larger types by 0 before calling.
engine::Node& PreviewDialog::TakeMiniature(int type) {
    std::vector<engine::Node*>& pool = mPools[static_cast<std::size_t>(type)];
    engine::Node& cells = *SceneUtil::FindChild(&GetNode(), "cells");
    if (!pool.empty()) {
        engine::Node* node = pool.back();
        pool.pop_back();
        // Colour and shape depend on the type alone, so a reused node keeps them; Fill sets size
        // and position anew.
        node->SetParent(cells);
        return *node;
    }
    char name[8];
    // Type 7 with serial 3 becomes "07-03", six bytes with the terminator. RecycleAll relies on
    // the two-digit prefix. Serials wrap after 99 and names may then repeat, which does no harm to
    // the pooling because the serial is not read back.
    std::snprintf(name, sizeof name, "%02d-%02d", type, mSerials[static_cast<std::size_t>(type)]++ % 100);
    engine::Node& node = cells.CreateChild(name);
    const MiniatureLook look = MiniatureLook::Of(type);
    node.AddComponent<engine::Image>(look.color, look.shape, 6.0f);
    return node;
}

void PreviewDialog::RecycleAll() {
    engine::Node& recycled = *SceneUtil::FindChild(&GetNode(), "recycled");
    for (engine::Node* node : mInUse) {
        // The pool is read back from the name, so a miniature always returns where it came from.
        const int type = std::stoi(node->Name().substr(0, 2));
        node->SetParent(recycled);
        mPools[static_cast<std::size_t>(type)].push_back(node);
    }
    // Emptying the list keeps a second call from putting the same node into its pool twice.
    mInUse.clear();
}

void PreviewDialog::Fill(int level) {
    levelId = level;
    const bool passed = screen->Game().GetPassLevelData().Find(level) != nullptr;
    // Set both ways at each call, because the dialog may have shown a gift for an earlier level.
    SceneUtil::FindChild(&GetNode(), "gift")->SetActive(NewLevelConfig::Instance().IsTagLv(level) && !passed);
    SceneUtil::FindChildComponent<engine::Text>(&GetNode(), "title")->text = "LEVEL " + std::to_string(level);
    // Everything from the previous fill goes back first, so the new board can draw on those nodes.
    RecycleAll();
    const BrickGame& game = screen->Game();
    // The grid may hold more rows than the visible board, and then the map shrinks to show them
    // all.
    const int rows = std::max(game.GridRowCount(), game.m_Rows);
    const int cols = game.m_Cols;
    // Cells are square and the longer side decides: 10 rows by 8 columns give 70 units. The
    // origin, the centre of the top left cell, is then (-245, 315), and the bottom row lies at y
    // -315.
    const float cell = MAP_SIZE / static_cast<float>(std::max(rows, cols));
    const engine::Vec2 origin{-cell * static_cast<float>(cols - 1) * 0.5f,
                              cell * static_cast<float>(rows - 1) * 0.5f};
    // Reading order: the top row first, each row from the left.
    for (int row = rows - 1; row >= 0; --row) {
        for (int col = 0; col < cols; ++col) {
            // Rows beyond the grid are not looked up; they count as empty and get a type 0
            // miniature like other empty cells.
            const Brick* brick = row < game.GridRowCount() ? game.BrickAt(row, col) : nullptr;
            int type = brick ? static_cast<int>(brick->m_Type) : 0;
            // An ObtainItem brick is drawn as an empty cell, and so is a type outside the known
            // range, which would otherwise index past the pools.
            if (type == static_cast<int>(BrickType::ObtainItem) || type >= MAX_BRICK_TYPE) type = 0;
            engine::Node& mini = TakeMiniature(type);
            // Six units less than the cell leave a gap between neighbours: a 70 unit cell holds a
            // 64 unit miniature.
            mini.Transform().sizeDelta = {cell - 6.0f, cell - 6.0f};
            mini.Transform().localPosition =
                origin +
                engine::Vec2{cell * static_cast<float>(col), -cell * static_cast<float>(rows - 1 - row)};
            mInUse.push_back(&mini);
        }
    }
    // A clear mask: on level 1 of a new player only the start button answers.
    mGuide.Step(GetNode(), SceneUtil::FindChild(&GetNode(), "startBtn"), engine::Color{0, 0, 0, 0});
}

void PreviewDialog::OnClick(engine::Node& go) {
    if (!CanClick() || !screen) return;
    if (go.Name() == "startBtn") StartPlaying();
    if (go.Name() == "videoBtn") StartWithVideo();
}

void PreviewDialog::StartPlaying() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound("game_start");
    // The miniatures are parked before the dialog closes, so its pools are complete for another
    // Fill.
    RecycleAll();
    Dismiss();
    ItemGuideDialog::ShowFor(levelId, screen->Game().mCurrentLevelName);
    screen->Game().ReallyStart();
}

void PreviewDialog::StartWithVideo() {
    AdsManager* ads = AdsManager::instance();
    // Copied so that the notice's callback depends on the game screen and not on this dialog,
    // which is dismissed before the notice appears.
    GameScreen* game = screen;
    if (!ads || !ads->isRewardedVideoValid()) {
        Dismiss();
        // The level still starts once the player has read why there are no extra balls.
        game->ShowConfirmDialog(std::string(NO_VIDEO), [game] { game->Game().ReallyStart(); });
        return;
    }
    BoardStatistics::Upload103Statistics("bricks_video_start", "", "1", "");
    // The dialog is left open here and closes through StartPlaying once the reward arrives. With
    // the second callback empty, no game starts from here without it.
    ads->rewardedVideo(
        [this, game] {
            // The balls are added before StartPlaying, so they are already counted when the game
            // begins.
            game->Game().AddBallInGaming(VIDEO_BALLS, false, -1);
            StartPlaying();
        },
        {});
}

}  // namespace rebound

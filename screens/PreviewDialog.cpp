#include "screens/PreviewDialog.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "board/Brick.h"
#include "board/BrickGame.h"
#include "engine/core/Node.h"
#include "engine/render/Image.h"
#include "engine/render/Text.h"
#include "engine/resources/ResourceStore.h"
#include "screens/GameScreen.h"
#include "screens/ScreenParts.h"
#include "screens/ScreenStyle.h"
#include "screens/guide/ItemGuideDialog.h"
#include "ui/Layout.h"
#include "ui/SceneUtil.h"

namespace rebound {
namespace {

constexpr float MAP_SIZE = 700.0f;
constexpr float MAP_Y = 40.0f;

struct MiniatureLook {
    engine::Color color;
    engine::ImageShape shape;
};

// By brick type: plain bricks as squares, the ball givers round, the rays and bombs in their colours.
MiniatureLook LookOf(int type) {
    switch (static_cast<BrickType>(type)) {
        case BrickType::Square:
            return {{92, 150, 255, 255}, engine::ImageShape::RoundedRect};
        case BrickType::Left:
        case BrickType::Right:
        case BrickType::Up:
        case BrickType::Down:
            return {{92, 150, 255, 255}, engine::ImageShape::Triangle};
        case BrickType::AddBall:
        case BrickType::BallThree:
            return {{120, 230, 140, 255}, engine::ImageShape::Circle};
        case BrickType::HorizontalRay:
        case BrickType::VerticalRay:
        case BrickType::CrossRay:
            return {{255, 214, 84, 255}, engine::ImageShape::Rect};
        case BrickType::ChangeDirection:
            return {{200, 120, 255, 255}, engine::ImageShape::Ring};
        case BrickType::Iron:
            return {{150, 156, 170, 255}, engine::ImageShape::Rect};
        case BrickType::Gear:
            return {{170, 176, 190, 255}, engine::ImageShape::Ring};
        case BrickType::Bomb:
        case BrickType::HorizontalBomb:
        case BrickType::VerticalBomb:
            return {{255, 110, 80, 255}, engine::ImageShape::Circle};
        default:
            return {{0, 0, 0, 0}, engine::ImageShape::Rect};
    }
}

std::unique_ptr<engine::Node> Build() {
    auto root = std::make_unique<engine::Node>("PreviewDialog");
    root->AddComponent<PreviewDialog>().m_BanEscape = true;
    engine::Node& panel = ScreenParts::DialogPanel(*root, {900.0f, 1240.0f});
    ScreenParts::TextAt(panel, "title", {0.0f, 520.0f}, {800.0f, 110.0f}, "", 80, ScreenStyle::VALUE, true);
    engine::Node& map = Layout::Centered(panel, "map", {MAP_SIZE + 40.0f, MAP_SIZE + 40.0f}, {0.0f, MAP_Y});
    map.AddComponent<engine::Image>(ScreenStyle::BACKGROUND, engine::ImageShape::RoundedRect, 24.0f);
    Layout::Centered(map, "cells", {MAP_SIZE, MAP_SIZE});
    Layout::Centered(panel, "recycled", {0.0f, 0.0f}).SetActive(false);
    ScreenParts::ButtonAt(panel, "startBtn", {0.0f, -470.0f}, {560.0f, 150.0f}, "PLAY", ScreenStyle::BUTTON);
    return root;
}

}  // namespace

void PreviewDialog::Register() {
    engine::ResourceStore::RegisterTemplate(std::string(TEMPLATE), engine::Template("PreviewDialog", Build));
}

engine::Node& PreviewDialog::TakeMiniature(int type) {
    std::vector<engine::Node*>& pool = mPools[static_cast<std::size_t>(type)];
    engine::Node& cells = *SceneUtil::FindChild(&GetNode(), "cells");
    if (!pool.empty()) {
        engine::Node* node = pool.back();
        pool.pop_back();
        node->SetParent(cells);
        return *node;
    }
    char name[8];
    std::snprintf(name, sizeof name, "%02d-%02d", type, mSerials[static_cast<std::size_t>(type)]++ % 100);
    engine::Node& node = cells.CreateChild(name);
    const MiniatureLook look = LookOf(type);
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
    mInUse.clear();
}

void PreviewDialog::Fill(int level) {
    levelId = level;
    SceneUtil::FindChildComponent<engine::Text>(&GetNode(), "title")->text = "LEVEL " + std::to_string(level);
    RecycleAll();
    const BrickGame& game = screen->Game();
    const int rows = std::max(game.GridRowCount(), game.m_Rows);
    const int cols = game.m_Cols;
    const float cell = MAP_SIZE / static_cast<float>(std::max(rows, cols));
    const engine::Vec2 origin{-cell * static_cast<float>(cols - 1) * 0.5f,
                              cell * static_cast<float>(rows - 1) * 0.5f};
    // Reading order: the top row first, each row from the left.
    for (int row = rows - 1; row >= 0; --row) {
        for (int col = 0; col < cols; ++col) {
            const Brick* brick = row < game.GridRowCount() ? game.BrickAt(row, col) : nullptr;
            int type = brick ? static_cast<int>(brick->m_Type) : 0;
            if (type == static_cast<int>(BrickType::ObtainItem) || type >= MAX_BRICK_TYPE) type = 0;
            engine::Node& mini = TakeMiniature(type);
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
    if (!CanClick() || !screen || go.Name() != "startBtn") return;
    RecycleAll();
    Dismiss();
    ItemGuideDialog::ShowFor(levelId, screen->Game().mCurrentLevelName);
    screen->Game().ReallyStart();
}

}  // namespace rebound

/*
 * Takes a snapshot of the interface as JSON, for the script's dump command and for the messages of
 * failed expectations. DumpUi first records the layer stack and the game's state, then walks the
 * scene once in draw order and collects the buttons and texts that are enabled and at least partly
 * on the canvas. The helpers find a node's layer, its rectangle with y down, and the board's
 * values. It runs no frames, so it describes the moment of the call.
 */
#include "app/script/UiDump.h"

#include "app/GameMain.h"
#include "app/commands/BoardJson.h"
#include "board/BrickGame.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/input/Button.h"
#include "engine/render/Canvas.h"
#include "engine/render/DrawList.h"
#include "engine/render/Text.h"
#include "screens/GameScreen.h"
#include "services/GameData.h"
#include "ui/layers/LayerMain.h"

namespace rebound {
namespace {

// The search starts at the node itself, so a layer's own node belongs to that layer and the
// nearest one wins. Null means the node is outside any layer; DumpUi then writes an empty layer
// name.
LayerMain* LayerOf(engine::Node& node) {
    for (engine::Node* n = &node; n; n = n->Parent()) {
        if (auto* layer = n->GetComponent<LayerMain>()) return layer;
    }
    return nullptr;
}

struct ScreenRect {
    float x, y, w, h;
};

// Carries two opposite corners to the canvas and sorts them, since a negative scale or a half turn
// swaps them. The top edge becomes y: a node from 100 to 150 above the bottom gets y = canvas
// height - 150 and h = 50.
ScreenRect RectOf(const engine::Node& node) {
    const engine::RectTransform& t = node.Transform();
    const engine::Vec2 a = t.LocalToWorld(t.RectMin());
    const engine::Vec2 b = t.LocalToWorld(t.RectMin() + t.Size());
    const float left = std::min(a.x, b.x), right = std::max(a.x, b.x);
    const float bottom = std::min(a.y, b.y), top = std::max(a.y, b.y);
    return {left, engine::Canvas::REFERENCE_SIZE.y - top, right - left, top - bottom};
}

// Partial overlap is enough. A rectangle that merely touches an edge from outside, or has no width
// or height, does not count.
bool OnScreen(const ScreenRect& r) {
    return r.w > 0.0f && r.h > 0.0f && r.x < engine::Canvas::REFERENCE_SIZE.x && r.x + r.w > 0.0f &&
           r.y < engine::Canvas::REFERENCE_SIZE.y && r.y + r.h > 0.0f;
}

// Reports the first game screen in the stack, whether or not it is on top, and JSON null if there
// is none.
nlohmann::ordered_json BoardOf(GameMain& root) {
    for (LayerMain* layer : root.LayerStack()) {
        auto* screen = dynamic_cast<GameScreen*>(layer);
        if (!screen) continue;
        const BrickGame& game = screen->Game();
        nlohmann::ordered_json board;
        board["mode"] = GameModeName(game.mGameMode);
        board["level"] = game.mCurrentLevelId;
        board["state"] = GameStateName(game.mGameState);
        board["score"] = game.mCurrentLevelScore;
        board["stars"] = game.mLevelStar;
        board["ballCount"] = game.mBallCount;
        return board;
    }
    return nullptr;
}

}  // namespace

nlohmann::ordered_json DumpUi(GameMain& root, double time) {
    // ordered_json keeps keys in insertion order, so the order of the assignments below is the
    // order in the output.
    nlohmann::ordered_json out;
    out["time"] = time;
    nlohmann::ordered_json stack = nlohmann::ordered_json::array();
    for (const LayerMain* layer : root.LayerStack()) {
        stack.push_back(
            {{"name", layer->Name()}, {"dialog", layer->IsDialog()}, {"active", layer->IsVisible()}});
    }
    out["stack"] = std::move(stack);
    const LayerMain* current = root.GetCurrentLayer();
    // The explicit null keeps the key present when there is no current layer.
    out["current"] = current ? nlohmann::ordered_json(current->Name()) : nlohmann::ordered_json(nullptr);
    out["transition"] = root.IsTransitionRunning();
    out["gems"] = GameData::GetInstance().GetGems();
    out["board"] = BoardOf(root);

    nlohmann::ordered_json buttons = nlohmann::ordered_json::array();
    nlohmann::ordered_json texts = nlohmann::ordered_json::array();
    for (engine::Node* node : engine::NodesInDrawOrder(root.GetScene().Root())) {
        LayerMain* layer = LayerOf(*node);
        const std::string layerName = layer ? layer->Name() : std::string();
        if (auto* button = node->GetComponent<engine::Button>(); button && button->IsActiveAndEnabled()) {
            const ScreenRect r = RectOf(*node);
            if (OnScreen(r)) {
                // A button that cannot be clicked is still listed, with false here, because the
                // player sees it. Outside any layer, interactable alone decides.
                // ScriptDriver::Click does not consult this value.
                const bool clickable = button->interactable && (!layer || layer->CanClick());
                buttons.push_back({{"name", node->Name()},
                                   {"layer", layerName},
                                   {"x", r.x},
                                   {"y", r.y},
                                   {"w", r.w},
                                   {"h", r.h},
                                   {"clickable", clickable}});
            }
        }
        // Separate from the button test, so a node with both components appears in both lists.
        // Empty texts are left out.
        if (auto* text = node->GetComponent<engine::Text>();
            text && text->IsActiveAndEnabled() && !text->text.empty()) {
            if (OnScreen(RectOf(*node)))
                texts.push_back({{"layer", layerName}, {"name", node->Name()}, {"text", text->text}});
        }
    }
    out["buttons"] = std::move(buttons);
    out["texts"] = std::move(texts);
    return out;
}

}  // namespace rebound

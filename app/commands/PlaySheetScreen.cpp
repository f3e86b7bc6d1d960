/*
 * Adds two buttons, a key listener and a result line to a simulation's canvas. A button and its
 * key end in the same method of the screen: Collect acts on the running game, Restart starts the
 * kept sheet again with the kept ball count. Build wires everything to one component, and Update
 * then reads the game's state to choose the result text.
 */
#include "app/commands/PlaySheetScreen.h"

#include "app/commands/BoardSimulation.h"
#include "board/BrickGame.h"
#include "engine/core/Node.h"
#include "engine/render/Image.h"
#include "engine/render/Text.h"

namespace rebound {
namespace {

constexpr float BUTTON_Y = 120.0f;
constexpr engine::Vec2 BUTTON_SIZE{300.0f, 110.0f};

// Takes the centre in world coordinates, whatever the parent. Both anchors sit on one point, so
// the size delta is the node's whole size and not a change to a stretched one.
engine::Node& Place(engine::Node& parent, const char* name, engine::Vec2 center, engine::Vec2 size) {
    engine::Node& node = parent.CreateChild(name);
    engine::RectTransform& t = node.Transform();
    t.anchorMin = t.anchorMax = {0.0f, 0.0f};
    t.sizeDelta = size;
    t.SetWorldPosition(center);
    return node;
}

void Button(engine::Node& canvas, PlaySheetScreen& screen, const char* name, const char* label, float x,
            bool restart) {
    engine::Node& node = Place(canvas, name, {x, BUTTON_Y}, BUTTON_SIZE);
    node.AddComponent<engine::Image>(engine::Color{60, 90, 170, 255}, engine::ImageShape::RoundedRect, 24.0f);
    auto& button = node.AddComponent<PlaySheetButton>();
    button.screen = &screen;
    button.restart = restart;
    engine::Node& text = Place(node, "label", {x, BUTTON_Y}, BUTTON_SIZE);
    text.AddComponent<engine::Text>(label, 40);
}

}  // namespace

PlaySheetScreen& PlaySheetScreen::Build(BoardSimulation& sim, std::string sheetText, int balls) {
    engine::Node& canvas = sim.Canvas();
    auto& screen = canvas.AddComponent<PlaySheetScreen>();
    screen.mSim = &sim;
    screen.mSheetText = std::move(sheetText);
    screen.mBalls = balls;
    // The listener keeps a reference to the component, so it must not fire after the canvas has
    // dropped it.
    sim.Loop().Dispatcher().SetKeyListener([&screen](char key) {
        if (key == 'c') screen.Collect();
        if (key == 'r') screen.Restart();
    });
    // The centres are at a quarter and three quarters of the 1080 wide canvas; 300 wide buttons
    // cover 120 to 420 and 660 to 960.
    Button(canvas, screen, "Button_collect", "C  collect", 270.0f, false);
    Button(canvas, screen, "Button_restart", "R  restart", 810.0f, true);
    engine::Node& result = Place(canvas, "result", {540.0f, 1760.0f}, {1000.0f, 120.0f});
    screen.mResult = &result.AddComponent<engine::Text>("", 64);
    return screen;
}

void PlaySheetScreen::Update() {
    const BrickGame& game = mSim->Game();
    const char* line = game.mGameState == GameState::Completed  ? "You win! R to play again"
                       : game.mGameState == GameState::GameOver ? "Game over. R to try again"
                                                                : "";
    if (mResult->text != line) mResult->text = line;
}

void PlaySheetScreen::Collect() {
    mSim->Game().CollectBalls();
}

void PlaySheetScreen::Restart() {
    mSim->StartLevel(mSheetText, mBalls);
}

void PlaySheetButton::OnPointerUp(const engine::PointerEvent&) {
    if (!screen) return;
    if (restart) {
        screen->Restart();
    } else {
        screen->Collect();
    }
}

}  // namespace rebound

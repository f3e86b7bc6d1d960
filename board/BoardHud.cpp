/*
 * Adds the board's on-screen extras: the ball count label, the pulsing danger marker, the collect
 * button and the aiming slider. Build attaches the component and makes the first two, storing
 * pointers to the text and the marker in the game; the button and slider come from separate calls
 * and may be absent. Update then reads the game's state to switch those two controls and animates
 * the marker while it is active. Releasing the collect button calls back into the game.
 */
#include "board/BoardHud.h"

#include <cmath>
#include <numbers>

#include "board/BrickGameBase.h"
#include "board/aiming/AimingSliderControl.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/render/Image.h"
#include "engine/render/Text.h"
#include "ui/Layout.h"

namespace rebound {
namespace {

constexpr engine::Color LABEL_COLOR{236, 240, 255, 255};
constexpr engine::Color WARNING_GLOW{255, 40, 60, 70};
constexpr engine::Color WARNING_LINE{255, 70, 80, 230};
constexpr engine::Color WARNING_ICON{255, 214, 64, 255};
constexpr engine::Color COLLECT_COLOR{66, 116, 226, 255};
constexpr engine::Color COLLECT_SHEEN{255, 255, 255, 40};
constexpr engine::Vec2 COLLECT_SIZE{340.0f, 104.0f};
constexpr float WARNING_LINE_WIDTH = 6.0f;
constexpr float WARNING_ICON_SIZE = 46.0f;

// Keep amount within 0 to 1, or the alpha could outgrow its byte; 230 * 0.64 = 147.2 becomes 147.
engine::Color Pulsed(engine::Color c, float amount) {
    return c.WithAlpha(static_cast<std::uint8_t>(std::lround(static_cast<float>(c.a) * amount)));
}

}  // namespace

BoardHud& BoardHud::Build(engine::Node& board, BrickGameBase& game) {
    auto& hud = board.AddComponent<BoardHud>();
    // Set before the two builders, which read sizes from the game through mGame and store pointers
    // in it.
    hud.mGame = &game;
    hud.BuildLabel(board);
    hud.BuildWarning(board);
    return hud;
}

void BoardHud::BuildLabel(engine::Node& board) {
    engine::Node& label = board.CreateChild("ballCount");
    label.Transform().anchorMin = label.Transform().anchorMax = {0.0f, 0.0f};
    label.Transform().sizeDelta = {260.0f, 56.0f};
    label.Transform().localPosition = {static_cast<float>(mGame->m_Width / 2), LABEL_OFFSET_Y};
    auto& text = label.AddComponent<engine::Text>("", 40, LABEL_COLOR);
    text.bold = true;
    mGame->m_BallCountText = &text;
    label.SetActive(false);
}

void BoardHud::BuildWarning(engine::Node& board) {
    // The marker lights the two rows above the launch line, where an arriving brick ends the game.
    const float width = static_cast<float>(mGame->m_Width);
    // Two rows of cell plus spacing on top of the padding: with padding 10, cell 90 and spacing 5
    // the zone is 10 + 2 * 95 = 200 high.
    const float dangerTop = static_cast<float>(mGame->m_Padding + 2 * (mGame->m_CellSize + mGame->m_Spacing));
    engine::Node& warning = Layout::Frame(board, "warning", {width, dangerTop});
    mWarningGlow = &Layout::Fill(warning, "zone").AddComponent<engine::Image>(WARNING_GLOW);
    engine::Node& line = Layout::Frame(warning, "line", {width, WARNING_LINE_WIDTH});
    line.Transform().localPosition = {0.0f, dangerTop - WARNING_LINE_WIDTH / 2.0f};
    mWarningLine = &line.AddComponent<engine::Image>(WARNING_LINE);

    // A warning sign on the line at each side, where the eye goes first.
    for (const float x : {WARNING_ICON_SIZE, width - WARNING_ICON_SIZE}) {
        engine::Node& icon = warning.CreateChild("icon");
        icon.Transform().anchorMin = icon.Transform().anchorMax = {0.0f, 0.0f};
        icon.Transform().sizeDelta = {WARNING_ICON_SIZE, WARNING_ICON_SIZE * 0.9f};
        icon.Transform().localPosition = {x, dangerTop + WARNING_ICON_SIZE * 0.55f};
        icon.AddComponent<engine::Image>(WARNING_ICON, engine::ImageShape::Triangle);
        engine::Node& mark = Layout::Fill(icon, "mark");
        mark.Transform().localPosition = {0.0f, -4.0f};
        auto& text = mark.AddComponent<engine::Text>("!", 30, engine::Color{40, 20, 10, 255});
        text.bold = true;
    }
    // It tints the bricks of the danger rows, not the balls and the aiming line drawn over them.
    if (mGame->m_BrickContainer && mGame->m_BrickContainer->Parent() == &board)
        warning.SetSiblingIndex(mGame->m_BrickContainer->SiblingIndex() + 1);
    mWarning = &warning;
    mGame->m_Warning = &warning;
    warning.SetActive(false);
}

// The center is in world coordinates, whatever the parent is. The button starts hidden, and Update
// shows it in the Shootting state.
engine::Node& BoardHud::AddCollectButton(engine::Node& parent, engine::Vec2 center) {
    engine::Node& node = parent.CreateChild(COLLECT_BUTTON);
    node.Transform().anchorMin = node.Transform().anchorMax = {0.0f, 0.0f};
    node.Transform().sizeDelta = COLLECT_SIZE;
    node.Transform().SetWorldPosition(center);
    node.AddComponent<engine::Image>(COLLECT_COLOR, engine::ImageShape::RoundedRect, COLLECT_SIZE.y / 2.0f);
    node.AddComponent<CollectButton>().brickGame = mGame;
    engine::Node& sheen = node.CreateChild("sheen");
    sheen.Transform().anchorMin = {0.06f, 0.52f};
    sheen.Transform().anchorMax = {0.94f, 0.9f};
    sheen.Transform().sizeDelta = {};
    // Off-centre anchors place the rectangle only through the anchored position.
    sheen.Transform().SetAnchoredPosition({});
    sheen.AddComponent<engine::Image>(COLLECT_SHEEN, engine::ImageShape::RoundedRect, 20.0f);
    auto& label = Layout::Fill(node, "label").AddComponent<engine::Text>("COLLECT", 40);
    label.bold = true;
    node.SetActive(false);
    mCollect = &node;
    return node;
}

AimingSliderControl& BoardHud::AddAimingSlider(engine::Node& parent, engine::Vec2 center, float width) {
    AimingSliderControl& slider = AimingSliderControl::Build(parent, center, width);
    slider.brickGame = mGame;
    // The slider is not hidden here; the next Update sets its visibility from the game state.
    mSlider = &slider.GetNode();
    return slider;
}

void BoardHud::Update() {
    // The bottom area shows one control at a time: the slider while aiming, collect while balls fly.
    const GameState state = mGame->mGameState;
    if (mCollect) mCollect->SetActive(state == GameState::Shootting);
    if (mSlider) mSlider->SetActive(state == GameState::Aiming);
    if (!mWarning || !mWarning->ActiveSelf()) {
        // Restarting at zero lets each new showing begin near full brightness instead of midway
        // through a beat.
        mPulseTime = 0.0f;
        return;
    }
    mPulseTime += engine::Time::DeltaTime();
    const float phase = std::fmod(mPulseTime, WARNING_PULSE_SECONDS) / WARNING_PULSE_SECONDS;
    // The beat swings from 1 at phase 0 to 0.55 - 0.45 = 0.1 at phase 0.5. The glow's alpha thus
    // falls from 70 to 7, while the line, given 0.6 + 0.04 = 0.64, keeps 147 of its 230.
    const float beat = 0.55f + 0.45f * std::cos(phase * 2.0f * std::numbers::pi_v<float>);
    // Both colours are worked out from the constants, not from the image's current colour, or the
    // fading would build up frame by frame.
    mWarningGlow->color = Pulsed(WARNING_GLOW, beat);
    mWarningLine->color = Pulsed(WARNING_LINE, 0.6f + 0.4f * beat);
}

void CollectButton::OnPointerUp(const engine::PointerEvent& event) {
    if (!brickGame) return;
    const engine::RectTransform& t = Transform();
    // Gives the offset from the rectangle's minimum corner, so the bounds run from 0 to size. At
    // 340 by 104 a release at (350, 50) is rejected, while one exactly on the edge counts.
    const engine::Vec2 local = t.WorldToLocal(event.position) - t.RectMin();
    const engine::Vec2 size = t.Size();
    // A press that slid off the button before letting go is taken back.
    if (local.x < 0.0f || local.y < 0.0f || local.x > size.x || local.y > size.y) return;
    // The state is checked at release, because it may have changed since the press.
    if (brickGame->mGameState == GameState::Shootting) brickGame->CollectBalls();
}

}  // namespace rebound

/*
 * Builds the top bar under one group node and splits the results between two receivers. The panels
 * get raw pointers to what changes during play: score, progress, stars and gift. The returned
 * GameTopBar holds the level texts, the group and the template of the flying gift. The panels do
 * not own that template, so the returned struct must be kept for as long as they may use it. Build
 * appends the stars to the panels' list and is meant to run once for a given panels object.
 */
#include "screens/game/GameTopBar.h"

#include <string>

#include "engine/core/Node.h"
#include "engine/core/Template.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/render/Text.h"
#include "screens/ScreenParts.h"
#include "screens/ScreenStyle.h"
#include "screens/game/BrickGamePanels.h"
#include "screens/game/GameParts.h"
#include "ui/Layout.h"

namespace rebound {
namespace {

// Used both for the track and for the full width told to the panels, so the fill cannot outgrow
// its track when one of them changes.
constexpr float PROGRESS_WIDTH = 400.0f;
constexpr float GIFT_SIZE = 84.0f;

std::unique_ptr<engine::Node> FlyingGift() {
    auto root = std::make_unique<engine::Node>("flyingGift");
    // Both anchors at the parent's corner make the gift's position count from there, as canvas
    // points do, instead of from the parent's centre.
    root->Transform().anchorMin = root->Transform().anchorMax = {0.0f, 0.0f};
    root->Transform().sizeDelta = {GIFT_SIZE, GIFT_SIZE};
    GameParts::Gift(*root, "gift", GIFT_SIZE);
    return root;
}

}  // namespace

GameTopBar GameTopBar::Build(engine::Node& parent, BrickGamePanels& panels) {
    const float y = ScreenStyle::TOP_BAR_Y;
    GameTopBar bar;
    // One group over the canvas, so that the whole bar moves as one when the screen opens.
    engine::Node& stage = Layout::Frame(parent, "topBarGroup", engine::Canvas::REFERENCE_SIZE);
    bar.group = &stage;
    // As the backing sits 4 lower and is 8 taller than the face, both tops end at y + 108 and 8
    // units of edge show below.
    engine::Node& back = Layout::Place(stage, "topBar", {540.0f, y - 4.0f}, {1044.0f, 224.0f});
    back.AddComponent<engine::Image>(GameParts::PANEL_EDGE, engine::ImageShape::RoundedRect, 30.0f);
    Layout::Place(stage, "topBarFace", {540.0f, y}, {1040.0f, 216.0f})
        .AddComponent<engine::Image>(ScreenStyle::PANEL, engine::ImageShape::RoundedRect, 28.0f);

    bar.levelCaption = &Layout::Label(stage, "levelCaption", {210.0f, y + 52.0f}, "LEVEL",
                                      {28, ScreenStyle::CAPTION, true, 240.0f});
    bar.level =
        &Layout::Label(stage, "level", {210.0f, y - 4.0f}, "", {48, ScreenStyle::VALUE, true, 240.0f});
    // The stars earned so far sit under the level in their empty slots.
    engine::Node& stars = Layout::Place(stage, "stars", {210.0f, y - 66.0f}, {150.0f, 40.0f});
    for (int i = 0; i < 3; ++i) {
        // The offsets are -46, 0 and 46, which leaves 6 units between stars 40 wide.
        const engine::Vec2 at{(static_cast<float>(i) - 1.0f) * 46.0f, 0.0f};
        ScreenParts::Star(stars, "slot" + std::to_string(i), 40.0f, at, GameParts::SLOT);
        // The earned star is added after its slot at the same place and covers it. The panels get
        // the earned stars alone, so hiding one uncovers the slot, and m_Stars runs from left to
        // right.
        panels.m_Stars.push_back(
            &ScreenParts::Star(stars, "star" + std::to_string(i), 40.0f, at, ScreenStyle::WIN));
    }

    panels.m_ScoreCaption = &Layout::Label(stage, "scoreCaption", {540.0f, y + 62.0f}, "SCORE",
                                           {28, ScreenStyle::CAPTION, true, 300.0f});
    panels.m_ScoreText =
        &Layout::Label(stage, "score", {540.0f, y - 6.0f}, "0", {72, ScreenStyle::VALUE, true, 380.0f});
    // The animation plays on the text's own node, so the caption above it stays still.
    panels.m_ScoreAnimator = &panels.m_ScoreText->GetNode();
    // The level's progress towards its top score.
    engine::Node& progress = Layout::Place(stage, "progress", {540.0f, y - 78.0f}, {PROGRESS_WIDTH, 18.0f});
    progress.AddComponent<engine::Image>(GameParts::SLOT, engine::ImageShape::RoundedRect, 9.0f);
    // The fill starts with no width; the panels are given the full width of 400 to scale it, so a
    // progress of 0.5 corresponds to 200.
    engine::Node& fill = Layout::Centered(progress, "fill", {0.0f, 18.0f});
    fill.AddComponent<engine::Image>(ScreenStyle::WIN, engine::ImageShape::RoundedRect, 9.0f);
    panels.m_ProgressSlider = &progress;
    panels.m_ProgressFill = &fill;
    panels.m_ProgressWidth = PROGRESS_WIDTH;
    panels.m_ProgressAnimators = {&progress, &stars};

    // The tag gift waits, hidden, at the left end of the bar until the tag brick is broken.
    engine::Node& effect = Layout::Place(stage, "tagGiftEffect", {76.0f, y + 8.0f}, {150.0f, 150.0f});
    effect.AddComponent<engine::Image>(engine::Color{255, 220, 120, 150}, engine::ImageShape::Glow);
    panels.m_TagGiftEffect = &effect;
    engine::Node& giftAt = Layout::Place(stage, "tagGift", {76.0f, y + 8.0f}, {GIFT_SIZE, GIFT_SIZE});
    GameParts::Gift(giftAt, "gift", GIFT_SIZE);
    panels.m_TagGiftIcon = &giftAt;
    // The template lives on the heap, so its address stays the same when bar is moved to the
    // caller, and the pointer given to the panels stays valid.
    bar.flyingGift = std::make_unique<engine::Template>("flyingGift", FlyingGift);
    panels.m_FlyingGift = bar.flyingGift.get();

    // The node is named Button_shop although it shows the help sign; code that looks for the help
    // button has to use this name. It ends at x = 898 and the pause button starts at 912.
    engine::Node& help =
        GameParts::RoundButton(stage, "Button_shop", {846.0f, y}, 104.0f, ScreenStyle::BUTTON_QUIET);
    GameParts::HelpSign(help, 104.0f);
    engine::Node& pause =
        GameParts::RoundButton(stage, "Button_pause", {972.0f, y}, 120.0f, ScreenStyle::BUTTON);
    GameParts::PauseSign(pause, 120.0f);
    return bar;
}

}  // namespace rebound

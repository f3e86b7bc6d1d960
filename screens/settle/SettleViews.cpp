/*
 * Lays out the two views of the settlement and hands back structs of pointers to the parts that
 * change. Both builders use the same helpers for title, caption, bar and gem row, so those parts
 * sit at the same place in either view. The nodes belong to the tree under the given root and the
 * structs only point at them, so a struct must not be used after its nodes are gone. Texts start
 * empty or at "0" and the view's root starts inactive: the caller fills in the values and then
 * activates the view it wants.
 */
#include "screens/settle/SettleViews.h"

#include <string>

#include "engine/core/Node.h"
#include "engine/render/Image.h"
#include "engine/render/Text.h"
#include "screens/ScreenParts.h"
#include "screens/ScreenStyle.h"
#include "screens/levelselect/LevelSelectParts.h"
#include "ui/Layout.h"

namespace rebound {
namespace {

constexpr float STAR_SIZE = 210.0f;
constexpr float BAR_WIDTH = 680.0f;
constexpr float BAR_HEIGHT = 36.0f;
constexpr float BAR_Y = 930.0f;
constexpr float GEM_ROW_Y = 790.0f;
constexpr engine::Color STAR_EMPTY{52, 58, 88, 255};
constexpr engine::Color TRACK{14, 16, 27, 255};

SettleBar Bar(engine::Node& view) {
    SettleBar bar;
    bar.width = BAR_WIDTH;
    bar.node = &Layout::Place(view, "bar", {540.0f, BAR_Y}, {BAR_WIDTH, BAR_HEIGHT});
    // A radius of half the height, 18 for 36, gives the track fully round ends.
    bar.node->AddComponent<engine::Image>(TRACK, engine::ImageShape::RoundedRect, BAR_HEIGHT * 0.5f);
    // The fill starts with no width and gets one from SettleBar::Set. Its height is 8 less than
    // the track's, which leaves a rim of 4 above and below.
    bar.fill = &Layout::Centered(*bar.node, "fill", {0.0f, BAR_HEIGHT - 8.0f});
    bar.fill->AddComponent<engine::Image>(ScreenStyle::WIN, engine::ImageShape::RoundedRect,
                                          BAR_HEIGHT * 0.5f);
    return bar;
}

engine::Text& GemRow(engine::Node& view) {
    ScreenParts::GemIcon(view, "gemIcon", {440.0f, GEM_ROW_Y}, 84.0f);
    return Layout::Label(view, "gems", {590.0f, GEM_ROW_Y}, "0", {56, ScreenStyle::VALUE, true, 240.0f});
}

engine::Text& Title(engine::Node& view) {
    return Layout::Label(view, "title", {540.0f, 1480.0f}, "", {96, ScreenStyle::VALUE, true, 900.0f});
}

engine::Text& Caption(engine::Node& view) {
    return Layout::Label(view, "result", {540.0f, 1370.0f}, "", {52, ScreenStyle::CAPTION, true, 900.0f});
}

}  // namespace

void SettleBar::Set(float value) const {
    // The same 8 is taken off the width, for a rim of 4 at each end when the bar is full.
    const float inset = width - 8.0f;
    fill->Transform().sizeDelta.x = inset * value;
    // The fill is positioned by its centre, so it has to move as it grows to keep its left end
    // fixed. With width 680 and value 0.25 the inset is 672, the fill 168 wide and its centre at
    // -252, which puts the left end at -336, half the inset; at value 1 the centre is 0.
    fill->Transform().localPosition.x = -inset * (1.0f - value) * 0.5f;
    // At zero the fill is hidden altogether. The value is not clamped here, so the caller has to
    // keep it between 0 and 1, or the fill runs past the track.
    fill->SetActive(value > 0.0f);
}

LevelView SettleViews::BuildLevelView(engine::Node& root) {
    LevelView view;
    view.root = &Layout::Fill(root, "levelView");
    view.title = &Title(*view.root);
    view.result = &Caption(*view.root);
    engine::Node& row = Layout::Place(*view.root, "stars", {540.0f, 1150.0f}, {900.0f, STAR_SIZE});
    for (int i = 0; i < 3; ++i) {
        // Stars of 210 with a gap of 50 stand at x -260, 0 and 260, the middle one 44 higher.
        const engine::Vec2 at{(static_cast<float>(i) - 1.0f) * (STAR_SIZE + 50.0f), i == 1 ? 44.0f : 0.0f};
        LevelSelectParts::Icon(row, "slot" + std::to_string(i), "home_star", STAR_SIZE, at, STAR_EMPTY)
            .GetComponent<engine::Image>()
            ->color = STAR_EMPTY;
        // The earned star lies exactly over its empty slot, so the caller shows a result by
        // switching these three on or off, and the slots stay visible.
        view.stars[static_cast<std::size_t>(i)] = &LevelSelectParts::Icon(
            row, "star" + std::to_string(i), "home_star", STAR_SIZE, at, ScreenStyle::WIN);
    }
    view.bar = Bar(*view.root);
    // The star at the bar's end: the reward the bar fills towards.
    LevelSelectParts::Icon(*view.bar.node, "goal", "home_star", 76.0f, {BAR_WIDTH * 0.5f + 30.0f, 0.0f},
                           ScreenStyle::WIN);
    for (int i = 0; i < 3; ++i) {
        // Placed at x -340, 0 and 340, which are the start, middle and end of the bar. They are
        // children of the bar and move with it.
        view.milestones[static_cast<std::size_t>(i)] =
            &ScreenParts::TextAt(*view.bar.node, "milestone" + std::to_string(i),
                                 {(static_cast<float>(i) - 1.0f) * BAR_WIDTH * 0.5f, -50.0f}, {160.0f, 50.0f},
                                 "", 36, ScreenStyle::CAPTION, true);
    }
    view.gems = &GemRow(*view.root);
    // Hidden last, once the whole view is built, so that nothing shows before the caller has
    // filled it.
    view.root->SetActive(false);
    return view;
}

OtherView SettleViews::BuildOtherView(engine::Node& root) {
    OtherView view;
    view.root = &Layout::Fill(root, "otherView");
    view.title = &Title(*view.root);
    view.caption = &Caption(*view.root);
    view.score =
        &Layout::Label(*view.root, "score", {540.0f, 1200.0f}, "", {140, ScreenStyle::VALUE, true, 900.0f});
    view.newScore = &Layout::Place(*view.root, "newScore", {540.0f, 1300.0f}, {300.0f, 64.0f});
    view.newScore->AddComponent<engine::Image>(ScreenStyle::LOSS, engine::ImageShape::RoundedRect, 32.0f);
    ScreenParts::TextAt(*view.newScore, "label", {}, {300.0f, 64.0f}, "NEW BEST!", 38, ScreenStyle::VALUE,
                        true);
    // Caption and number share this group, so hiding the one node removes both.
    view.bestGroup = &Layout::Place(*view.root, "bestGroup", {540.0f, 1070.0f}, {600.0f, 70.0f});
    ScreenParts::TextAt(*view.bestGroup, "caption", {-150.0f, 0.0f}, {240.0f, 70.0f}, "BEST", 44,
                        ScreenStyle::CAPTION, true);
    view.best = &ScreenParts::TextAt(*view.bestGroup, "best", {90.0f, 0.0f}, {360.0f, 70.0f}, "0", 52,
                                     ScreenStyle::WIN, true);
    view.bar = Bar(*view.root);
    const engine::Vec2 end{BAR_WIDTH * 0.5f + 36.0f, 0.0f};
    // The two gems have the same position at the bar's end and neither is hidden here, so the
    // caller has to pick the one that fits the mode.
    view.classicGem =
        &LevelSelectParts::Icon(*view.bar.node, "classicGem", "gems", 84.0f, end, ScreenStyle::BUTTON);
    view.oneShotGem =
        &LevelSelectParts::Icon(*view.bar.node, "oneShotGem", "gems", 84.0f, end, ScreenStyle::BUTTON);
    view.goal = &ScreenParts::TextAt(*view.bar.node, "goal", {BAR_WIDTH * 0.5f - 40.0f, -54.0f},
                                     {300.0f, 50.0f}, "", 34, ScreenStyle::CAPTION, true);
    view.gems = &GemRow(*view.root);
    view.root->SetActive(false);
    return view;
}

}  // namespace rebound

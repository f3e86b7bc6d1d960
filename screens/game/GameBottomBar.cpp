/*
 * Lays out the three bottom views on top of each other in one group and hands their nodes to the
 * panels. Nothing is hidden here: choosing the visible view is left to BrickGamePanels, which
 * receives a pointer to each switchable part. Build appends to the panels' item list, so it is
 * meant to run once for a given panels object.
 */
#include "screens/game/GameBottomBar.h"

#include "board/BrickGame.h"
#include "board/aiming/AimingSliderControl.h"
#include "engine/core/Node.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "screens/ScreenParts.h"
#include "screens/ScreenStyle.h"
#include "screens/game/BrickGamePanels.h"
#include "screens/game/GameParts.h"
#include "screens/game/ItemButton.h"
#include "screens/game/ItemOrder.h"
#include "ui/Layout.h"

namespace rebound {
namespace {

// The switch button covers x from 32 to 152. The items follow from 262 in steps of 168, so five of
// them sit at 262, 430, 598, 766 and 934; a sixth would be centred at 1102, past the 1080 wide
// panel. The slider, 700 wide around 612, runs from 262 to 962.
constexpr float SWITCH_X = 92.0f;
constexpr float SWITCH_SIZE = 120.0f;
constexpr float FIRST_ITEM_X = 262.0f;
constexpr float ITEM_PITCH = 168.0f;
constexpr float SLIDER_X = 612.0f;
constexpr float SLIDER_WIDTH = 700.0f;

}  // namespace

engine::Node& GameBottomBar::Build(engine::Node& parent, BrickGame& game, BrickGamePanels& panels) {
    const float y = VIEW_Y;
    // One group over the canvas, so that the whole bar moves as one when the screen opens.
    engine::Node& stage = Layout::Frame(parent, "bottomBarGroup", engine::Canvas::REFERENCE_SIZE);
    // The edge is 4 wider and 8 taller than the face and sits 4 lower, so it shows 2 units at each
    // side and 8 below, while the tops line up.
    Layout::Place(stage, "bottomBar", {540.0f, y - 4.0f}, {1044.0f, 196.0f})
        .AddComponent<engine::Image>(GameParts::PANEL_EDGE, engine::ImageShape::RoundedRect, 30.0f);
    Layout::Place(stage, "bottomBarFace", {540.0f, y}, {1040.0f, 188.0f})
        .AddComponent<engine::Image>(ScreenStyle::PANEL, engine::ImageShape::RoundedRect, 28.0f);

    // The items, in the order they are offered as the levels go on.
    engine::Node& items = Layout::Place(stage, "itemPanel", {540.0f, y}, {1080.0f, 188.0f});
    float x = FIRST_ITEM_X;
    for (const int id : ItemIdsInOrder()) {
        panels.m_ActiveItems.push_back(&ItemButton::Build(items, id, {x, y + 6.0f}, game));
        x += ITEM_PITCH;
    }
    panels.m_ItemPanel = &items;
    // Despite its name, this button belongs to the item view and leads to the slider. It shares
    // its spot with Button_control, so one of the two has to be hidden at a time.
    engine::Node& toSlider =
        GameParts::RoundButton(stage, "Button_back", {SWITCH_X, y}, SWITCH_SIZE, ScreenStyle::BUTTON);
    GameParts::SliderSign(toSlider, SWITCH_SIZE);
    panels.m_BackBtn = &toSlider;

    // The slider is built without a board and gets it in the next statement, unlike the item
    // buttons, which take game in their Build.
    AimingSliderControl& slider = AimingSliderControl::Build(stage, {SLIDER_X, y}, SLIDER_WIDTH);
    slider.brickGame = &game;
    panels.m_AimingSlider = &slider.GetNode();
    engine::Node& toItems = GameParts::RoundButton(stage, "Button_control", {SWITCH_X, y}, SWITCH_SIZE,
                                                   ScreenStyle::BUTTON_QUIET);
    GameParts::ItemsSign(toItems, SWITCH_SIZE);
    panels.m_ControlBtn = &toItems;

    panels.m_CollectBtn = &ScreenParts::Button(stage, "Button_collect", {540.0f, y}, {420.0f, 120.0f},
                                               "COLLECT", ScreenStyle::BUTTON);
    return stage;
}

}  // namespace rebound

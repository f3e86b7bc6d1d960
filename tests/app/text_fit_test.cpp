/*
 * Plays a script to each screen or dialog of one table in its own TestApp, then checks that each
 * label shown there fits its box at the size the window draws it. A row's script runs first, then
 * its optional step on the GameMain, and behind that step the row's second script. Measure then
 * walks the scene in draw order and returns a count and one message per misfit, which the test
 * reports one by one so that a run lists them all. The whole table is repeated for each window
 * size.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameMain.h"
#include "app/script/Script.h"
#include "app/script/ScriptDriver.h"
#include "board/BrickGame.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/render/Canvas.h"
#include "engine/render/DrawList.h"
#include "engine/render/Letterbox.h"
#include "engine/render/Text.h"
#include "engine/render/TextMetrics.h"
#include "screens/ConfirmDialog.h"
#include "screens/GameScreen.h"
#include "screens/gift/GiftDialog.h"
#include "services/GameData.h"
#include "tests/support/TestApp.h"
#include "ui/layers/LayerMain.h"

namespace rebound {
namespace {

// The ways to a screen or dialog, as scripts; a few need a board end no script can bring about, so they
// add a step. One line of this table per screen: others add theirs here.
struct Screen {
    // Also given to ParseScript as the script's name, besides marking the failures of this row.
    const char* name;
    std::string script;
    // When empty, after is not played either, so such a row ends its script with its own wait.
    std::function<void(GameMain&)> then = {};
    /// Played after then.
    std::string after = "wait 2\n";
};

// Level 1 opens with its guide to the items, closed with its button.
constexpr const char* TO_ITEM_GUIDE =
    "wait-layer LevelPanel\nclick lv_1\nwait-layer PreviewDialog\nclick startBtn\nwait-layer "
    "ItemGuideDialog\n";
const std::string TO_GAME = std::string(TO_ITEM_GUIDE) + "click sure\nwait-layer BrickGame\nwait 1\n";

// Looks through the whole stack by type, so a dialog over the game does not hide it. Throws if the
// script has not reached the game, which fails the test.
GameScreen& Game(GameMain& root) {
    for (LayerMain* layer : root.LayerStack())
        if (auto* game = dynamic_cast<GameScreen*>(layer)) return *game;
    throw std::logic_error("no game screen");
}

// Ends the board without playing a shot: the state is set first, so the handler runs on a game
// already over.
void Lose(GameMain& root) {
    BrickGame& game = Game(root).Game();
    game.mGameState = GameState::GameOver;
    game.OnGameOver();
}

// The gems go first, so that the click on Revive in this row's second script leads to the
// ConfirmDialog it waits for.
void LoseWithoutGems(GameMain& root) {
    GameData::GetInstance().SetGems(0);
    Lose(root);
}

void Win(GameMain& root) {
    BrickGame& game = Game(root).Game();
    game.mGameState = GameState::Completed;
    game.OnGameCompleted();
}

// Taking first as a string lets TO_ITEM_GUIDE, a plain pointer, be joined like TO_GAME.
std::string Then(const std::string& first, const char* more) {
    return first + more;
}

const std::vector<Screen>& Screens() {
    static const std::vector<Screen> screens = {
        {"level select", "wait-layer LevelPanel\nwait 1\n"},
        {"rules", "wait-layer LevelPanel\nclick Button_help\nwait-layer HowToPlay\nwait 1\n"},
        {"preview", "wait-layer LevelPanel\nclick lv_1\nwait-layer PreviewDialog\nwait 1\n"},
        {"item guide", Then(TO_ITEM_GUIDE, "wait 1\n")},
        {"game with the item bar", TO_GAME},
        {"game with the slider", Then(TO_GAME, "click Button_back\nwait 1\n")},
        {"help, items", Then(TO_GAME, "click Button_shop\nwait 1\n")},
        {"help, bricks", Then(TO_GAME, "click Button_shop\nwait 1\nclick Obstacle\nwait 1\n")},
        {"pause", Then(TO_GAME, "click Button_pause\nwait 1\n")},
        {"game over", TO_GAME, Lose},
        {"gem shortage", TO_GAME, LoseWithoutGems,
         "wait 2\nclick Revive\nwait-layer ConfirmDialog\nwait 1\n"},
        {"settlement", TO_GAME, Win},
        {"shop, gems", "wait-layer LevelPanel\nclick shop\nwait-layer ShopDialog\nwait 1\n"},
        {"shop, balls", "wait-layer LevelPanel\nclick ball\nwait-layer ShopDialog\nwait 1\n"},
        {"sign-in", "wait-layer LevelPanel\nclick sign\nwait-layer SignPanel\nwait 1\n"},
        {"settings", "wait-layer LevelPanel\nclick setting\nwait-layer SettingDialog\nwait 1\n"},
        {"rating", "wait-layer LevelPanel\nclick setting\nwait-layer SettingDialog\nclick rateus\nwait 1\n"},
        {"gift box", "wait-layer LevelPanel\n",
         [](GameMain&) { GiftDialog::Open()->Init("$0.50", true, false); }},
        {"no more cash", "wait-layer LevelPanel\n",
         [](GameMain&) { ConfirmDialog::ShowConfirm(GiftDialog::NO_MORE_CASH_MESSAGE, {}); }},
    };
    return screens;
}

// labels counts what was measured, fitting or not; misfits holds finished messages.
struct Measured {
    int labels = 0;
    std::vector<std::string> misfits;
};

// Every shown label measured with the font at the size the window draws it: its widest line and its
// lines' height against its box.
Measured Measure(GameMain& root, engine::Vec2 window) {
    const float pixels = engine::Letterbox::Fit(window, engine::Canvas::REFERENCE_SIZE).scale;
    Measured measured;
    for (engine::Node* node : engine::NodesInDrawOrder(root.GetScene().Root())) {
        const auto* text = node->GetComponent<engine::Text>();
        if (!text || !text->IsActiveAndEnabled() || text->text.empty()) continue;
        const engine::RectTransform& t = node->Transform();
        // Opposite corners can come out swapped under a mirroring or turning parent, hence the min
        // and max below. A box that only touches the edge counts as outside.
        const engine::Vec2 corner = t.LocalToWorld(t.RectMin());
        const engine::Vec2 far = t.LocalToWorld(t.RectMin() + t.Size());
        // Only what is on the screen counts, as in the dumps.
        if (std::max(corner.x, far.x) <= 0.0f ||
            std::min(corner.x, far.x) >= engine::Canvas::REFERENCE_SIZE.x ||
            std::max(corner.y, far.y) <= 0.0f ||
            std::min(corner.y, far.y) >= engine::Canvas::REFERENCE_SIZE.y)
            continue;
        // The x scale serves for the font and for both sides of the box, which takes labels to be
        // scaled evenly.
        const float scale = pixels * t.LossyScale().x;
        if (scale <= 0.0f) continue;
        // Rounded to whole pixels: size 30 at scale 1.5 is measured at 45, size 25 at 38.
        const int drawn = static_cast<int>(std::lround(static_cast<float>(text->fontSize) * scale));
        const auto need = engine::PreferredTextSize(text->text, drawn, text->bold);
        // A label without a measure is neither counted nor reported.
        if (!need) continue;
        ++measured.labels;
        // In window pixels, like need: a box 200 wide at scale 1.5 gives 300, so a line of 300.4
        // passes and one of 300.6 is a misfit.
        const engine::Vec2 box = t.Size() * scale;
        // Half a pixel either way is the rounding of the measure, not a clipped glyph.
        if (need->x <= box.x + 0.5f && need->y <= box.y + 0.5f) continue;
        std::ostringstream line;
        line << '"' << text->text << "\" (" << node->Name() << ") needs " << need->x << "x" << need->y
             << " px in a box of " << box.x << "x" << box.y;
        measured.misfits.push_back(line.str());
    }
    return measured;
}

class TextFit : public ::testing::TestWithParam<engine::Vec2> {};

TEST_P(TextFit, EveryShownLabelFitsItsBox) {
    // Without the font no label could be measured and each row would fail its count, so the test
    // is skipped instead.
    if (!engine::PreferredTextSize("x", 30, false)) GTEST_SKIP() << "DejaVu Sans is not installed";
    const engine::Vec2 window = GetParam();
    for (const Screen& screen : Screens()) {
        SCOPED_TRACE(screen.name);
        GameMain::Settings settings;
        settings.screenSize = window;
        testing::TestApp app(settings);
        // Both come before the script, since each one begins by waiting for LevelPanel.
        app.PastTheGuide();
        app.TakeDailyBonus();
        std::ostringstream out;
        std::ostringstream err;
        ScriptDriver driver(app.Root(), std::nullopt, out, err);
        // A script that fails ends the test for this window, leaving the later rows untried; a
        // misfit does not.
        ASSERT_EQ(driver.Run(ParseScript(screen.script, screen.name)), ScriptDriver::DONE) << err.str();
        if (screen.then) {
            screen.then(app.Root());
            ASSERT_EQ(driver.Run(ParseScript(screen.after, screen.name)), ScriptDriver::DONE) << err.str();
        }
        const Measured measured = Measure(app.Root(), window);
        // Guards against an empty pass: a screen without labels has no misfits either.
        EXPECT_GE(measured.labels, 3) << "the screen was not reached";
        for (const std::string& misfit : measured.misfits) ADD_FAILURE() << misfit;
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, TextFit,
                         ::testing::Values(engine::Vec2{1080.0f, 1920.0f}, engine::Vec2{1080.0f, 2340.0f}),
                         [](const ::testing::TestParamInfo<engine::Vec2>& info) {
                             // Parameter names may hold no decimal point, so the sizes are cast to
                             // whole numbers, as in 1080x1920.
                             return std::to_string(static_cast<int>(info.param.x)) + "x" +
                                    std::to_string(static_cast<int>(info.param.y));
                         });

}  // namespace
}  // namespace rebound

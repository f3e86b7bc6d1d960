#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

#include "app/GameMain.h"
#include "board/BrickGame.h"
#include "engine/core/Node.h"
#include "engine/render/Text.h"
#include "engine/render/TextMetrics.h"
#include "screens/GameScreen.h"
#include "screens/guide/GuideMaskController.h"
#include "screens/levelselect/DailyBonus.h"
#include "screens/sign/SignPanel.h"
#include "services/GameData.h"
#include "services/TimeUtil.h"
#include "tests/support/TestApp.h"

namespace rebound::testing {

/// The application for the guide tests: its board before the first frame (to give the player progress),
/// the mask a layer shows, and frames enough for a tap's press animation and the transition after it.
class GuideApp {
public:
    GuideApp() : screen(*app.Root().Canvas().FindDirectChild("BrickGame")->GetComponent<GameScreen>()) {
        // Today's bonus taken and today's sign-in done: their popups and screen would sit over the mask.
        GameData::GetInstance().SetLong(DailyBonus::LAST_DAILY_BONUS_TIME, TimeUtil::GetNowTimeStamp());
        GameData::GetInstance().SetLong(SignPanel::LAST_SIGN_TIME, TimeUtil::GetNowTimeStamp());
    }

    BrickGame& Game() const { return screen.Game(); }
    /// Levels 1 to count passed, with three stars each.
    void Pass(int count) const {
        for (int level = 1; level <= count; ++level) Game().GetPassLevelData().Set(level, 3);
    }
    void Step() {
        app.Frames(30);
        app.Settle();
    }
    /// The mask laid over the named layer, if one is up.
    GuideMaskController* MaskOver(std::string_view layer) const {
        engine::Node* node = app.Root().Canvas().FindDirectChild(std::string(layer));
        if (!node) return nullptr;
        for (std::size_t i = 0; i < node->ChildCount(); ++i) {
            engine::Node& child = node->Child(i);
            auto* mask = child.GetComponent<GuideMaskController>();
            if (mask && child.ActiveSelf() && !child.IsDestroyPending()) return mask;
        }
        return nullptr;
    }
    static engine::Vec2 CentreOf(const engine::Node& node) {
        const engine::RectTransform& t = node.Transform();
        return t.LocalToWorld(t.RectMin() + t.Size() * 0.5f);
    }
    /// Every label under root, shown or not, fits its box at its font size.
    static void ExpectTextsFit(const engine::Node& root) {
        if (const auto* label = root.GetComponent<engine::Text>(); label && !label->text.empty()) {
            const std::optional<engine::Vec2> need =
                engine::PreferredTextSize(label->text, label->fontSize, label->bold);
            ASSERT_TRUE(need.has_value());
            const engine::Vec2 box = root.Transform().Size();
            EXPECT_LE(need->x, box.x) << label->text;
            EXPECT_LE(need->y, box.y) << label->text;
        }
        for (const auto& child : root.Children()) ExpectTextsFit(*child);
    }
    bool IsCurrent(std::string_view layer) const { return app.Root().IsCurrentLayer(layer); }

    TestApp app;
    GameScreen& screen;
};

}  // namespace rebound::testing

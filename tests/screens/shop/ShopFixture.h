#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/GameMain.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/native/NativeBridge.h"
#include "screens/GameScreen.h"
#include "screens/shop/ShopDialog.h"
#include "screens/shop/ShopItem.h"
#include "screens/sign/SignPanel.h"
#include "services/AdsManager.h"
#include "services/AppServices.h"
#include "services/GameConfig.h"
#include "services/GameData.h"
#include "tests/services/StatisticsCapture.h"
#include "tests/support/TestApp.h"
#include "ui/EventDispatcher.h"
#include "ui/GameEvent.h"
#include "ui/layers/LayerDef.h"

namespace rebound::testing {

/// Adverts start as on a device: the desktop advertising service.
class AdvertServices : public AppServices {
public:
    void InitAdverts() override {
        if (AdsManager* ads = AdsManager::instance()) ads->Init();
    }
};

/// The application on the level select with its statistics captured, gem changes announced as the game
/// announces them, and a wall clock the test sets; videos load at once and last one second.
class ShopFixture : public ::testing::Test {
protected:
    ShopFixture() {
        StatisticsCapture::Install(stats);
        GameData::onGemsChanged = [] { EventDispatcher::TriggerEvent(GameEvent::OnGemsChangeEvent); };
        engine::WallClock::SetSource([this] { return wallClock; });
        GameConfig::Instance().Set(GameConfig::ADS_LOAD_DELAY, 0.0);
        GameConfig::Instance().Set(GameConfig::ADS_VIDEO_SECONDS, 1.0);
        app.PastTheGuide();
        // Signed in today: coming home shows the level select, not the sign-in.
        GameData::GetInstance().SetLong(SignPanel::LAST_SIGN_TIME, wallClock);
        app.TakeDailyBonus();
    }
    ~ShopFixture() override {
        engine::WallClock::SetSource({});
        engine::NativeBridge::Reset();
    }

    void Step(int frames = 30) {
        app.Frames(frames);
        app.Settle();
    }
    GameScreen& Game() const {
        for (LayerMain* layer : root.m_Layers)
            if (auto* screen = dynamic_cast<GameScreen*>(layer)) return *screen;
        throw std::logic_error("no game screen");
    }
    /// The shop opened from the level select's button of that name ("shop" or "ball").
    ShopDialog& OpenFromLevelSelect(const std::string& button) {
        EXPECT_TRUE(app.Click(button)) << button;
        // The button's press plays out, then the shop enters with the dialogs' animation.
        for (int i = 0; i < 60 && !root.IsTransitionRunning(); ++i) app.Frames(1);
        EXPECT_TRUE(root.IsTransitionRunning()) << button;
        Step();
        auto* shop = dynamic_cast<ShopDialog*>(root.GetCurrentLayer());
        EXPECT_NE(shop, nullptr) << button;
        return *shop;
    }
    ShopItem& SkinEntry(ShopDialog& shop, int skin) const {
        for (ShopItem* entry : shop.SkinEntries())
            if (entry->SkinId() == skin) return *entry;
        ADD_FAILURE() << "no entry for skin " << skin;
        return *shop.SkinEntries().front();
    }
    /// Taps the centre of node, as a player would.
    void Tap(const engine::Node& node) {
        const engine::RectTransform& t = node.Transform();
        app.Tap(t.LocalToWorld(t.RectMin() + t.Size() * 0.5f));
        Step();
    }
    static bool Shown(const engine::Node* node) { return node && node->ActiveInHierarchy(); }
    bool Sent(const std::string& line) const {
        return std::find(stats.begin(), stats.end(), line) != stats.end();
    }

    std::vector<std::string> stats;
    /// 2026-12-25 08:00 UTC.
    std::int64_t wallClock = 1798185600;
    TestApp app{GameMain::Settings{}, std::make_unique<AdvertServices>()};
    GameMain& root = app.Root();
};

}  // namespace rebound::testing

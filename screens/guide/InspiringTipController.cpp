/*
 * Picks a word of praise from how many bricks a round cleared and pops it up over the board. Build
 * creates the four tip nodes once, inactive, and registers the controller for two events. When
 * OnAllBallRecycleEvent arrives, the round's counts from BrickGame go through TipFor to Show,
 * which swaps the visible tip, starts its animation and plays its sound. One index ties TIP_NAMES,
 * LOOKS and tipObjs together, so the three keep the same order.
 */
#include "screens/guide/InspiringTipController.h"

#include <tuple>

#include "board/BrickGame.h"
#include "engine/core/Node.h"
#include "engine/render/Image.h"
#include "engine/render/Text.h"
#include "ui/AnimEvents.h"
#include "ui/EventDispatcher.h"
#include "ui/GameEvent.h"
#include "ui/Layout.h"
#include "ui/ResourceManager.h"
#include "ui/SoundManager.h"
#include "ui/animation/UIAnimationManager.h"

namespace rebound {
namespace {

constexpr std::string_view POP = "tip_pop";
constexpr const char* BURST_SPRITE = "UIRes/Guide/tip_burst";
// Over the middle of the board, where the eye follows the balls.
constexpr engine::Vec2 CENTER{540.0f, 1040.0f};
constexpr engine::Vec2 SIZE{1000.0f, 260.0f};
constexpr int FONT_SIZE = 96;

struct TipLook {
    std::string_view word;
    engine::Color color;
};

constexpr std::array<TipLook, 4> LOOKS{{
    {"GOOD!", {120, 232, 140, 255}},
    {"GREAT!", {84, 204, 255, 255}},
    {"AMAZING!", {255, 214, 84, 255}},
    {"UNBELIEVABLE!", {255, 110, 214, 255}},
}};

engine::Node& BuildTip(engine::Node& parent, std::string_view name, const TipLook& look) {
    engine::Node& tip = Layout::Centered(parent, "tip_" + std::string(name), SIZE);
    // With SIZE at 1000 by 260 the burst is 800 by 416, so it is narrower than the word's box but
    // reaches above and below it.
    engine::Node& burst = Layout::Centered(tip, "burst", {SIZE.x * 0.8f, SIZE.y * 1.6f});
    engine::Sprite light;
    try {
        light = engine::Sprite::FromFile(ResourceManager::LoadSprite(BURST_SPRITE, true).file);
    } catch (const ResourceNotFoundError&) {
        // Without the picture a drawn glow stands in.
    }
    auto& glow = burst.AddComponent<engine::Image>(engine::Color{255, 255, 255, 150});
    // An empty light, as after a failed load, selects the drawn glow below.
    glow.sprite = light;
    if (!light) {
        glow.color = engine::Color{255, 214, 84, 90};
        glow.shape = engine::ImageShape::Glow;
    }
    // A dark copy under the word keeps it readable over bricks of any colour.
    for (const auto& [label, offset, color] :
         {std::tuple{"shadow", engine::Vec2{5.0f, -7.0f}, engine::Color{20, 12, 40, 220}},
          std::tuple{"word", engine::Vec2{}, look.color}}) {
        auto& text = Layout::Centered(tip, label, SIZE, offset)
                         .AddComponent<engine::Text>(std::string(look.word), FONT_SIZE);
        text.bold = true;
        text.color = color;
    }
    tip.SetActive(false);
    return tip;
}

}  // namespace

InspiringTipController& InspiringTipController::Build(engine::Node& parent, BrickGame& game) {
    engine::Node& root = Layout::Place(parent, "inspiringTips", CENTER, SIZE);
    auto& tips = root.AddComponent<InspiringTipController>();
    tips.mGame = &game;
    for (std::size_t i = 0; i < LOOKS.size(); ++i) {
        engine::Node& tip = BuildTip(root, TIP_NAMES[i], LOOKS[i]);
        tip.AddComponent<AnimEventHandler>().OnPopUpEnableHandle.push_back([&tips] { tips.InitParam(); });
        tips.tipObjs[i] = &tip;
    }
    // Both listeners hold the bare address of this controller, so the destructor has to remove
    // them with the same event and method pairs.
    EventDispatcher::AddEventListener(GameEvent::OnGameStartEvent,
                                      EventDispatcher::Func::Of<&InspiringTipController::OnGameStart>(&tips));
    EventDispatcher::AddEventListener(
        GameEvent::OnAllBallRecycleEvent,
        EventDispatcher::Func::Of<&InspiringTipController::OnAllBallRecycle>(&tips));
    sInstance = &tips;
    return tips;
}

InspiringTipController::~InspiringTipController() {
    EventDispatcher::RemoveEventListener(
        GameEvent::OnGameStartEvent, EventDispatcher::Func::Of<&InspiringTipController::OnGameStart>(this));
    EventDispatcher::RemoveEventListener(
        GameEvent::OnAllBallRecycleEvent,
        EventDispatcher::Func::Of<&InspiringTipController::OnAllBallRecycle>(this));
    // A newer controller may have taken over sInstance by now, and its entry must survive this
    // one's end.
    if (sInstance == this) sInstance = nullptr;
}

int InspiringTipController::TipFor(int oneShootBrickCount, int totalBrickCount) {
    if (totalBrickCount <= 0) return -1;
    const int cleared = oneShootBrickCount;
    if (totalBrickCount < SMALL_LEVEL) {
        // Shares compared in whole numbers, so that 7 of 20 is exactly the 0.35 it reads as.
        if (cleared * 100 < totalBrickCount * 35) return -1;
        // A small level yields only index 0 or 2. Of 27 bricks, 9 cleared give 900 against 945 and
        // earn nothing, 10 give 1000 and earn index 0, and 19 give 1900 against 1890 and earn
        // index 2.
        return cleared * 100 < totalBrickCount * 70 ? 0 : 2;
    }
    if (cleared < 9) return -1;
    if (cleared <= 15) return 0;
    if (cleared <= 21) return 1;
    if (cleared <= 27) return 2;
    return 3;
}

void InspiringTipController::InitParam() {
    for (engine::Node* tip : tipObjs) tip->SetActive(false);
}

void InspiringTipController::Show(int oneShootBrickCount, int totalBrickCount) {
    const int tip = TipFor(oneShootBrickCount, totalBrickCount);
    if (tip < 0) return;
    // Hiding first keeps two words from standing over each other when a tip is still up from the
    // round before.
    InitParam();
    engine::Node& node = *tipObjs[static_cast<std::size_t>(tip)];
    node.SetActive(true);
    UIAnimationManager::Instance().StartAnimation(POP, node);
    // The tip's name doubles as the sound's name, so a renamed entry in TIP_NAMES needs a sound to
    // match.
    lastTipStr = TIP_NAMES[static_cast<std::size_t>(tip)];
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound(lastTipStr);
}

void InspiringTipController::OnGameStart() {
    InitParam();
}

void InspiringTipController::OnAllBallRecycle() {
    // Praise belongs to designed levels: the endless modes clear bricks by other measures.
    if (mGame->mGameMode != GameMode::Normal) return;
    Show(mGame->mOneShootBrickCount, mGame->totalBrick);
}

}  // namespace rebound

/*
 * Keeps the game screen's panels in step with the board by listening to its events. Start
 * subscribes and brings everything to its opening state; from then on each handler reads the board
 * and updates the bottom controls, score, stars, progress bar or gift icon. The handlers go
 * through small helpers that accept missing nodes, so a layout may leave those parts out.
 * OnDestroy must undo the subscriptions, because the dispatchers hold this object's address.
 */
#include "screens/game/BrickGamePanels.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>

#include <fmt/format.h>

#include "board/BrickGame.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Template.h"
#include "engine/render/Text.h"
#include "screens/ActiveItem.h"
#include "screens/game/TagGiftFlight.h"
#include "ui/EventDispatcher.h"
#include "ui/GameEvent.h"
#include "ui/animation/UIAnimationManager.h"

namespace rebound {
namespace {

using Func = EventDispatcher::Func;
using GiftFunc = EventDispatcherOf<engine::Vec2>::Func;

// Skips absent nodes and ones already in the wanted state. It compares the node's own flag, so a
// node under a hidden parent is still set correctly for when the parent returns.
void SetShown(engine::Node* node, bool shown) {
    if (node && node->ActiveSelf() != shown) node->SetActive(shown);
}

}  // namespace

void BrickGamePanels::Start() {
    EventDispatcher::AddEventListener(GameEvent::OnShoottingEvent,
                                      Func::Of<&BrickGamePanels::OnShootting>(this));
    EventDispatcher::AddEventListener(GameEvent::OnScoreChangeEvent,
                                      Func::Of<&BrickGamePanels::OnScoreChange>(this));
    EventDispatcher::AddEventListener(GameEvent::OnGameStartEvent,
                                      Func::Of<&BrickGamePanels::OnGameStart>(this));
    EventDispatcher::AddEventListener(GameEvent::OnRoundEndEvent,
                                      Func::Of<&BrickGamePanels::OnRoundEnd>(this));
    EventDispatcher::AddEventListener(GameEvent::OnActiveItemChange,
                                      Func::Of<&BrickGamePanels::OnActiveItemChange>(this));
    EventDispatcher::AddEventListener(GameEvent::OnReallyStart,
                                      Func::Of<&BrickGamePanels::OnReallyStart>(this));
    EventDispatcherOf<engine::Vec2>::AddEventListener(GameEvent::OnAddTagGift,
                                                      GiftFunc::Of<&BrickGamePanels::OnAddTagGift>(this));
    mSubscribed = true;
    // Both handlers are called by hand so that the labels and panels are right before the first
    // event arrives.
    OnActiveItemChange();
    OnGameStart();
}

void BrickGamePanels::OnDestroy() {
    // Returns if Start never ran or the listeners are already gone, so a repeated call is
    // harmless. Each removal below must name the same event, method and object as its counterpart
    // in Start.
    if (!mSubscribed) return;
    mSubscribed = false;
    EventDispatcher::RemoveEventListener(GameEvent::OnShoottingEvent,
                                         Func::Of<&BrickGamePanels::OnShootting>(this));
    EventDispatcher::RemoveEventListener(GameEvent::OnScoreChangeEvent,
                                         Func::Of<&BrickGamePanels::OnScoreChange>(this));
    EventDispatcher::RemoveEventListener(GameEvent::OnGameStartEvent,
                                         Func::Of<&BrickGamePanels::OnGameStart>(this));
    EventDispatcher::RemoveEventListener(GameEvent::OnRoundEndEvent,
                                         Func::Of<&BrickGamePanels::OnRoundEnd>(this));
    EventDispatcher::RemoveEventListener(GameEvent::OnActiveItemChange,
                                         Func::Of<&BrickGamePanels::OnActiveItemChange>(this));
    EventDispatcher::RemoveEventListener(GameEvent::OnReallyStart,
                                         Func::Of<&BrickGamePanels::OnReallyStart>(this));
    EventDispatcherOf<engine::Vec2>::RemoveEventListener(GameEvent::OnAddTagGift,
                                                         GiftFunc::Of<&BrickGamePanels::OnAddTagGift>(this));
}

void BrickGamePanels::OnClick(engine::Node& go) {
    if (go.Name() == "Button_back") ShowView(BottomView::Aiming);
    if (go.Name() == "Button_control") ShowView(BottomView::Items);
}

// The single place that switches the bottom area. Each part is tied to one view: items with the
// back button, aiming with the control button, and collect while balls are flying. Setting all
// five each time leaves nothing over from the previous view.
void BrickGamePanels::ShowView(BottomView view) {
    mView = view;
    SetShown(m_ItemPanel, view == BottomView::Items);
    SetShown(m_BackBtn, view == BottomView::Items);
    SetShown(m_AimingSlider, view == BottomView::Aiming);
    SetShown(m_ControlBtn, view == BottomView::Aiming);
    SetShown(m_CollectBtn, view == BottomView::Shooting);
}

// Returns the display to zero for a new game. Without a board it assumes a normal level. The gift
// icon is hidden here and comes back through OnReallyStart or when a flying gift lands.
void BrickGamePanels::OnGameStart() {
    ShowView(BottomView::Items);
    const GameMode mode = m_BrickGame ? m_BrickGame->mGameMode : GameMode::Normal;
    SetProgress(0.0f);
    SetShown(m_ProgressSlider, mode == GameMode::Normal);
    SetScoreText(0);
    for (engine::Node* star : m_Stars) SetShown(star, false);
    if (m_ScoreCaption) m_ScoreCaption->text = mode == GameMode::Classic ? "ROUND" : "SCORE";
    ShowTagGift(false);
}

void BrickGamePanels::OnShootting() {
    ShowView(BottomView::Shooting);
}

void BrickGamePanels::OnScoreChange() {
    if (!m_BrickGame) return;
    const BrickGame& game = *m_BrickGame;
    // Classic shows its rounds in the score's place; they change at the round's end.
    if (game.mGameMode == GameMode::Classic) return;
    if (game.mGameMode == GameMode::Normal) {
        // A level with a maximum of 0 gives an empty bar instead of a division by zero. A score of
        // 1500 against 1000 gives 1.5, which is cut to a full bar below.
        const float ratio = game.mLevelMaxScore > 0 ? static_cast<float>(game.mCurrentLevelScore) /
                                                          static_cast<float>(game.mLevelMaxScore)
                                                    : 0.0f;
        SetProgress(std::min(ratio, 1.0f));
        for (std::size_t i = 0; i < m_Stars.size(); ++i)
            SetShown(m_Stars[i], static_cast<int>(i) < game.mLevelStar);
        for (engine::Node* animator : m_ProgressAnimators) Trigger(animator, "progress_pulse");
    }
    // Reached by normal levels and the one-shot mode; the latter has just the number and its bump,
    // without bar or stars.
    SetScoreText(game.mCurrentLevelScore);
    Trigger(m_ScoreAnimator, "score_bump");
}

void BrickGamePanels::OnRoundEnd() {
    ShowView(BottomView::Items);
    if (m_BrickGame && m_BrickGame->mGameMode == GameMode::Classic) SetScoreText(m_BrickGame->GetRound());
}

void BrickGamePanels::OnActiveItemChange() {
    // The entries are used without a null check, so the list must hold valid items only.
    for (ActiveItem* item : m_ActiveItems) item->RefreshText();
}

void BrickGamePanels::OnReallyStart() {
    // The null check comes first, so without a board the icon simply stays hidden.
    ShowTagGift(m_BrickGame && m_BrickGame->HasGetTagBonus != 0);
}

void BrickGamePanels::OnAddTagGift(const engine::Vec2& position) {
    // The prefab, the container and the target icon are all needed; if one is absent the flight is
    // skipped with a warning and the icon isn't switched on.
    if (!m_FlyingGift || !m_FrontContainer || !m_TagGiftIcon) {
        engine::Log::Warning("BrickGamePanels has no gift to fly");
        return;
    }
    engine::Node& gift = m_FlyingGift->Instantiate(*m_FrontContainer);
    auto& flight = gift.AddComponent<TagGiftFlight>();
    flight.from = position;
    // The target is read once at launch, so an icon that moves during the flight isn't followed.
    flight.to = m_TagGiftIcon->Transform().WorldPosition();
    flight.delay = GIFT_FLIGHT_DELAY;
    flight.duration = GIFT_FLIGHT_SECONDS;
    // The icon appears on arrival, not at launch. The callback holds this object, which therefore
    // has to outlive the flight.
    flight.onArrival = [this] { ShowTagGift(true); };
    // Placed at its origin right away, so that it doesn't show at the container's default spot
    // during the delay.
    gift.Transform().SetWorldPosition(position);
}

void BrickGamePanels::SetProgress(float ratio) {
    mProgress = ratio;
    if (!m_ProgressFill) return;
    engine::RectTransform& t = m_ProgressFill->Transform();
    // The fill grows from the track's left end.
    t.sizeDelta.x = m_ProgressWidth * ratio;
    // Moves the centre left by half the missing width. With a track of 400 and a ratio of 0.25 the
    // fill is 100 wide and centred at -150, so its left edge stays at -200.
    t.localPosition.x = -m_ProgressWidth * (1.0f - ratio) * 0.5f;
}

void BrickGamePanels::SetScoreText(int value) {
    if (!m_ScoreText) return;
    // Formatting appends to the label's own string, so the old digits must go first; writing in
    // place also avoids a temporary string on every score change.
    m_ScoreText->text.clear();
    fmt::format_to(std::back_inserter(m_ScoreText->text), "{}", value);
}

void BrickGamePanels::ShowTagGift(bool shown) {
    SetShown(m_TagGiftIcon, shown);
    SetShown(m_TagGiftEffect, shown);
}

// Plays a decorative animation, and only on a node that is visible in the tree. Runtime errors are
// logged and dropped here; other exception types still reach the caller.
void BrickGamePanels::Trigger(engine::Node* animator, const char* animation) {
    if (!animator || !animator->ActiveInHierarchy()) return;
    try {
        UIAnimationManager::Instance().StartAnimation(animation, *animator);
    } catch (const std::runtime_error& e) {
        // A missing flourish must not stop the score from counting.
        engine::Log::Error("BrickGamePanels animation {} not played: {}", animation, e.what());
    }
}

}  // namespace rebound

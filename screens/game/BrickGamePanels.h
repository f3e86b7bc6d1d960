#pragma once

#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Vec2.h"

namespace engine {
class Node;
class Template;
class Text;
}  // namespace engine

namespace rebound {

class ActiveItem;
class BrickGame;

/// What the game screen shows around the board during play: the score (the rounds in Classic), the
/// level's progress bar and its stars, the tag gift, and the bottom area, which shows exactly one of three
/// views: the item bar (with the button that switches to the aiming slider), the aiming slider (with the
/// button back to the items) or, while the balls fly, the collect button. It follows the board's events;
/// the nodes are built by GameTopBar and GameBottomBar.
class BrickGamePanels : public engine::Component {
public:
    enum class BottomView { Items, Aiming, Shooting };

    /// The flying gift reaches the gift icon this long after it set off, and sets off after the delay.
    static constexpr float GIFT_FLIGHT_SECONDS = 1.0f;
    static constexpr float GIFT_FLIGHT_DELAY = 0.5f;

    // ---- template fields ----
    BrickGame* m_BrickGame = nullptr;
    engine::Node* m_AimingSlider = nullptr;
    engine::Node* m_BackBtn = nullptr;
    engine::Node* m_ControlBtn = nullptr;
    engine::Node* m_CollectBtn = nullptr;
    engine::Node* m_ItemPanel = nullptr;
    std::vector<ActiveItem*> m_ActiveItems;
    /// The progress bar: its track (shown in Normal mode only) and the fill that grows over it.
    engine::Node* m_ProgressSlider = nullptr;
    engine::Node* m_ProgressFill = nullptr;
    float m_ProgressWidth = 0.0f;
    engine::Text* m_ScoreCaption = nullptr;
    engine::Text* m_ScoreText = nullptr;
    std::vector<engine::Node*> m_Stars;
    /// Played on "triggerProgress": the bar and the star row.
    std::array<engine::Node*, 2> m_ProgressAnimators{};
    /// Played on "triggerText".
    engine::Node* m_ScoreAnimator = nullptr;
    engine::Node* m_FrontContainer = nullptr;
    const engine::Template* m_FlyingGift = nullptr;
    engine::Node* m_TagGiftIcon = nullptr;
    engine::Node* m_TagGiftEffect = nullptr;

    /// Subscribes the board's events, then refreshes the items and resets as a game start does.
    void Start() override;
    void OnDestroy() override;
    /// The screen passes on every click: the two view switches act here.
    void OnClick(engine::Node& go);

    void ShowView(BottomView view);
    BottomView View() const { return mView; }
    /// The progress bar's fill, 0 to 1.
    float Progress() const { return mProgress; }

    void OnGameStart();
    void OnShootting();
    void OnScoreChange();
    void OnRoundEnd();
    void OnActiveItemChange();
    void OnReallyStart();
    /// A tag brick broke at a canvas position: a gift flies from there to the gift icon.
    void OnAddTagGift(const engine::Vec2& position);

private:
    void SetProgress(float ratio);
    void SetScoreText(int value);
    void ShowTagGift(bool shown);
    static void Trigger(engine::Node* animator, const char* animation);

    BottomView mView = BottomView::Items;
    float mProgress = 0.0f;
    bool mSubscribed = false;
};

}  // namespace rebound

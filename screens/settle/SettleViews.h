#pragma once

#include <array>

namespace engine {
class Node;
class Text;
}  // namespace engine

namespace rebound {

/// A progress bar of the settlement: a track and its fill, value 0 to 1.
struct SettleBar {
    engine::Node* node = nullptr;
    engine::Node* fill = nullptr;
    float width = 0.0f;

    void Set(float value) const;
};

/// The level view of the settlement: the level's title and result, the three stars, the bar towards the
/// next star reward with its milestones, and the gem balance.
struct LevelView {
    engine::Node* root = nullptr;
    engine::Text* title = nullptr;
    engine::Text* result = nullptr;
    std::array<engine::Node*, 3> stars{};
    SettleBar bar;
    std::array<engine::Text*, 3> milestones{};
    engine::Text* gems = nullptr;
};

/// The view of the endless modes: the rounds or the score, the best one-shot score with its new-best
/// marker, the bar towards the mode's next reward and the gem balance.
struct OtherView {
    engine::Node* root = nullptr;
    engine::Text* title = nullptr;
    engine::Text* caption = nullptr;
    engine::Text* score = nullptr;
    engine::Node* newScore = nullptr;
    engine::Node* bestGroup = nullptr;
    engine::Text* best = nullptr;
    SettleBar bar;
    engine::Node* classicGem = nullptr;
    engine::Node* oneShotGem = nullptr;
    engine::Text* goal = nullptr;
    engine::Text* gems = nullptr;
};

/// Builds the two views of the settlement, inactive, under its root.
class SettleViews {
public:
    SettleViews() = delete;

    static LevelView BuildLevelView(engine::Node& root);
    static OtherView BuildOtherView(engine::Node& root);
};

}  // namespace rebound

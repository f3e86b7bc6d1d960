#pragma once

#include <optional>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Node;
class Text;
}  // namespace engine

namespace rebound {

/// The kinds of offer the recommend panel can carry.
enum class RecommendItemType : int { WatchVideo = 3 };

/// A small offer beside a dialog: the first offer of the dialog's priority list that can be shown now.
/// The only offer is the free-gems video, and only the game-over dialog's list holds it. One instance,
/// on a canvas of its own above the dialogs, shown and hidden by the dialogs beside which it stands.
class RecommendPanel : public engine::Component {
public:
    using PriorityList = std::vector<RecommendItemType>;
    /// Above the dialogs, below the obtained-item popup.
    static constexpr int SORTING_ORDER = 800;

    static const PriorityList& ReviveList();
    static const PriorityList& PauseList();
    static const PriorityList& PreviewList();
    static const PriorityList& SettleList();
    static const PriorityList& SignList();

    /// Builds the panel, hidden, under parent (at the canvas origin).
    static RecommendPanel& Create(engine::Node& parent);

    /// Shows the panel with the first offer of list that can be shown, or with none.
    void ShowPanel(const PriorityList& list);
    void HidePanel();
    bool IsShowing() const;
    /// The offer on show, if any.
    std::optional<RecommendItemType> ShownOffer() const;

    engine::Node* m_VideoOffer = nullptr;
    engine::Text* m_VideoRemainText = nullptr;

private:
    static bool CanShow(RecommendItemType offer);
    engine::Node* OfferNode(RecommendItemType offer) const;
    void RefreshVideoText();
    void OnVideoClick();

    engine::Node* mShown = nullptr;
    PriorityList mList;
};

}  // namespace rebound

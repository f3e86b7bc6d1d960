#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Vec2.h"

namespace engine {
class Node;
class ScrollView;
}  // namespace engine

namespace rebound {

class Adapter;
class LayoutManager;
class Recycler;

/// Turns a scroll view into a list or grid of any length that keeps live views only for the entries on
/// screen plus a margin. The adapter knows the data, the layout manager computes every entry's rectangle
/// in one pass, the recycler shows, keeps and pools the views. Deferred refreshes, deferred hiding and
/// the animated scroll run in this component's Update.
class RecyclerView : public engine::Component {
public:
    using Callback = std::function<void(RecyclerView&)>;

    /// Puts a list view on the scroll view's node and creates it. Throws std::logic_error when the
    /// scroll view has no content or the content carries a layout group of its own.
    static RecyclerView& Attach(engine::ScrollView& scrollView, LayoutManager* defaultLayoutManager = nullptr,
                                float extentItemCountRatio = 1.0f, bool sortItemsByName = false);
    ~RecyclerView() override;

    engine::ScrollView* scrollView = nullptr;
    LayoutManager* m_DefaultLayoutManager = nullptr;
    /// How many entries beyond the visible ones keep their views, as a share of the visible count.
    float m_ExtentItemCountRatio = 1.0f;
    /// Entry views are named after their position and kept sorted by name among the content's children.
    bool m_SortItemsByName = false;
    Callback onRefreshStarted;
    Callback onRefreshed;
    /// The visible range of the last refresh, end exclusive.
    int refreshedPositionStart = 0;
    int refreshedPositionEnd = 0;

    void SetAdapter(Adapter* adapter);
    /// The data changed; with layoutDirty a new layout pass, else a refresh now (or at the end of the
    /// pending layout pass).
    void SetAdapterDataChanged(bool layoutDirty);
    /// Throws std::logic_error for a manager on the content node itself.
    void SetLayoutManager(LayoutManager* manager);
    /// Scrolls so that the entry is centred, now or once the next layout pass has ended.
    void ScrollToItem(int index, bool animate);
    /// Recomputes which entries are shown; delayed waits for the next frame (and is dropped when an
    /// immediate refresh comes first).
    void Refresh(bool delayed);

    Recycler& GetRecycler() const { return *mRecycler; }
    engine::Node& Content() const { return *mContent; }
    LayoutManager* GetLayoutManager() const { return mLayoutManager; }
    bool IsScrollAnimating() const { return mScrollAnimating; }

    /// Called by the layout manager at the end of its pass.
    void OnLayoutEnd();
    void Update() override;
    void OnDestroy() override;

private:
    void Create();
    void RequestLayout();
    void RefreshNow();
    void SortChildrenByName();
    void StepScrollAnimation(float dt);
    engine::Vec2 Epsilon() const;

    Adapter* mAdapter = nullptr;
    std::unique_ptr<Recycler> mRecycler;
    LayoutManager* mLayoutManager = nullptr;
    engine::Node* mContent = nullptr;
    bool mLayoutDirty = false;
    bool mOnLayoutEnd = false;
    bool mRefreshScheduled = false;
    int mRefreshRequestId = 0;
    int mScheduledRequestId = 0;
    std::uint64_t mScheduledFrame = 0;
    bool mHidingScheduled = false;
    std::uint64_t mHidingFrame = 0;
    int mToScrollIndex = -1;
    bool mToScrollAnimate = false;
    bool mScrollAnimating = false;
    engine::Vec2 mScrollTarget;
    engine::Vec2 mScrollAim;
    engine::Vec2 mScrollDirection;
    engine::Vec2 mScrollVelocity;
    std::uint64_t mValueListener = 0;
};

}  // namespace rebound

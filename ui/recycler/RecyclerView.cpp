/*
 * Connects a scroll view, an adapter and a layout manager through a Recycler. New data or a new
 * manager marks the layout dirty; the pass ends in OnLayoutEnd, which schedules a refresh for a
 * later frame. RefreshNow then gives the content its laid-out size, works out the visible
 * rectangle and lets the recycler fill it. Scrolling refreshes at once through the value listener.
 * Update carries out the delayed work and advances animated scrolling.
 */
#include "ui/recycler/RecyclerView.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/widgets/LayoutGroup.h"
#include "engine/widgets/ScrollView.h"
#include "ui/recycler/Adapter.h"
#include "ui/recycler/LayoutManager.h"
#include "ui/recycler/Recycler.h"

namespace rebound {
namespace {

constexpr float SMOOTH_TIME = 0.5f;
constexpr float MAX_SPEED = 50.0f;
// Share of the distance by which the animation aims past its target.
constexpr float OVERSHOOT = 0.05f;
constexpr float MIN_EPSILON = 0.000001f;

float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

// The content's top-left corner and the viewport's, both in canvas space.
engine::Vec2 TopLeft(const engine::Node& node) {
    const engine::RectTransform& t = node.Transform();
    // The rectangle's minimum is its bottom-left corner, as y runs up here, so adding the height
    // gives the top-left one.
    return t.LocalToWorld(t.RectMin() + engine::Vec2{0.0f, t.Size().y});
}

}  // namespace

RecyclerView& RecyclerView::Attach(engine::ScrollView& scroll, LayoutManager* defaultLayoutManager,
                                   float ratio, bool sortItemsByName) {
    auto& view = scroll.GetNode().AddComponent<RecyclerView>();
    view.scrollView = &scroll;
    view.m_DefaultLayoutManager = defaultLayoutManager;
    view.m_ExtentItemCountRatio = ratio;
    view.m_SortItemsByName = sortItemsByName;
    // Must follow the assignments above, which Create reads.
    view.Create();
    return view;
}

RecyclerView::~RecyclerView() = default;

void RecyclerView::Create() {
    if (!scrollView) throw std::logic_error("RecyclerView: the scroll view is not set");
    if (!scrollView->content) throw std::logic_error("RecyclerView: the scroll view has no content");
    // Such a group would also arrange the entry views, which Recycler::Fill places itself.
    if (scrollView->content->GetComponent<engine::LayoutGroup>())
        throw std::logic_error(
            "RecyclerView: the content needs no layout group; the layout manager lays it out");
    mContent = scrollView->content;
    mRecycler = std::make_unique<Recycler>(*this, *mContent, m_ExtentItemCountRatio);
    mValueListener = scrollView->AddValueChangedListener([this](engine::Vec2) { RefreshNow(); });
    // A manager that is already set wins over the default.
    if (!mLayoutManager && m_DefaultLayoutManager) SetLayoutManager(m_DefaultLayoutManager);
}

// The listener captures this, so it must not stay registered beyond the component's life.
void RecyclerView::OnDestroy() {
    if (scrollView) scrollView->RemoveValueChangedListener(mValueListener);
}

// Needs Create to have run, as mRecycler is used unchecked. The adapter is not owned and must live
// until it is replaced. With null no layout is requested and Fill does nothing.
void RecyclerView::SetAdapter(Adapter* adapter) {
    mAdapter = adapter;
    mRecycler->adapter = adapter;
    if (mLayoutManager) mLayoutManager->adapter = adapter;
    if (adapter) adapter->replaceItemName = m_SortItemsByName;
    SetAdapterDataChanged(true);
}

// Pass false when entry sizes and count are unchanged: the shown views are then bound again at
// once. If a layout is already pending, the refresh that follows it does this instead.
void RecyclerView::SetAdapterDataChanged(bool layoutDirty) {
    mRecycler->adapterDataChanged = true;
    if (layoutDirty) {
        mLayoutDirty = true;
        RequestLayout();
    } else if (!mLayoutDirty) {
        RefreshNow();
    }
}

void RecyclerView::SetLayoutManager(LayoutManager* manager) {
    if (manager && &manager->GetNode() == mContent)
        throw std::logic_error("RecyclerView: the layout manager must not be attached to the content");
    mLayoutManager = manager;
    mRecycler->layoutManager = manager;
    if (!manager) return;
    engine::RectTransform& own = manager->GetNode().Transform();
    const engine::RectTransform& content = mContent->Transform();
    // RefreshNow copies this node's size to the content, so both share the same anchors and pivot.
    own.anchorMin = content.anchorMin;
    own.anchorMax = content.anchorMax;
    own.pivot = content.pivot;
    // The manager's rectangle grows with the entries along the scrolling axis, as the content must.
    manager->fitHeight = scrollView->vertical;
    manager->fitWidth = scrollView->horizontal;
    // The layout steps use these pointers, so they are set before a layout is requested.
    manager->recycler = mRecycler.get();
    manager->recyclerView = this;
    manager->adapter = mAdapter;
    mLayoutDirty = true;
    RequestLayout();
}

// The adapter and the layout manager may be set in either order; the request goes out once both
// are there.
void RecyclerView::RequestLayout() {
    if (mLayoutDirty && mLayoutManager && mAdapter) mLayoutManager->SetDirty();
}

void RecyclerView::OnLayoutEnd() {
    mRecycler->HideLayoutViews();
    if (mRecycler->HidingPending()) {
        // Update deactivates the parked views in a later frame; another pass before then moves
        // that frame back.
        mHidingScheduled = true;
        mHidingFrame = engine::Time::FrameCount();
    }
    mLayoutDirty = false;
    // Tells the next RefreshNow that the content still has its old size.
    mOnLayoutEnd = true;
    Refresh(true);
}

void RecyclerView::Refresh(bool delayed) {
    if (!delayed) {
        RefreshNow();
        return;
    }
    // Several requests before the next refresh merge into the first one.
    if (mRefreshScheduled) return;
    mRefreshScheduled = true;
    mScheduledRequestId = mRefreshRequestId;
    mScheduledFrame = engine::Time::FrameCount();
}

void RecyclerView::RefreshNow() {
    mRefreshScheduled = false;
    // Together with the cleared flag this cancels a delayed refresh, which an immediate one makes
    // needless.
    ++mRefreshRequestId;
    if (!scrollView || !mContent) return;
    if (mOnLayoutEnd) {
        // The scroll range follows the laid-out entries.
        mContent->Transform().SetSize(mLayoutManager->GetNode().Transform().Size());
        // Cleared before scrolling, so a nested refresh does not enter this block again.
        mOnLayoutEnd = false;
        if (mToScrollIndex >= 0) ScrollToItem(mToScrollIndex, mToScrollAnimate);
    }
    const engine::Vec2 viewport = TopLeft(scrollView->GetNode());
    const engine::Vec2 content = TopLeft(*mContent);
    const engine::Vec2 size = scrollView->ViewportSize();
    // Rectangles count y downwards from the content's top, while canvas y runs up, hence the
    // swapped subtraction. A content top at 900 and a viewport top at 500 give a visible y of 400.
    const engine::LayoutRect visible{viewport.x - content.x, content.y - viewport.y, size.x, size.y};

    if (onRefreshStarted) onRefreshStarted(*this);
    if (scrollView->vertical && scrollView->horizontal)
        throw std::logic_error("Scroll both vertically and horizontally is not supported now.");
    mRecycler->Fill(visible, scrollView->vertical, refreshedPositionStart, refreshedPositionEnd);
    if (m_SortItemsByName) SortChildrenByName();
    if (onRefreshed) onRefreshed(*this);
}

// Name order equals position order because Adapter pads the number to four digits: "Level#0009"
// sorts before "Level#0010". This holds up to position 9999 for names with the same prefix.
void RecyclerView::SortChildrenByName() {
    // Insertion sort: after a scroll only a few views are out of place.
    for (std::size_t i = 1; i < mContent->ChildCount(); ++i) {
        engine::Node& child = mContent->Child(i);
        std::size_t to = i;
        while (to > 0 && mContent->Child(to - 1).Name() > child.Name()) --to;
        if (to != i) child.SetSiblingIndex(to);
    }
}

// The tolerance for ending an animation, as a normalized position worth one unit of scrolling:
// content 1500 high in a viewport of 500 gives 1 / 1000 = 0.001. An axis with nothing to scroll
// keeps the minimum, which also avoids dividing by zero.
engine::Vec2 RecyclerView::Epsilon() const {
    const engine::Vec2 c = scrollView->ContentSize();
    const engine::Vec2 v = scrollView->ViewportSize();
    engine::Vec2 e{MIN_EPSILON, MIN_EPSILON};
    if (scrollView->horizontal && c.x > v.x) e.x = std::max(e.x, 1.0f / (c.x - v.x));
    if (scrollView->vertical && c.y > v.y) e.y = std::max(e.y, 1.0f / (c.y - v.y));
    return e;
}

void RecyclerView::ScrollToItem(int index, bool animate) {
    // Stored before any early return, so a request made while a layout is pending is carried out
    // by RefreshNow after it.
    mToScrollIndex = index;
    mToScrollAnimate = animate;
    if (!scrollView) return;
    const std::vector<engine::LayoutRect>& rects = mRecycler->mChildrenRects;
    const engine::Vec2 contentSize = scrollView->ContentSize();
    if ((mLayoutDirty && !mOnLayoutEnd) || (contentSize.x <= 0.0f && contentSize.y <= 0.0f) || rects.empty())
        return;
    // A new request replaces an animation in progress.
    mScrollAnimating = false;
    const engine::LayoutRect& rect =
        rects[static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(rects.size()) - 1))];
    const engine::Vec2 centre{rect.x + rect.width / 2.0f, rect.y + rect.height / 2.0f};
    const engine::Vec2 view = scrollView->ViewportSize();
    engine::Vec2 target = scrollView->NormalizedPosition();
    // Content no larger than the viewport has nowhere to scroll: the position stays.
    if (scrollView->horizontal && contentSize.x > view.x)
        target.x = Clamp01((centre.x - view.x / 2.0f) / (contentSize.x - view.x));
    // Normalized y is 1 at the top, so the fraction is inverted. For content 2000 high, a viewport
    // of 500 and an entry centred at 1000, the target is 1 - 750 / 1500 = 0.5. Entries near the
    // ends are clamped and cannot be centred.
    if (scrollView->vertical && contentSize.y > view.y)
        target.y = Clamp01(1.0f - (centre.y - view.y / 2.0f) / (contentSize.y - view.y));
    // Animation steps come from Update, so an inactive view jumps to the target instead.
    if (animate && IsActiveAndEnabled()) {
        const engine::Vec2 start = scrollView->NormalizedPosition();
        mScrollTarget = target;
        // Going from 0.2 to 0.6 aims at 0.62. Smoothing slows down as it nears its aim, so aiming
        // beyond the target carries the position across it.
        mScrollAim = target + (target - start) * OVERSHOOT;
        mScrollDirection = target - start;
        mScrollVelocity = {};
        mScrollAnimating = true;
        return;
    }
    scrollView->SetNormalizedPosition(target);
    Refresh(true);
}

// Moves one frame toward the aim, then ends each axis that has reached or crossed its real target.
void RecyclerView::StepScrollAnimation(float dt) {
    const engine::Vec2 current = scrollView->NormalizedPosition();
    // Critically damped smoothing toward the aim.
    const float omega = 2.0f / SMOOTH_TIME;
    const float k = omega * dt;
    // Approximates exp(-k): for dt = 0.016, k is 0.064 and e about 0.938.
    const float e = 1.0f / (1.0f + k + 0.48f * k * k + 0.235f * k * k * k);
    engine::Vec2 change = current - mScrollAim;
    const float maxChange = MAX_SPEED * SMOOTH_TIME;
    if (change.Length() > maxChange) change = change * (maxChange / change.Length());
    // Equals the aim unless the distance was capped above.
    const engine::Vec2 g = current - change;
    const engine::Vec2 temp = (mScrollVelocity + change * omega) * dt;
    mScrollVelocity = (mScrollVelocity - temp * omega) * e;
    engine::Vec2 next = g + (change + temp) * e;
    const engine::Vec2 toAim = mScrollAim - current;
    // A positive dot product means that next lies beyond the aim, so it is held there and stops.
    if (toAim.x * (next.x - mScrollAim.x) + toAim.y * (next.y - mScrollAim.y) > 0.0f) {
        next = mScrollAim;
        mScrollVelocity = {};
    }
    const engine::Vec2 eps = Epsilon();
    bool doneX = !scrollView->horizontal, doneY = !scrollView->vertical;
    const auto finish = [&](float target, float& value, float& aim, float& velocity, float direction,
                            float epsilon) {
        const float left = target - value;
        // Ends on closeness, on a change of side or when there was no way to go. Moving up to 0.6,
        // a value of 0.605 leaves -0.005, which is against the direction, so it snaps to 0.6.
        if (std::abs(left) < epsilon || (direction != 0.0f && (left > 0.0f) != (direction > 0.0f)) ||
            direction == 0.0f) {
            // The aim moves to the target too, so a finished axis stays put while the other goes
            // on.
            value = aim = target;
            velocity = 0.0f;
            return true;
        }
        return false;
    };
    if (scrollView->horizontal)
        doneX = finish(mScrollTarget.x, next.x, mScrollAim.x, mScrollVelocity.x, mScrollDirection.x, eps.x);
    if (scrollView->vertical)
        doneY = finish(mScrollTarget.y, next.y, mScrollAim.y, mScrollVelocity.y, mScrollDirection.y, eps.y);
    scrollView->SetNormalizedPosition(next);
    if (doneX && doneY) {
        mScrollAnimating = false;
        // Forgets the request, so later layouts do not scroll to it again.
        mToScrollIndex = -1;
    }
}

void RecyclerView::Update() {
    const std::uint64_t frame = engine::Time::FrameCount();
    // Strictly later than the frame of the layout pass: views parked in frame 10 are deactivated
    // in frame 11 at the earliest.
    if (mHidingScheduled && frame > mHidingFrame) {
        mHidingScheduled = false;
        mRecycler->FinishHiding();
    }
    if (mRefreshScheduled && frame > mScheduledFrame && mScheduledRequestId == mRefreshRequestId)
        RefreshNow();
    if (mScrollAnimating) StepScrollAnimation(engine::Time::DeltaTime());
}

}  // namespace rebound

#pragma once

#include <vector>

#include "engine/widgets/LayoutGroup.h"
#include "engine/widgets/StackLayout.h"

namespace rebound {

class Adapter;
class Recycler;
class RecyclerView;

/// Computes, in one layout pass of the platform's layout system, the rectangle of every entry of a
/// recycled list and the size of the whole content. Each step that measures or places visits every
/// position with a single spare view per type, which the adapter may fill without content.
class LayoutManager : public engine::LayoutGroup {
public:
    Adapter* adapter = nullptr;
    Recycler* recycler = nullptr;
    RecyclerView* recyclerView = nullptr;

    /// Entries run right to left (for the visible-range search).
    virtual bool InversedX() const { return false; }
    /// Entries run bottom to top.
    virtual bool InversedY() const { return false; }
    /// Whether the manager's entries can be shown scrolling this way.
    virtual bool CanScroll(bool /*vertical*/) const { return true; }

protected:
    /// The adapter's entry count, or the real children's without an adapter.
    int EntryCount() const;
    /// Takes a view for position (layouting), lets visit use it, and puts it back.
    template <typename Visit>
    void VisitEntry(int position, Visit&& visit);
    /// Records a placed extent of position on axis.
    void Record(int position, int axis, float pos, float size);
    /// The end of a pass: the views it used are hidden and the list view refreshes.
    void OnLayoutEnd();
};

}  // namespace rebound

#pragma once

#include <span>

#include "engine/widgets/LayoutTypes.h"

namespace engine {

class Node;

/// The stacking rules of a row or column of entries, as plain arithmetic so that real children (in
/// LinearLayoutGroup) and virtual entries (a recycled list's) are measured and placed alike.
namespace stack {

/// One entry on one axis: its sizes as the stack counts them and the size it has now.
struct Entry {
    AxisSizes sizes;
    float current = 0.0f;
};

/// A placed extent on one axis: the offset from the leading edge and the length.
struct Segment {
    float pos = 0.0f;
    float size = 0.0f;
};

/// The entry for child on axis: a controlled axis asks the child's layout sizes, an uncontrolled one
/// takes its current size for minimum and preferred and no flexible share; forced expansion makes the
/// flexible share at least 1.
Entry EntryOf(const Node& child, int axis, bool controlled, bool forceExpand);

/// What the stack asks for on an axis: along the stacking axis the entries add up with spacing between
/// them; across it the largest entry counts. Padding is included.
AxisSizes Input(std::span<const Entry> entries, float paddingSum, float spacing, bool alongAxis);

/// Places each entry across the stacking axis of a rectangle ownSize long.
void PlaceAcross(std::span<const Entry> entries, float ownSize, const Padding& padding,
                 ChildAlignment alignment, int axis, bool controlled, std::span<Segment> out);

/// Places the entries one after another along the stacking axis; total is what Input computed for it.
void PlaceAlong(std::span<const Entry> entries, const AxisSizes& total, float ownSize, const Padding& padding,
                ChildAlignment alignment, int axis, bool controlled, float spacing, std::span<Segment> out);

}  // namespace stack
}  // namespace engine

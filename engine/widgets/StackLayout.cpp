/*
 * Works out totals and positions for a stack, one axis at a time. EntryOf turns a child into an
 * Entry, Input folds the entries into the stack's own sizes, and PlaceAlong shares the room out by
 * those totals while PlaceAcross treats each entry by itself. Nothing is kept between calls, so
 * PlaceAlong needs totals made from the same entries, padding and spacing.
 */
#include "engine/widgets/StackLayout.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/widgets/LayoutElement.h"

namespace engine::stack {
namespace {

// Below lo wins over above hi, so an entry whose minimum exceeds the room keeps its minimum.
float ClampLowFirst(float v, float lo, float hi) {
    if (v < lo) return lo;
    if (v > hi) return hi;
    return v;
}

// An uncontrolled entry keeps its size and is shifted inside its slot: a slot of 100 at offset 10,
// a size of 60 and a fraction of 0.5 give 10 + 0.5 * 40 = 30.
Segment Fit(const Entry& e, float offset, float extent, float fraction, bool controlled) {
    if (controlled) return {offset, extent};
    return {offset + fraction * (extent - e.current), e.current};
}

}  // namespace

Entry EntryOf(const Node& child, int axis, bool controlled, bool forceExpand) {
    const Vec2 size = child.Transform().Size();
    Entry e;
    e.current = axis == kHorizontal ? size.x : size.y;
    e.sizes = controlled ? LayoutSizesOf(child, axis) : AxisSizes{e.current, e.current, 0.0f};
    if (forceExpand) e.sizes.flexible = std::max(e.sizes.flexible, 1.0f);
    return e;
}

AxisSizes Input(std::span<const Entry> entries, float paddingSum, float spacing, bool alongAxis) {
    AxisSizes total{paddingSum, paddingSum, 0.0f};
    for (const Entry& e : entries) {
        if (alongAxis) {
            total.min += e.sizes.min + spacing;
            total.preferred += e.sizes.preferred + spacing;
            total.flexible += e.sizes.flexible;
        } else {
            total.min = std::max(total.min, e.sizes.min + paddingSum);
            total.preferred = std::max(total.preferred, e.sizes.preferred + paddingSum);
            total.flexible = std::max(total.flexible, e.sizes.flexible);
        }
    }
    // The loop adds one spacing per entry, one more than there are gaps. An empty list added none,
    // so subtracting there would eat into the padding.
    if (alongAxis && !entries.empty()) {
        total.min -= spacing;
        total.preferred -= spacing;
    }
    // PlaceAlong divides by preferred minus minimum, which must not be negative.
    total.preferred = std::max(total.preferred, total.min);
    return total;
}

void PlaceAcross(std::span<const Entry> entries, float ownSize, const Padding& padding,
                 ChildAlignment alignment, int axis, bool controlled, std::span<Segment> out) {
    const float inner = ownSize - padding.Sum(axis);
    const float fraction = AlignmentFraction(alignment, axis);
    for (std::size_t i = 0; i < entries.size() && i < out.size(); ++i) {
        const AxisSizes& s = entries[i].sizes;
        const float extent = ClampLowFirst(inner, s.min, s.flexible > 0.0f ? ownSize : s.preferred);
        const float offset = StartOffset(ownSize, padding, alignment, axis, extent);
        out[i] = Fit(entries[i], offset, extent, fraction, controlled);
    }
}

void PlaceAlong(std::span<const Entry> entries, const AxisSizes& total, float ownSize, const Padding& padding,
                ChildAlignment alignment, int axis, bool controlled, float spacing, std::span<Segment> out) {
    float pos = padding.Leading(axis);
    // With no flexible entry to take the spare room, the whole block is aligned instead. The total
    // includes padding, so it is taken off to get the block's length.
    if (total.flexible == 0.0f && ownSize > total.preferred)
        pos = StartOffset(ownSize, padding, alignment, axis, total.preferred - padding.Sum(axis));
    // A minimum of 100, a preferred size of 200 and 150 of room give 0.5. Equal totals would
    // divide by zero.
    const float toPreferred =
        total.min == total.preferred
            ? 0.0f
            : std::clamp((ownSize - total.min) / (total.preferred - total.min), 0.0f, 1.0f);
    const float perFlexible = ownSize > total.preferred && total.flexible > 0.0f
                                  ? (ownSize - total.preferred) / total.flexible
                                  : 0.0f;
    const float fraction = AlignmentFraction(alignment, axis);
    for (std::size_t i = 0; i < entries.size() && i < out.size(); ++i) {
        const AxisSizes& s = entries[i].sizes;
        const float extent = s.min + toPreferred * (s.preferred - s.min) + perFlexible * s.flexible;
        out[i] = Fit(entries[i], pos, extent, fraction, controlled);
        // Advances by the slot, not by the size an uncontrolled entry keeps.
        pos += extent + spacing;
    }
}

}  // namespace engine::stack

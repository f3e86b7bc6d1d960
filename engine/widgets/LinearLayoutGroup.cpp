/*
 * Lays out a node's children one axis at a time: CalculateInput turns them into stack entries and
 * stores the group's own layout input, and Place turns the same entries into positions, which
 * along the stacking direction also draw on LayoutInput for that axis.
 */
#include "engine/widgets/LinearLayoutGroup.h"

#include "engine/core/Node.h"
#include "engine/widgets/LayoutElement.h"

namespace engine {

std::vector<stack::Entry> LinearLayoutGroup::Entries(const std::vector<Node*>& children, int axis) const {
    const bool expand = axis == kHorizontal ? childForceExpandWidth : childForceExpandHeight;
    std::vector<stack::Entry> entries;
    entries.reserve(children.size());
    for (const Node* child : children)
        entries.push_back(stack::EntryOf(*child, axis, Controlled(axis), expand));
    return entries;
}

void LinearLayoutGroup::CalculateInput(int axis) {
    const std::vector<stack::Entry> entries = Entries(RectChildren(), axis);
    SetLayoutInputForAxis(stack::Input(entries, padding.Sum(axis), spacing, Along(axis)), axis);
}

void LinearLayoutGroup::Place(int axis) {
    const std::vector<Node*> children = RectChildren();
    const std::vector<stack::Entry> entries = Entries(children, axis);
    std::vector<stack::Segment> placed(entries.size());
    // A vertical group takes this branch for its heights and the other for its widths, so spacing
    // counts only in the stacking direction.
    if (Along(axis)) {
        stack::PlaceAlong(entries, LayoutInput(axis), OwnSize(axis), padding, childAlignment, axis,
                          Controlled(axis), spacing, placed);
    } else {
        stack::PlaceAcross(entries, OwnSize(axis), padding, childAlignment, axis, Controlled(axis), placed);
    }
    // Entries keeps the order of children, so placed[i] belongs to children[i].
    for (std::size_t i = 0; i < children.size(); ++i)
        PlaceAlongAxis(*children[i], axis, placed[i].pos, placed[i].size);
}

}  // namespace engine

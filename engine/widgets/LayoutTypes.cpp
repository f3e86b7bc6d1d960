/*
 * Turns an alignment into the offset at which a group's content starts.
 */
#include "engine/widgets/LayoutTypes.h"

namespace engine {

float AlignmentFraction(ChildAlignment alignment, int axis) {
    const int index = static_cast<int>(alignment);
    // The enum runs row by row: MiddleRight = 5 gives 5 % 3 = 2, so 1 across, and 5 / 3 = 1, so
    // 0.5 down.
    const int step = axis == kHorizontal ? index % 3 : index / 3;
    return static_cast<float>(step) * 0.5f;
}

float StartOffset(float ownSize, const Padding& padding, ChildAlignment alignment, int axis, float required) {
    // Negative when content is too long; centred content then overhangs both ends.
    const float surplus = ownSize - padding.Sum(axis) - required;
    return padding.Leading(axis) + surplus * AlignmentFraction(alignment, axis);
}

}  // namespace engine

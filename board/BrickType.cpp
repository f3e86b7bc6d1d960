/*
 * Turns a type number into the name used for template paths and node names.
 */
#include "board/BrickType.h"

#include <array>

namespace rebound {

std::string_view BrickTypeName(BrickType type) {
    // The order must follow the enum values: Gear is 12 and stands at index 12. A new type needs
    // its name at the same position.
    static constexpr std::array<std::string_view, 19> kNames = {
        "Empty",        "Square",          "Left", "Right",      "Up",   "Down", "AddBall",  "HorizontalRay",
        "VerticalRay",  "ChangeDirection", "Iron", "ObtainItem", "Gear", "Bomb", "CrossRay", "HorizontalBomb",
        "VerticalBomb", "BallThree",       "Last"};
    const int index = static_cast<int>(type);
    if (index < 0 || index >= static_cast<int>(kNames.size())) return "Last";
    return kNames[static_cast<std::size_t>(index)];
}

}  // namespace rebound

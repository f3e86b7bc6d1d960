#pragma once

#include <string_view>

namespace rebound {

/// Where the inventory announces what the player obtained (the screens' popup, installed by the
/// application root), so that content/ needs no screen.
class ObtainedItemsView {
public:
    virtual ~ObtainedItemsView() = default;
    /// Shows num of the item whose sprite is icon (a name under "BrickGame/UIres/").
    virtual void ShowObtained(std::string_view icon, int num) = 0;
};

}  // namespace rebound

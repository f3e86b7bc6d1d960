#pragma once

#include <string>
#include <string_view>

#include "content/ExcelData.h"

namespace rebound {

/// A ball skin: the sprite of the ball in play and of its shop entry, both under "BrickGame/Skin/".
struct BallSkinData {
    static constexpr std::string_view SHEET = "BallSkin_Sheet1";
    static ExcelData<BallSkinData>& Instance();

    int id = 0;
    /// Informational.
    std::string name;
    /// Informational: the board sets the ball's size.
    int radius = 0;
    std::string icon;
    std::string showIcon;

    template <typename Self, typename Visit>
    static void Columns(Self& row, Visit&& column) {
        column("id", row.id);
        column("name", row.name);
        column("radius", row.radius);
        column("icon", row.icon);
        column("showIcon", row.showIcon);
    }
};

}  // namespace rebound

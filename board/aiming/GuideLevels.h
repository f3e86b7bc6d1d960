#pragma once

#include <optional>
#include <string_view>

namespace rebound {

/// The first levels that show an aim guide line, by layout sheet name, and where each guide points.
class GuideLevels {
public:
    GuideLevels() = delete;

    /// The guide end points, one per guided layout (two layouts share one).
    static constexpr int END_COUNT = 13;
    /// The content sheet of the end points: rows {"id": index, "x": board x on the top edge}. The level
    /// designer places each from the best first shot found on its layout.
    static constexpr std::string_view SHEET = "GuideLine_Sheet1";

    /// Whether a Normal game of this layout starts the aim guide line.
    static bool HasKey(std::string_view levelName);
    /// The index of the layout's guide end point; -1 for a layout without one.
    static int GetGuideLinePosIndex(std::string_view levelName);
    /// The x of an end point on the board's top edge, read from SHEET; none when the sheet or its row is
    /// missing (the guide then stays hidden).
    static std::optional<float> EndX(int index);
};

}  // namespace rebound

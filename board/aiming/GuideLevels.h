#pragma once

#include <array>
#include <string_view>

namespace rebound {

/// The first levels that show an aim guide line, by layout sheet name, and where each guide points.
class GuideLevels {
public:
    GuideLevels() = delete;

    /// One end point per guided layout, as an x on the board (board units).
    static constexpr std::array<float, 13> END_X = {720.0f, 250.0f, 860.0f, 390.0f,  945.0f, 150.0f, 640.0f,
                                                    300.0f, 800.0f, 470.0f, 1010.0f, 95.0f,  560.0f};

    /// Whether a Normal game of this layout starts the aim guide line.
    static bool HasKey(std::string_view levelName);
    /// The index into END_X of the layout's guide end point; -1 for a layout without one.
    static int GetGuideLinePosIndex(std::string_view levelName);
};

}  // namespace rebound

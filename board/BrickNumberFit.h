#pragma once

#include <string_view>

namespace rebound {

/// The font size at which a brick's number fits its label: the brick's own size while the number is
/// short, smaller as digits are added, so that a count of four or more digits stays inside its cell
/// instead of running into the neighbours.
class BrickNumberFit {
public:
    BrickNumberFit() = delete;

    /// Room kept free on each side of the number, so that it never touches the brick's edge.
    static constexpr float MARGIN = 3.0f;
    /// A number stops shrinking here, where it could no longer be read at all (seven digits in the small
    /// label of a triangle).
    static constexpr int MIN_FONT_SIZE = 10;

    /// The largest size up to preferred at which number (bold) fits labelWidth less the margins, measured
    /// with the font; the answer for a digit count and label is kept, so a hit costs no measuring.
    static int FontSize(std::string_view number, int preferred, float labelWidth);
};

}  // namespace rebound

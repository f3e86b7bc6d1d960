#pragma once

#include <cstdint>

namespace engine {

/// Axis numbers of the layout steps: 0 is horizontal, 1 is vertical.
inline constexpr int kHorizontal = 0;
inline constexpr int kVertical = 1;

/// Where children sit inside the space a layout group leaves them: upper/middle/lower × left/centre/right.
enum class ChildAlignment : std::uint8_t {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

/// Space kept free inside a group's rectangle, in canvas units.
struct Padding {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;

    float Horizontal() const { return left + right; }
    float Vertical() const { return top + bottom; }
    /// Horizontal() on axis 0, Vertical() on axis 1.
    float Sum(int axis) const { return axis == kHorizontal ? Horizontal() : Vertical(); }
    /// left on axis 0, top on axis 1.
    float Leading(int axis) const { return axis == kHorizontal ? left : top; }
};

/// What a child (or a whole group) asks for on one axis.
struct AxisSizes {
    float min = 0.0f;
    float preferred = 0.0f;
    /// Share of the surplus it takes; 0 takes none.
    float flexible = 0.0f;
};

/// A rectangle measured from its parent's top-left corner: x to the right, y downwards.
struct LayoutRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    bool operator==(const LayoutRect&) const = default;
};

/// 0, 0.5 or 1: left/centre/right on axis 0, upper/middle/lower on axis 1.
float AlignmentFraction(ChildAlignment alignment, int axis);

/// Where content of `required` extent (padding not included) starts on an axis of a rectangle `ownSize`
/// long: the leading padding plus the alignment's share of the surplus.
float StartOffset(float ownSize, const Padding& padding, ChildAlignment alignment, int axis, float required);

}  // namespace engine

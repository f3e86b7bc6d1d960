#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace engine {

enum class TextAlign : std::uint8_t { Left, Center, Right };
enum class TextVerticalAlign : std::uint8_t { Top, Middle, Bottom };

/// A label drawn in DejaVu Sans inside the node's rectangle. Lines break only at '\n'; text wider than
/// the rectangle overflows it on the sides the alignment leaves open.
class Text : public Component {
public:
    Text() = default;
    explicit Text(std::string s, int size = 40, Color c = {})
        : text(std::move(s)), fontSize(size), color(c) {}

    std::string text;
    /// In local units: the font's pixel size when drawn at scale 1.
    int fontSize = 40;
    bool bold = false;
    Color color;
    TextAlign align = TextAlign::Center;
    TextVerticalAlign verticalAlign = TextVerticalAlign::Middle;
};

}  // namespace engine

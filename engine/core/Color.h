/*
 * A plain four-byte colour value that can be built and compared at compile time.
 */
#pragma once

#include <cstdint>

namespace engine {

/// An 8-bit RGBA colour, as the renderer draws it.
struct Color {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    std::uint8_t a = 255;

    constexpr bool operator==(const Color&) const = default;

    // Each cast keeps the low eight bits: 0xFF8000 gives r 255, g 128, b 0.
    static constexpr Color Rgb(std::uint32_t rgb, std::uint8_t alpha = 255) {
        return {static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
                static_cast<std::uint8_t>(rgb), alpha};
    }
    constexpr Color WithAlpha(std::uint8_t alpha) const { return {r, g, b, alpha}; }
};

}  // namespace engine

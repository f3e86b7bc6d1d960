/*
 * Measures text by splitting it at newlines, asking the font for each line's width and multiplying
 * the line count by the font's line skip.
 */
#include "engine/render/TextMetrics.h"

#include <algorithm>
#include <string>

#include "engine/render/SdlFonts.h"

namespace engine {

std::optional<Vec2> PreferredTextSize(std::string_view text, int fontSize, bool bold) {
    // A size of zero or less yields a zero size, not nullopt, which is kept for a missing font.
    if (fontSize <= 0) return Vec2{};
    // Measuring needs no window, so labels can be fitted headless; the fonts stay open for the process.
    static SdlFonts fonts;
    TTF_Font* font = fonts.Get(fontSize, bold);
    if (!font) return std::nullopt;
    int widest = 0;
    int lines = 0;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\n', start);
        const std::string line(
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        int w = 0;
        int h = 0;
        // Empty or unmeasurable lines add height but no width.
        if (!line.empty() && TTF_SizeUTF8(font, line.c_str(), &w, &h) == 0) widest = std::max(widest, w);
        ++lines;
        // Empty text counts as one line, and "a\n" as two.
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return Vec2{static_cast<float>(widest), static_cast<float>(lines * TTF_FontLineSkip(font))};
}

}  // namespace engine

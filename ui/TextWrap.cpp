/*
 * Wraps text greedily: each paragraph is built up word by word, and a word that would make the
 * line too wide starts a new one. The whole candidate line is measured each time, not the sum of
 * its words.
 */
#include "ui/TextWrap.h"

#include <algorithm>

#include "engine/render/TextMetrics.h"

namespace rebound {
namespace {

bool Fits(const std::string& line, int fontSize, bool bold, float width) {
    const auto size = engine::PreferredTextSize(line, fontSize, bold);
    return size && size->x <= width;
}

}  // namespace

std::string WrapText(std::string_view text, int fontSize, bool bold, float width) {
    // A trial measurement: without it, a font that cannot be measured would fail every Fits and
    // put each word on its own line.
    if (!engine::PreferredTextSize("x", fontSize, bold)) return std::string(text);
    std::string out;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view paragraph = text.substr(start, end - start);
        std::string line;
        std::size_t at = 0;
        while (at < paragraph.size()) {
            std::size_t space = paragraph.find(' ', at);
            if (space == std::string_view::npos) space = paragraph.size();
            // Two spaces in a row give an empty word here, which puts the second space back into
            // the line.
            const std::string_view word = paragraph.substr(at, space - at);
            std::string longer = line.empty() ? std::string(word) : line + " " + std::string(word);
            if (!line.empty() && !Fits(longer, fontSize, bold, width)) {
                out += line;
                out += '\n';
                longer = std::string(word);
            }
            line = std::move(longer);
            at = space + 1;
        }
        out += line;
        if (end == text.size()) break;
        out += '\n';
        start = end + 1;
    }
    return out;
}

}  // namespace rebound

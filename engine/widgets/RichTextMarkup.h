#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"

namespace engine {

/// A stretch of one line drawn in one style.
struct TextRun {
    std::string text;
    Color color;
    int fontSize = 40;
    bool bold = false;

    bool operator==(const TextRun&) const = default;
};

/// One line of a rich text; a line without runs is an empty line.
struct RichLine {
    std::vector<TextRun> runs;

    bool operator==(const RichLine&) const = default;
};

/// The style a text starts in, before any tag.
struct TextStyle {
    Color color;
    int fontSize = 40;
    bool bold = false;
};

/// Splits markup into lines of styled runs. The markup:
///   <b>…</b>                       bold
///   <color=#RRGGBB>…</color>       also #RRGGBBAA, a quoted value, or a name: black, white, red, green,
///                                  blue, yellow, orange, grey (gray), cyan, magenta, purple
///   <size=N>…</size>               N local units, or N% of the size outside the tag
///   a line break, or <br>          starts a new line
/// Tags nest; a closing tag ends the innermost open tag of its kind and a tag left open runs to the end. A
/// tag that is not one of these, or that is malformed (a bad colour, a size of 0, a closing tag with
/// nothing open), is shown as plain text, so a stray '<' in a message is never lost.
std::vector<RichLine> ParseRichText(std::string_view markup, const TextStyle& base);

/// The text a player reads: the markup without its tags, lines joined by '\n'.
std::string PlainText(const std::vector<RichLine>& lines);

}  // namespace engine

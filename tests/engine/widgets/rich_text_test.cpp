/*
 * Tests rich text in three stages: ParseRichText turns markup into lines of styled runs,
 * LayoutRichText gives each run a rectangle, and RichTextLabel shows the runs as child nodes with
 * a Text each. The layout test feeds parsed lines into the layout with a made-up text measure, so
 * its numbers depend on no font. The label test goes through the component and checks that its
 * nodes are kept when the text changes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/render/Text.h"
#include "engine/widgets/RichTextLabel.h"
#include "engine/widgets/RichTextMarkup.h"

namespace engine {
namespace {

const Color kBase = Color::Rgb(0x102030);
const TextStyle kStyle{kBase, 40, false};

// The defaults repeat kStyle, so an expected run names just what its markup changes. They must be
// kept in step with it.
TextRun R(std::string text, Color color = kBase, int size = 40, bool bold = false) {
    return {std::move(text), color, size, bold};
}

TEST(RichTextMarkup, ParsesSpansLineBreaksAndLeavesStrayTagsAsText) {
    const Color red = Color::Rgb(0xFF0000);
    const Color gold = Color::Rgb(0xFFD700);
    struct Case {
        const char* markup;
        std::vector<RichLine> expected;
    };
    // Neighbouring pieces of equal style form one run, as in "qn", even when separate tags set
    // them. An empty text has no lines at all, while a blank line between two breaks is a line
    // without runs. A percentage is taken of the base size: 150% of 40 is 60. When an opening tag
    // is refused, its closing tag has nothing to end and stays as text too.
    const Case cases[] = {
        {"plain", {{{R("plain")}}}},
        {"", {}},
        {"Get <color=#FFD700>30</color> gems", {{{R("Get "), R("30", gold), R(" gems")}}}},
        {"<color=#FF000080>half</color>", {{{R("half", red.WithAlpha(0x80))}}}},
        {"<color=\"red\">q</color><color=RED>n</color>", {{{R("qn", red)}}}},
        {"<b>Bold</b> and <size=60>big</size>",
         {{{R("Bold", kBase, 40, true), R(" and "), R("big", kBase, 60)}}}},
        {"<size=150%>x</size>", {{{R("x", kBase, 60)}}}},
        {"<b><color=red>both</color> bold</b>", {{{R("both", red, 40, true), R(" bold", kBase, 40, true)}}}},
        // A closing tag ends the innermost open tag of its kind; what was opened inside it stays open.
        {"<b><color=red>x</b>y</color>z", {{{R("x", red, 40, true), R("y", red), R("z")}}}},
        {"<size=50>open to the end", {{{R("open to the end", kBase, 50)}}}},
        {"two\nlines", {{{R("two")}}, {{R("lines")}}}},
        {"a<br>b\n\nc", {{{R("a")}}, {{R("b")}}, {}, {{R("c")}}}},
        {"<color=red>red\nstill red</color>", {{{R("red", red)}}, {{R("still red", red)}}}},
        // Not markup: shown as written.
        {"1 < 2 and 3 > 2", {{{R("1 < 2 and 3 > 2")}}}},
        {"<i>no</i>", {{{R("<i>no</i>")}}}},
        {"<color=#12345>bad</color>", {{{R("<color=#12345>bad</color>")}}}},
        {"<color=nocolour>x", {{{R("<color=nocolour>x")}}}},
        {"<size=0>x</size>", {{{R("<size=0>x</size>")}}}},
        {"</b>unopened", {{{R("</b>unopened")}}}},
        {"<b", {{{R("<b")}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.markup);
        EXPECT_EQ(ParseRichText(c.markup, kStyle), c.expected);
    }
    // Tags vanish and the lines are joined again by line breaks.
    EXPECT_EQ(PlainText(ParseRichText("Get <color=red>30</color>\n<b>gems</b>", kStyle)), "Get 30\ngems");
}

// Each character is half the font size wide; a line is the font size high.
Vec2 FakeMeasure(std::string_view text, int size, bool) {
    // Takes bytes for characters, which holds for the ASCII texts used here, and ignores the bold
    // flag. "ab" at size 40 is 40 × 40.
    return {static_cast<float>(text.size()) * static_cast<float>(size) * 0.5f, static_cast<float>(size)};
}

TEST(RichTextLayout, AlignsLinesAndStandsRunsOnACommonBottom) {
    // The widths are 40 + 80 = 120 for the first line and 80 for the last. The blank line yields
    // no run, hence three runs, but still takes the 40 passed as line height.
    const std::vector<RichLine> lines = ParseRichText("ab<size=80>cd</size>\n\nefgh", kStyle);
    const RichTextLayout centred =
        LayoutRichText(lines, {400, 300}, TextAlign::Center, TextVerticalAlign::Middle, 40, FakeMeasure);
    // Lines: 80 high (the big run) + 40 (empty) + 40 = 160, centred in 300: from y 70.
    ASSERT_EQ(centred.runs.size(), 3u);
    // The size is that of the text block, not of the 400 × 300 area. Centring puts the first line
    // at x (400 - 120) / 2 = 140, and the small run drops to y 70 + 80 - 40 = 110.
    EXPECT_EQ(centred.size, (Vec2{120, 160}));
    EXPECT_EQ(centred.runs[0].rect, (LayoutRect{140, 110, 40, 40}))
        << "the small run stands on the line's bottom";
    EXPECT_EQ(centred.runs[1].rect, (LayoutRect{180, 70, 80, 80}));
    EXPECT_EQ(centred.runs[2].rect, (LayoutRect{160, 190, 80, 40}));

    const RichTextLayout corner =
        LayoutRichText(lines, {400, 300}, TextAlign::Right, TextVerticalAlign::Bottom, 40, FakeMeasure);
    // At the bottom the block starts at 300 - 160 = 140, so the small run is at 140 + 80 - 40 =
    // 180. Each line is aligned right by its own width: 400 - 120 = 280 here, 400 - 80 = 320 for
    // the last.
    EXPECT_EQ(corner.runs[0].rect, (LayoutRect{280, 180, 40, 40}));
    EXPECT_EQ(corner.runs[2].rect, (LayoutRect{320, 260, 80, 40}));
}

TEST(RichTextLabel, BuildsOneTextPerRunAndReusesThemForTheNextText) {
    Node node("label");
    node.Transform().sizeDelta = {600, 200};
    auto& label = node.AddComponent<RichTextLabel>("Get <color=#FFD700>30</color> gems", 40);
    // Builds the child nodes at once, in run order, so Child(1) is the gold "30".
    label.Refresh();
    ASSERT_EQ(node.ChildCount(), 3u);
    EXPECT_EQ(node.Child(1).GetComponent<Text>()->text, "30");
    EXPECT_EQ(node.Child(1).GetComponent<Text>()->color, Color::Rgb(0xFFD700));
    EXPECT_EQ(label.PlainText(), "Get 30 gems");
    const float left = node.Child(0).Transform().localPosition.x;
    EXPECT_LT(left, node.Child(1).Transform().localPosition.x) << "runs follow one another";

    label.text = "<b>one</b>";
    // Assigning the field is the only signal given, so Update has to notice the new text by
    // itself.
    label.Update();
    EXPECT_EQ(node.ChildCount(), 3u) << "no node is made or destroyed for a shorter text";
    EXPECT_TRUE(node.Child(0).ActiveSelf());
    EXPECT_TRUE(node.Child(0).GetComponent<Text>()->bold);
    // Leftover nodes are switched off rather than removed, so the child count says nothing about
    // how many runs are showing.
    EXPECT_FALSE(node.Child(1).ActiveSelf());
    EXPECT_FALSE(node.Child(2).ActiveSelf());
}

}  // namespace
}  // namespace engine

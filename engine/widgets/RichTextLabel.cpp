/*
 * Lays out styled text as a set of child Text nodes, one for each run. Update compares the current
 * fields and node size with the snapshot of the last build and calls Refresh when they differ.
 * Refresh parses the markup, has LayoutRichText measure and place the runs, and then copies them
 * onto pooled nodes. PreferredSize goes through the same parsing and layout, so its size agrees
 * with what Refresh draws.
 */
#include "engine/widgets/RichTextLabel.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/render/TextMetrics.h"
#include "engine/widgets/LayoutElement.h"

namespace engine {
namespace {

// Without a font nothing is drawn anyway; a line still takes its height so the layout stays sane.
Vec2 MeasureWithFont(std::string_view text, int fontSize, bool bold) {
    return PreferredTextSize(text, fontSize, bold).value_or(Vec2{0.0f, static_cast<float>(fontSize)});
}

// The alignment counts halves of the spare room, so the numeric values of the enums cast to it
// matter. With room 100 and used 40, alignments 0, 1 and 2 give 0, 30 and 60. Used more than room
// gives a negative start for 1 and 2, and the text then sticks out before the box.
float AlignedStart(float room, float used, int alignment) {
    return (room - used) * 0.5f * static_cast<float>(alignment);
}

}  // namespace

RichTextLayout LayoutRichText(const std::vector<RichLine>& lines, Vec2 box, TextAlign align,
                              TextVerticalAlign verticalAlign, int emptyLineSize,
                              const MeasureText& measure) {
    struct Measured {
        std::vector<Vec2> sizes;
        float width = 0.0f;
        float height = 0.0f;
    };
    // Two passes are needed: the vertical start depends on the height of all lines, and each
    // line's start on its full width.
    std::vector<Measured> measured(lines.size());
    RichTextLayout layout;
    float& total = layout.size.y;
    for (std::size_t l = 0; l < lines.size(); ++l) {
        Measured& m = measured[l];
        for (const TextRun& run : lines[l].runs) {
            const Vec2 size = measure(run.text, run.fontSize, run.bold);
            m.sizes.push_back(size);
            m.width += size.x;
            m.height = std::max(m.height, size.y);
        }
        if (lines[l].runs.empty()) m.height = measure({}, emptyLineSize, false).y;
        total += m.height;
        layout.size.x = std::max(layout.size.x, m.width);
    }
    float y = AlignedStart(box.y, total, static_cast<int>(verticalAlign));
    for (std::size_t l = 0; l < lines.size(); ++l) {
        const Measured& m = measured[l];
        float x = AlignedStart(box.x, m.width, static_cast<int>(align));
        for (std::size_t r = 0; r < lines[l].runs.size(); ++r) {
            const Vec2 size = m.sizes[r];
            layout.runs.push_back({lines[l].runs[r], {x, y + m.height - size.y, size.x, size.y}});
            x += size.x;
        }
        y += m.height;
    }
    return layout;
}

RichTextLabel::Built RichTextLabel::Current() const {
    return {text, fontSize, color, bold, align, verticalAlign, GetNode().Transform().Size()};
}

void RichTextLabel::Update() {
    // The node's size is part of Current(), so resizing the node rebuilds the label as well.
    if (!mEverBuilt || !(Current() == mBuilt)) Refresh();
}

void RichTextLabel::Refresh() {
    mBuilt = Current();
    mEverBuilt = true;
    const std::vector<RichLine> lines = ParseRichText(text, {color, fontSize, bold});
    const std::vector<PlacedRun> placed =
        LayoutRichText(lines, mBuilt.size, align, verticalAlign, fontSize, MeasureWithFont).runs;
    // The pool only grows. mRuns holds bare pointers, so these nodes must stay alive as long as
    // the label uses them.
    while (mRuns.size() < placed.size()) {
        Node& run = GetNode().CreateChild("run");
        run.AddComponent<Text>();
        mRuns.push_back(&run);
    }
    for (std::size_t i = 0; i < mRuns.size(); ++i) {
        Node& node = *mRuns[i];
        if (i >= placed.size()) {
            node.SetActive(false);
            continue;
        }
        Text& label = *node.GetComponent<Text>();
        label.text = placed[i].run.text;
        label.fontSize = placed[i].run.fontSize;
        label.color = placed[i].run.color;
        label.bold = placed[i].run.bold;
        // The rectangle already includes the label's own alignment and fits the run's measured
        // size, so the run must not be aligned a second time.
        label.align = TextAlign::Left;
        label.verticalAlign = TextVerticalAlign::Bottom;
        PlaceInParent(node, placed[i].rect);
        node.SetActive(true);
    }
}

std::string RichTextLabel::PlainText() const {
    return engine::PlainText(ParseRichText(text, {color, fontSize, bold}));
}

Vec2 RichTextLabel::PreferredSize() const {
    const std::vector<RichLine> lines = ParseRichText(text, {color, fontSize, bold});
    // The box and the alignments shift only positions, never the size, so an empty box will do
    // here.
    return LayoutRichText(lines, {}, TextAlign::Left, TextVerticalAlign::Top, fontSize, MeasureWithFont).size;
}

}  // namespace engine

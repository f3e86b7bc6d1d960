#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Vec2.h"
#include "engine/render/Text.h"
#include "engine/widgets/LayoutTypes.h"
#include "engine/widgets/RichTextMarkup.h"

namespace engine {

class Node;

/// A run placed inside a label's rectangle, measured from its top-left corner.
struct PlacedRun {
    TextRun run;
    LayoutRect rect;
};

/// The runs of a text placed in a box, and the size the whole text takes (widest line by all lines).
struct RichTextLayout {
    std::vector<PlacedRun> runs;
    Vec2 size;
};

/// The size a run of text takes: width by line height.
using MeasureText = std::function<Vec2(std::string_view text, int fontSize, bool bold)>;

/// Places the runs of lines inside a box: each line aligned on its own, the block of lines aligned as a
/// whole, runs of one line standing on a common bottom. An empty line is one line of emptyLineSize high.
RichTextLayout LayoutRichText(const std::vector<RichLine>& lines, Vec2 box, TextAlign align,
                              TextVerticalAlign verticalAlign, int emptyLineSize, const MeasureText& measure);

/// A label of mixed styles (see ParseRichText for the markup) drawn by the plain text renderer: each run
/// becomes a child node with a Text component, laid out inside this node's rectangle. Changes to the
/// fields show at the next Update, or at once through Refresh().
class RichTextLabel : public Component {
public:
    RichTextLabel() = default;
    explicit RichTextLabel(std::string markup, int size = 40, Color c = {})
        : text(std::move(markup)), fontSize(size), color(c) {}

    std::string text;
    /// The style outside every tag.
    int fontSize = 40;
    Color color;
    bool bold = false;
    TextAlign align = TextAlign::Center;
    TextVerticalAlign verticalAlign = TextVerticalAlign::Middle;

    /// Lays the label out now.
    void Refresh();
    /// What the player reads: the text without its tags.
    std::string PlainText() const;
    /// The size the whole text needs: the widest line by the height of all lines.
    Vec2 PreferredSize() const;

    void Start() override { Refresh(); }
    void Update() override;

private:
    struct Built {
        std::string text;
        int fontSize = 0;
        Color color;
        bool bold = false;
        TextAlign align = TextAlign::Center;
        TextVerticalAlign verticalAlign = TextVerticalAlign::Middle;
        Vec2 size;
        bool operator==(const Built&) const = default;
    };
    Built Current() const;

    // The run nodes this label made, children of its node; spare ones are kept inactive for the next text.
    std::vector<Node*> mRuns;
    Built mBuilt;
    bool mEverBuilt = false;
};

}  // namespace engine

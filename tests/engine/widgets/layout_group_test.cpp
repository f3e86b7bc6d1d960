/*
 * Checks where linear and grid layout groups put their children, comparing rectangles measured
 * from the container's top-left corner with y running down. Most tests build a Panel, configure a
 * group on its root, call Rebuild and read the children back through InsetOf, while the table of
 * grid cases calls GridCells directly and needs no nodes. Children are added before Rebuild
 * because that call places them. The last test covers the other route, where SetDirty leaves the
 * work to the next Update.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/widgets/GridLayoutGroup.h"
#include "engine/widgets/LayoutElement.h"
#include "engine/widgets/LinearLayoutGroup.h"

namespace engine {
namespace {

// Where child sits, measured from its parent's top-left corner as the layout placed it.
LayoutRect InsetOf(const Node& child) {
    const RectTransform& parent = child.Parent()->Transform();
    const RectTransform& t = child.Transform();
    const Vec2 size = t.Size();
    // localPosition joins the two pivots, so adding the child's RectMin and subtracting the
    // parent's turns it into the distance between their lower-left corners. Without both terms the
    // result would shift with either pivot.
    const Vec2 lowerLeft = t.localPosition + t.RectMin() - parent.RectMin();
    // Turns the y-up distance into one from the top: in a parent 300 high, a child 50 high whose
    // lower edge is at 240 gets y = 300 - 240 - 50 = 10.
    return {lowerLeft.x, parent.Size().y - lowerLeft.y - size.y, size.x, size.y};
}

std::string Describe(const LayoutRect& r) {
    return "(" + std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.width) + "x" +
           std::to_string(r.height) + ")";
}

// A 400 × 300 panel whose pivot is off-centre, so placement has to measure from the rectangle's corner.
struct Panel {
    Node root{"panel"};
    Panel() {
        root.Transform().sizeDelta = {400, 300};
        root.Transform().pivot = {0.25f, 0.75f};
    }
    // A negative preferred or flexible value means "not set" on that axis. The returned reference
    // is to a node owned by root, so it must not outlive the Panel.
    Node& AddChild(Vec2 size, Vec2 preferred = {-1, -1}, Vec2 flexible = {-1, -1}) {
        Node& child = root.CreateChild("child" + std::to_string(root.ChildCount()));
        child.Transform().sizeDelta = size;
        // With nothing set the child gets no LayoutElement at all, so the plain children also test
        // that a group can work from a child's own size.
        if (preferred.x >= 0 || flexible.x >= 0 || preferred.y >= 0 || flexible.y >= 0) {
            auto& element = child.AddComponent<LayoutElement>();
            element.preferredSize = preferred;
            element.flexibleSize = flexible;
        }
        return child;
    }
};

// The numbers follow from the 380 × 280 left inside the padding. Kept sizes make a row of 100 + 60
// + 50 + 2 × 5 = 220, so centring starts it at 10 + (380 - 220) / 2 = 90, and each child is
// centred on its own height: 10 + (280 - 50) / 2 = 125 for the first. Controlled widths add up to
// 100 + 80 + 50 + 10 = 240, leaving the surplus of 140: the flexible child grows to 190, or with
// expansion each child gains a third.
TEST(LinearLayoutGroup, StacksChildrenByTheStackingRules) {
    struct Case {
        const char* name;
        bool vertical;
        bool control;
        bool expand;
        ChildAlignment alignment;
        std::vector<LayoutRect> expected;
    };
    // Children: 100×50, 60×40 (preferred 80×40), 50×30 (flexible width 1). Padding 10 all round, spacing 5.
    const Case cases[] = {
        {"row, sizes kept, upper left",
         false,
         false,
         false,
         ChildAlignment::UpperLeft,
         {{10, 10, 100, 50}, {115, 10, 60, 40}, {180, 10, 50, 30}}},
        {"row, sizes kept, middle centre: the block is centred",
         false,
         false,
         false,
         ChildAlignment::MiddleCenter,
         {{90, 125, 100, 50}, {195, 130, 60, 40}, {260, 135, 50, 30}}},
        {"row, controlled: preferred sizes, the flexible child takes the surplus",
         false,
         true,
         false,
         ChildAlignment::UpperLeft,
         {{10, 10, 100, 50}, {115, 10, 80, 40}, {200, 10, 190, 30}}},
        {"row, controlled and expanding: all share the surplus of 140",
         false,
         true,
         true,
         ChildAlignment::UpperLeft,
         {{10, 10, 100 + 140 / 3.0f, 280},
          {115 + 140 / 3.0f, 10, 80 + 140 / 3.0f, 280},
          {200 + 280 / 3.0f, 10, 50 + 140 / 3.0f, 280}}},
        {"column, sizes kept, lower right",
         true,
         false,
         false,
         ChildAlignment::LowerRight,
         {{290, 160, 100, 50}, {330, 215, 60, 40}, {340, 260, 50, 30}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new panel for each case, since Rebuild moves and may resize the children and would
        // leave its results as the next case's input.
        Panel panel;
        panel.AddChild({100, 50});
        panel.AddChild({60, 40}, {80, 40});
        panel.AddChild({50, 30}, {-1, -1}, {1, -1});
        auto& group = panel.root.AddComponent<LinearLayoutGroup>();
        group.vertical = c.vertical;
        group.padding = {10, 10, 10, 10};
        group.spacing = 5;
        group.childControlWidth = group.childControlHeight = c.control;
        group.childForceExpandWidth = group.childForceExpandHeight = c.expand;
        group.childAlignment = c.alignment;
        group.Rebuild();
        for (std::size_t i = 0; i < c.expected.size(); ++i) {
            const LayoutRect got = InsetOf(panel.root.Child(i));
            const LayoutRect& want = c.expected[i];
            // Compared with a tolerance because the expanding case divides 140 by 3, which a float
            // cannot hold exactly.
            EXPECT_TRUE(std::abs(got.x - want.x) < 0.01f && std::abs(got.y - want.y) < 0.01f &&
                        std::abs(got.width - want.width) < 0.01f &&
                        std::abs(got.height - want.height) < 0.01f)
                << "child " << i << " at " << Describe(got) << ", expected " << Describe(want);
        }
    }
}

TEST(LinearLayoutGroup, AsksForWhatItHoldsAndCanGrowToIt) {
    Panel panel;
    for (int i = 0; i < 4; ++i) panel.AddChild({100, 50});
    panel.root.Child(2).SetActive(false);  // inactive children take no room
    // This child stays active but is left out as well, so just the first two of the four children
    // count in the sums below.
    panel.root.Child(3).AddComponent<LayoutElement>().ignoreLayout = true;
    auto& group = panel.root.AddComponent<LinearLayoutGroup>();
    // The order is left, right, top, bottom: the second child's y of 80 below is the top 20 + 50 +
    // spacing 10.
    group.padding = {0, 0, 20, 30};
    group.spacing = 10;
    group.childControlWidth = group.childControlHeight = false;
    group.fitHeight = true;
    group.Rebuild();
    EXPECT_FLOAT_EQ(group.LayoutInput(kVertical).preferred, 20 + 50 + 10 + 50 + 30);
    // Across the stacking direction the widest child counts, not the sum, and the horizontal
    // padding is zero here.
    EXPECT_FLOAT_EQ(group.LayoutInput(kHorizontal).preferred, 100);
    EXPECT_FLOAT_EQ(panel.root.Transform().Size().y, 160)
        << "fitHeight sizes the group to its preferred height";
    // InsetOf uses the parent's current height, now 160 instead of 300, so this holds only if the
    // children are placed against the fitted height.
    EXPECT_EQ(InsetOf(panel.root.Child(1)), (LayoutRect{0, 80, 100, 50}));
}

// Cells are written as column and row counted from the upper left, whatever the start corner.
// Starting at the lower left with 2 rows, entry 0 is therefore {0, 1}, at y 45, and entry 1 is
// above it at y 0. The flexible case gets 4 columns because 4 × 90 + 3 × 10 = 390 fits in 400 and
// a fifth would not.
TEST(GridLayoutGroup, PlacesCellsByCornerAxisAndConstraint) {
    struct Case {
        const char* name;
        GridPlan::Corner corner;
        GridPlan::Axis axis;
        GridPlan::Constraint constraint;
        int count;
        bool zigZag;
        ChildAlignment alignment;
        // Column and row of each of the 7 entries.
        std::vector<std::pair<int, int>> cells;
    };
    using C = GridPlan::Corner;
    using A = GridPlan::Axis;
    using K = GridPlan::Constraint;
    const Case cases[] = {
        {"3 columns from the upper left",
         C::UpperLeft,
         A::Horizontal,
         K::FixedColumnCount,
         3,
         false,
         ChildAlignment::UpperLeft,
         {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}, {0, 2}}},
        {"zig-zag: the second row runs right to left",
         C::UpperLeft,
         A::Horizontal,
         K::FixedColumnCount,
         3,
         true,
         ChildAlignment::UpperLeft,
         {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {1, 1}, {0, 1}, {0, 2}}},
        {"from the upper right",
         C::UpperRight,
         A::Horizontal,
         K::FixedColumnCount,
         3,
         false,
         ChildAlignment::UpperLeft,
         {{2, 0}, {1, 0}, {0, 0}, {2, 1}, {1, 1}, {0, 1}, {2, 2}}},
        {"columns first, 2 rows, from the lower left",
         C::LowerLeft,
         A::Vertical,
         K::FixedRowCount,
         2,
         false,
         ChildAlignment::UpperLeft,
         {{0, 1}, {0, 0}, {1, 1}, {1, 0}, {2, 1}, {2, 0}, {3, 1}}},
        {"flexible: as many 100-wide columns as fit in 400",
         C::UpperLeft,
         A::Horizontal,
         K::Flexible,
         0,
         false,
         ChildAlignment::UpperLeft,
         {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {0, 1}, {1, 1}, {2, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GridPlan grid;
        grid.startCorner = c.corner;
        grid.startAxis = c.axis;
        grid.constraint = c.constraint;
        grid.constraintCount = c.count;
        grid.zigZag = c.zigZag;
        grid.cellSize = {90, 40};
        grid.spacing = {10, 5};
        const std::vector<LayoutRect> rects = GridCells(grid, 7, {400, 300}, Padding{}, c.alignment);
        // Stops the test on a wrong count, because the loop uses the same index into the 7 listed
        // cells.
        ASSERT_EQ(rects.size(), 7u);
        for (std::size_t i = 0; i < rects.size(); ++i) {
            // One step is cell plus spacing: 90 + 10 = 100 across and 40 + 5 = 45 down. These are
            // whole numbers, so the rectangles can be compared exactly.
            const LayoutRect expected{100.0f * static_cast<float>(c.cells[i].first),
                                      45.0f * static_cast<float>(c.cells[i].second), 90, 40};
            EXPECT_EQ(rects[i], expected) << "entry " << i << " at " << Describe(rects[i]);
        }
    }
}

TEST(GridLayoutGroup, CentresTheBlockAndSizesRealChildren) {
    Panel panel;
    for (int i = 0; i < 5; ++i) panel.AddChild({10, 10});
    auto& group = panel.root.AddComponent<GridLayoutGroup>();
    group.grid.cellSize = {100, 50};
    group.grid.spacing = {20, 10};
    group.grid.constraint = GridPlan::Constraint::FixedColumnCount;
    group.grid.constraintCount = 2;
    // Uneven left and right padding shows that the block is centred in the space inside it, not in
    // the panel: x is 10 + (360 - 220) / 2 = 80, where centring in the full 400 would give 90.
    group.padding = {10, 30, 5, 5};
    group.childAlignment = ChildAlignment::MiddleCenter;
    group.Rebuild();
    // Block: 2 × 100 + 20 = 220 wide, 3 × 50 + 2 × 10 = 170 high, centred in the 360 × 290 left inside.
    EXPECT_EQ(InsetOf(panel.root.Child(0)), (LayoutRect{80, 65, 100, 50}));
    // Entry 3 is column 1, row 1: 80 + 120 = 200 and 65 + 60 = 125.
    EXPECT_EQ(InsetOf(panel.root.Child(3)), (LayoutRect{200, 125, 100, 50}));
    EXPECT_EQ(InsetOf(panel.root.Child(4)), (LayoutRect{80, 185, 100, 50}));
    // The preferred size is padding plus block, independent of the panel's 400 × 300.
    EXPECT_FLOAT_EQ(group.LayoutInput(kHorizontal).preferred, 40 + 220);
    EXPECT_FLOAT_EQ(group.LayoutInput(kVertical).preferred, 10 + 170);
}

TEST(LayoutGroup, ADirtyGroupLaysOutInItsNextUpdateOnly) {
    Panel panel;
    Node& child = panel.AddChild({100, 50});
    auto& group = panel.root.AddComponent<LinearLayoutGroup>();
    group.childControlWidth = group.childControlHeight = false;
    group.Rebuild();
    EXPECT_FALSE(group.IsDirty());
    // A position no layout would give, so it shows whether Update placed the child. Moving a child
    // this way does not mark the group dirty.
    child.Transform().localPosition = {999, 999};
    group.Update();
    EXPECT_EQ(child.Transform().localPosition, (Vec2{999, 999})) << "a clean group leaves its children alone";
    group.SetDirty();
    group.Update();
    EXPECT_EQ(InsetOf(child), (LayoutRect{0, 0, 100, 50}));
}

}  // namespace
}  // namespace engine

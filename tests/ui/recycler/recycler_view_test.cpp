/*
 * Runs a RecyclerView in a real scene and checks which entries own views, where scrolling ends up
 * and how grids place their cells. MakeList fills the adapter, attaches the view to the scroll
 * view and sets the adapter; the layout itself happens in later frames, so tests call Frames
 * before they measure. With entries 100 high in a viewport of 500, five fit exactly, and the
 * expected numbers follow from that. The last two tests check the adapter and the view holder
 * without a list.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

#include "engine/app/GameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/render/Canvas.h"
#include "engine/widgets/LayoutElement.h"
#include "engine/widgets/LinearLayoutGroup.h"
#include "engine/widgets/ScrollView.h"
#include "ui/recycler/GeneralAdapter.h"
#include "ui/recycler/GridLayoutManager.h"
#include "ui/recycler/LinearLayoutManager.h"
#include "ui/recycler/Recycler.h"
#include "ui/recycler/RecyclerView.h"

namespace rebound {
namespace {

using engine::Node;

// Entries of 100 units high, numbered by their datum.
class NumberAdapter : public GeneralAdapter<int> {
public:
    int converts = 0;
    int layoutConverts = 0;
    // Binding during a layout pass is counted apart from binding for display, so a test can
    // measure visible rebinds without the layout work mixed in.
    void Convert(GeneralViewHolder&, const int&, int, bool layouting) override {
        (layouting ? layoutConverts : converts) += 1;
    }
};

std::shared_ptr<const engine::Template> EntryTemplate() {
    return std::make_shared<engine::Template>("Level", [] {
        auto root = std::make_unique<Node>("Level");
        root->Transform().sizeDelta = {500, 100};
        root->AddComponent<engine::LayoutElement>().preferredSize = {-1, 100};
        return root;
    });
}

// A 500 × 500 viewport in the middle of the canvas over a content node pinned to its top-left corner.
class RecyclerViewTest : public ::testing::Test {
protected:
    RecyclerViewTest() {
        // Time and the current scene are global, so they are set here and reset in the destructor
        // to keep tests from affecting each other.
        engine::Time::Reset();
        engine::Scene::SetCurrent(&scene);
        Node& canvas = engine::Canvas::CreateScreenCanvas(scene.Root(), "Canvas").GetNode();
        viewport = &canvas.CreateChild("list");
        viewport->Transform().sizeDelta = {500, 500};
        content = &viewport->CreateChild("content");
        engine::RectTransform& c = content->Transform();
        c.anchorMin = c.anchorMax = c.pivot = {0, 1};
        // The height starts at 0 and is filled in by the layout pass, which makes it 2000 for
        // twenty entries.
        c.sizeDelta = {500, 0};
        c.SetAnchoredPosition({});
        scroll = &viewport->AddComponent<engine::ScrollView>();
        scroll->content = content;
        // Without inertia the content stays where a test puts it.
        scroll->inertia = false;
        managerNode = &viewport->CreateChild("layout");
        managerNode->Transform().sizeDelta = {500, 0};
        // The adapter is given the address of this vector, so it is a member and not a local. Its
        // one template serves view type 0.
        templates = {EntryTemplate()};
        adapter.SetTemplates(&templates);
    }
    ~RecyclerViewTest() override {
        engine::Scene::SetCurrent(nullptr);
        engine::Time::Reset();
    }

    RecyclerView& MakeList(int count, LayoutManager* manager = nullptr, bool sortByName = false) {
        // A grid test passes its own manager; the others get a linear one on a node beside the
        // content, since a manager on the content itself is refused.
        if (!manager) manager = &managerNode->AddComponent<LinearLayoutManager>();
        adapter.datas = std::vector<int>(static_cast<std::size_t>(count));
        RecyclerView& view = RecyclerView::Attach(*scroll, manager, 1.0f, sortByName);
        view.SetAdapter(&adapter);
        return view;
    }
    void Frames(int n = 3) {
        for (int i = 0; i < n; ++i) loop.RunFrame(1.0f / 60.0f);
    }
    // Scrolls the content so that its top lies `offset` units above the viewport's top.
    void ScrollTo(float offset) {
        // Needs a finished layout, because the range comes from the content's size. For twenty
        // entries it is 2000 - 500 = 1500, so an offset of 300 gives 1 - 300 / 1500 = 0.8, where 1
        // is the top.
        const float range = scroll->ContentSize().y - scroll->ViewportSize().y;
        scroll->SetVerticalNormalizedPosition(1.0f - offset / range);
    }
    std::set<int> ActivePositions(const RecyclerView& view) const {
        std::set<int> positions;
        for (const auto& [position, holder] : view.GetRecycler().ActiveHolders()) positions.insert(position);
        return positions;
    }

    engine::Scene scene;
    engine::GameLoop loop{scene};
    Node* viewport = nullptr;
    Node* content = nullptr;
    Node* managerNode = nullptr;
    engine::ScrollView* scroll = nullptr;
    NumberAdapter adapter;
    NumberAdapter::Templates templates;
};

TEST_F(RecyclerViewTest, OnlyTheVisibleEntriesAndTheMarginKeepViewsWhileScrollingSlowly) {
    RecyclerView& view = MakeList(20);
    Frames();
    EXPECT_EQ(content->Transform().Size().y, 2000.0f);
    EXPECT_EQ(view.refreshedPositionStart, 0);
    // The end is exclusive: entries 0 to 4 are visible, so it is 5.
    EXPECT_EQ(view.refreshedPositionEnd, 5);
    EXPECT_EQ(ActivePositions(view), (std::set<int>{0, 1, 2, 3, 4}));
    // Five visible, ratio 1: a margin of round(2.5) = 2 on each side.
    for (float offset : {100.0f, 200.0f, 300.0f}) {
        ScrollTo(offset);
        // One frame per step moves the list by a single entry at a time, which is what lets the
        // margin behind keep its views.
        Frames(1);
    }
    EXPECT_EQ(view.refreshedPositionStart, 3);
    EXPECT_EQ(view.refreshedPositionEnd, 8);
    // At offset 300 entries 3 to 7 are visible. The margin behind keeps 1 and 2 and lets go of 0,
    // while 8 and 9 have no views yet: the margin retains views but does not create them.
    EXPECT_EQ(ActivePositions(view), (std::set<int>{1, 2, 3, 4, 5, 6, 7}));
    // The layout pass used one spare view; the screenful and its margin account for the rest.
    EXPECT_LE(view.GetRecycler().ViewCount(), 9u);
    const Node* shown = view.GetRecycler().ActiveHolder(5)->mView;
    EXPECT_TRUE(shown->ActiveSelf());
    EXPECT_EQ(shown->Transform().Size(), (engine::Vec2{500, 100}));
}

TEST_F(RecyclerViewTest, ADataChangeWithoutRelayoutRebindsEveryVisibleEntry) {
    RecyclerView& view = MakeList(20);
    Frames();
    const int before = adapter.converts;
    view.SetAdapterDataChanged(false);
    // Checked without running a frame, so the rebinding happens inside the call. Five entries are
    // visible, hence five conversions.
    EXPECT_EQ(adapter.converts - before, 5);
}

TEST_F(RecyclerViewTest, AScrollRequestWaitsForALayoutPassWithEntriesAndPastTheEndCentresTheLast) {
    RecyclerView& view = MakeList(0);
    // There is nothing to scroll to yet. The request has to survive these frames and take effect
    // when entries arrive.
    view.ScrollToItem(30, false);
    Frames();
    EXPECT_TRUE(view.GetRecycler().mChildrenRects.empty());
    EXPECT_TRUE(view.GetRecycler().ActiveHolders().empty());

    adapter.datas = std::vector<int>(20);
    view.SetAdapterDataChanged(true);
    Frames();
    // Position 30 is past the end, so the last entry, 19, is used. Its centre at 1950 would put
    // the content's top at 1700, but 1500 is the furthest the list can scroll, so it stops at the
    // bottom, which is 0.
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 0.0f);
    EXPECT_EQ(view.refreshedPositionEnd, 20);

    view.ScrollToItem(10, false);
    Frames();
    // Entry 10's centre (1050) in the middle of the viewport: the content's top 800 above it.
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1.0f - 800.0f / 1500.0f, 1e-5f);
}

TEST_F(RecyclerViewTest, AnAnimatedScrollArrivesAtTheCentredEntry) {
    RecyclerView& view = MakeList(20);
    Frames();
    view.ScrollToItem(10, true);
    EXPECT_TRUE(view.IsScrollAnimating());
    // 240 frames are four seconds, enough for the animation to finish.
    Frames(240);
    EXPECT_FALSE(view.IsScrollAnimating());
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1.0f - 800.0f / 1500.0f, 1e-4f);
    // The content's top is 800 above the viewport's, so the first visible entry is 800 / 100 = 8.
    EXPECT_EQ(view.refreshedPositionStart, 8);
}

TEST_F(RecyclerViewTest, NameSortingPutsEntryNineBeforeEntryTenWhateverWasMadeFirst) {
    RecyclerView& view = MakeList(20, nullptr, true);
    view.ScrollToItem(12, false);
    Frames();
    // Entry 12 has its centre at 1250, so centring it puts the top at 1000 and the first visible
    // entry is 10. Entry 9 has not been displayed at this point.
    ASSERT_EQ(view.refreshedPositionStart, 10);
    // Shows 850 to 1350, which brings in entry 9 after entry 10 already has its view. By order of
    // creation, 9 would come later among the siblings.
    ScrollTo(850);
    Frames(1);
    const Node* nine = view.GetRecycler().ActiveHolder(9)->mView;
    const Node* ten = view.GetRecycler().ActiveHolder(10)->mView;
    // The number is padded with zeros so that names sort like numbers; without them "10" would
    // come before "9".
    EXPECT_EQ(nine->Name(), "Level#0009");
    EXPECT_EQ(ten->Name(), "Level#0010");
    EXPECT_LT(nine->SiblingIndex(), ten->SiblingIndex());
}

TEST_F(RecyclerViewTest, AZigZagGridRunsEverySecondRowBackwards) {
    auto& grid = managerNode->AddComponent<GridLayoutManager>();
    grid.m_Constraint = GridLayoutManager::Constraint::FixedColumnCount;
    grid.m_ConstraintCount = 3;
    grid.m_ZigZag = true;
    grid.m_CellSize = {100, 100};
    RecyclerView& view = MakeList(7, &grid);
    Frames();
    const auto& rects = view.GetRecycler().mChildrenRects;
    ASSERT_EQ(rects.size(), 7u);
    // With three columns, entries 3 to 5 form the second row and run from x = 200 back to 0. Entry
    // 6 starts the third row at x = 0 again.
    const float expected[7][2] = {{0, 0}, {100, 0}, {200, 0}, {200, 100}, {100, 100}, {0, 100}, {0, 200}};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(rects[static_cast<std::size_t>(i)].x, expected[i][0]) << i;
        EXPECT_EQ(rects[static_cast<std::size_t>(i)].y, expected[i][1]) << i;
    }
}

TEST_F(RecyclerViewTest, AGridThatCannotScrollThisWayShowsNothingAndSaysWhy) {
    std::vector<std::string> lines;
    engine::Log::SetSink([&lines](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
    // Keeps its default constraint, which is Flexible. A vertically scrolling grid needs a fixed
    // number of columns, so it declines to lay out.
    auto& grid = managerNode->AddComponent<GridLayoutManager>();
    RecyclerView& view = MakeList(7, &grid);
    Frames();
    // The sink holds a reference to the local lines, so it is removed before the vector goes away
    // and before an ASSERT can leave the test early.
    engine::Log::SetSink({});
    EXPECT_TRUE(view.GetRecycler().ActiveHolders().empty());
    ASSERT_FALSE(lines.empty());
    EXPECT_THAT(lines.back(), ::testing::HasSubstr(
                                  "GridLayoutManager.CanScroll: vertical=True startAxis=Horizontal(Should be "
                                  "Horizontal) constraint=Flexible(Should be FixedColumnCount)"));
}

TEST_F(RecyclerViewTest, MisuseIsReportedToTheCaller) {
    // A layout group on the content would compete with the recycler for placing the children, so
    // Attach refuses it.
    content->AddComponent<engine::LinearLayoutGroup>();
    EXPECT_THROW(RecyclerView::Attach(*scroll), std::logic_error);
}

TEST_F(RecyclerViewTest, ALayoutManagerOnTheContentOrAHolderRecycledTwiceIsAnError) {
    RecyclerView& view = MakeList(20);
    Frames();
    auto& onContent = content->AddComponent<LinearLayoutManager>();
    EXPECT_THROW(view.SetLayoutManager(&onContent), std::logic_error);
    ViewHolder& holder = *view.GetRecycler().ActiveHolder(0);
    // The first call is legal and takes the holder out of use. The reference stays valid, so the
    // same holder can be passed again.
    view.GetRecycler().Recycle(holder, false);
    try {
        // Were this accepted, one view could be handed out for two positions later.
        view.GetRecycler().Recycle(holder, false);
        FAIL() << "no error";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "this view holder already exist");
    }
}

TEST(GeneralAdapter, CountsTypesAndTemplatesFollowTheirRules) {
    NumberAdapter adapter;
    EXPECT_EQ(adapter.GetItemCount(), 0);
    adapter.datas = std::vector<int>{1, 2, 3};
    adapter.overrideItemCount = 2;
    // The override wins over the three data entries.
    EXPECT_EQ(adapter.GetItemCount(), 2);
    adapter.itemTypes = {0, 1};
    EXPECT_EQ(adapter.GetItemViewType(1), 1);
    // The list of types has two entries, so position 2 lies beyond it and falls back to type 0.
    EXPECT_EQ(adapter.GetItemViewType(2), 0);
    EXPECT_THROW(adapter.SetTemplates(nullptr), std::logic_error);
    Node parent;
    // No templates have been accepted at this point, so there is nothing to build a view from.
    EXPECT_THROW(adapter.OnCreateViewHolder(parent, 1), std::logic_error);
}

TEST(GeneralViewHolder, LookupsAreCachedByKeyAndAnEmptyNameMeansTheView) {
    Node view("entry");
    auto& label = view.CreateChild("label").AddComponent<engine::LayoutElement>();
    auto& own = view.AddComponent<engine::LayoutElement>();
    GeneralViewHolder holder(view, 0);
    EXPECT_EQ(holder.GetComponet<engine::LayoutElement>("label"), &label);
    // The view carries a component of the same type as its child, so returning the right one
    // proves that the empty name was not resolved to the child.
    EXPECT_EQ(holder.GetComponet<engine::LayoutElement>(""), &own);
    EXPECT_EQ(holder.GetComponet<engine::LayoutElement>("missing"), nullptr);
    // The key already holds a LayoutElement from the first lookup. It must not be returned as a
    // ScrollView, so the type is checked on cached entries too.
    EXPECT_EQ(holder.GetComponet<engine::ScrollView>("label"), nullptr) << "another type under the key";
    // Three names were looked up but two entries exist, so a lookup that finds nothing leaves no
    // entry behind.
    EXPECT_EQ(holder.mComponents.size(), 2u);
}

}  // namespace
}  // namespace rebound

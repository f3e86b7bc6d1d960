// The interface's hot paths: a frame of the level list while it scrolls (the list's logic, the scene's
// update and the draw list; the raster is the renderer's own benchmark), and a dialog pushed and popped
// with its enter and exit animations.
#include <benchmark/benchmark.h>

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <iterator>
#include <memory>
#include <vector>

#include "bench/alloc_counter.h"
#include "engine/app/GameLoop.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/render/Canvas.h"
#include "engine/render/DrawList.h"
#include "engine/render/Image.h"
#include "engine/render/Text.h"
#include "engine/resources/ResourceStore.h"
#include "engine/widgets/LayoutElement.h"
#include "engine/widgets/ScrollView.h"
#include "ui/animation/UIAnimationManager.h"
#include "ui/layers/Dialog.h"
#include "ui/layers/LayerManager.h"
#include "ui/recycler/GeneralAdapter.h"
#include "ui/recycler/LinearLayoutManager.h"
#include "ui/recycler/Recycler.h"
#include "ui/recycler/RecyclerView.h"

namespace {

using engine::Node;

constexpr int kEntries = 1000;
// With the spacing of 20 set in ListScene a cell takes 180 units, so 1000 cells come to about
// 180,000 units, seen through a viewport of 1400.
constexpr float kEntryHeight = 160.0f;
constexpr float kScrollPerFrame = 37.0f;
constexpr float kFrameSeconds = 1.0f / 60.0f;

// A level cell: its backdrop and its number.
class LevelAdapter : public rebound::GeneralAdapter<int> {
public:
    // Binds a cell to its level number, and does nothing on a layout pass. The label's string is
    // cleared and written in place, which reuses its capacity where assigning a new string might
    // allocate on each rebind while scrolling.
    void Convert(rebound::GeneralViewHolder& holder, const int& level, int, bool layouting) override {
        if (layouting) return;
        auto* label = holder.GetComponet<engine::Text>("number");
        label->text.clear();
        fmt::format_to(std::back_inserter(label->text), "{}", level);
    }
};

// Builds one cell. The child must be called "number", since Convert finds the label by that name
// and uses it unchecked.
std::shared_ptr<const engine::Template> CellTemplate() {
    return std::make_shared<engine::Template>("Level", [] {
        auto root = std::make_unique<Node>("Level");
        root->Transform().sizeDelta = {1000, kEntryHeight};
        root->AddComponent<engine::LayoutElement>().preferredSize = {-1, kEntryHeight};
        root->AddComponent<engine::Image>(engine::Color{40, 46, 70, 255}, engine::ImageShape::RoundedRect,
                                          24.0f);
        Node& number = root->CreateChild("number");
        number.Transform().sizeDelta = {300, 80};
        number.AddComponent<engine::Text>("", 56);
        return root;
    });
}

// A complete scrolling list in a scene of its own, with no game around it. The scroll view,
// adapter and recycler are tied together by pointers to nodes and members, so the object must stay
// where it was built.
struct ListScene {
    ListScene() {
        engine::Time::Reset();
        engine::Scene::SetCurrent(&scene);
        Node& canvas = engine::Canvas::CreateScreenCanvas(scene.Root(), "Canvas").GetNode();
        Node& viewport = canvas.CreateChild("list");
        viewport.Transform().sizeDelta = {1000, 1400};
        content = &viewport.CreateChild("content");
        engine::RectTransform& c = content->Transform();
        // Pinned by its top left corner, so the content keeps its top in place and extends
        // downward as its height grows from 0.
        c.anchorMin = c.anchorMax = c.pivot = {0, 1};
        c.sizeDelta = {1000, 0};
        c.SetAnchoredPosition({});
        scroll = &viewport.AddComponent<engine::ScrollView>();
        scroll->content = content;
        Node& layout = viewport.CreateChild("layout");
        layout.Transform().sizeDelta = {1000, 0};
        auto& manager = layout.AddComponent<rebound::LinearLayoutManager>();
        manager.m_Spacing = 20.0f;
        // Filled before the adapter receives its address; the adapter is given a pointer to this
        // member and not a list of its own.
        templates = {CellTemplate()};
        adapter.SetTemplates(&templates);
        std::vector<int> levels(kEntries);
        for (int i = 0; i < kEntries; ++i) levels[static_cast<std::size_t>(i)] = i + 1;
        adapter.datas = std::move(levels);
        view = &rebound::RecyclerView::Attach(*scroll, &manager);
        view->SetAdapter(&adapter);
        // These frames run before anyone calls Step, which needs the content's real height to work
        // out its range.
        for (int i = 0; i < 3; ++i) loop.RunFrame(kFrameSeconds);
    }
    ~ListScene() {
        // The scene is a member and dies after this body, so it must stop being the current one
        // first.
        engine::Scene::SetCurrent(nullptr);
        engine::Time::Reset();
    }

    // Scrolls on by a step, back and forth over the whole list.
    void Step() {
        // The distance the content can travel. It has to be positive, as the position below is
        // divided by it; the 1000 cells see to that.
        const float range = scroll->ContentSize().y - scroll->ViewportSize().y;
        offset += direction * kScrollPerFrame;
        // Turns round at either end and stops exactly on it: from 30 going back, 30 - 37 = -7
        // becomes 0, and the next step goes forward.
        if (offset > range || offset < 0.0f) {
            direction = -direction;
            offset = std::clamp(offset, 0.0f, range);
        }
        // Position 1 is the top of the list and 0 the bottom, the reverse of offset, hence the
        // subtraction.
        scroll->SetVerticalNormalizedPosition(1.0f - offset / range);
        loop.RunFrame(kFrameSeconds);
        benchmark::DoNotOptimize(builder.Build(scene.Root()).size());
    }

    // Declared ahead of the loop, which is constructed with a reference to it.
    engine::Scene scene;
    engine::GameLoop loop{scene};
    engine::DrawListBuilder builder;
    Node* content = nullptr;
    engine::ScrollView* scroll = nullptr;
    LevelAdapter adapter;
    LevelAdapter::Templates templates;
    rebound::RecyclerView* view = nullptr;
    float offset = 0.0f;
    float direction = 1.0f;
};

// Times one Step per iteration after an untimed warm-up. That is 2 * 1000 * 160 / 37 = 8648 steps,
// about 320,000 units of travel: down the whole list and a good part of the way back.
void LevelListScroll(benchmark::State& state) {
    ListScene list;
    // Warm: a full sweep grows every pool and buffer to its size.
    for (int i = 0; i < 2 * kEntries * static_cast<int>(kEntryHeight) / static_cast<int>(kScrollPerFrame);
         ++i)
        list.Step();
    std::vector<double> frameMs;
    // Room for 1,048,576 samples is taken before the count starts. Samples are stored only while
    // they fit, so the vector never grows in the loop and adds nothing to the allocations
    // reported.
    frameMs.reserve(1 << 20);
    const std::uint64_t allocsBefore = bench::AllocCount();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        list.Step();
        const auto end = std::chrono::steady_clock::now();
        if (frameMs.size() < frameMs.capacity())
            frameMs.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    }
    // Read before the sort and the counters, whose own allocations would otherwise be charged to
    // the frames.
    const auto allocs = static_cast<double>(bench::AllocCount() - allocsBefore);
    std::sort(frameMs.begin(), frameMs.end());
    // With 1000 samples this picks index 990. The index is always below the size, and an empty run
    // reports 0.
    state.counters["p99_ms"] = frameMs.empty() ? 0.0 : frameMs[frameMs.size() * 99 / 100];
    state.counters["allocs_per_frame"] = allocs / static_cast<double>(state.iterations());
    // The three counts below show whether recycling works: views made should stay near the few on
    // screen and far from the 1000 entries.
    const auto& active = list.view->GetRecycler().ActiveHolders();
    state.counters["live_views"] = static_cast<double>(active.size());
    state.counters["visible"] =
        static_cast<double>(list.view->refreshedPositionEnd - list.view->refreshedPositionStart);
    state.counters["views_made"] = static_cast<double>(list.view->GetRecycler().ViewCount());
}
BENCHMARK(LevelListScroll)->Name("UI/LevelListScroll")->Unit(benchmark::kMicrosecond);

// A message box over a screen, pushed and popped with the shipped dialog animations, frame by frame
// until each transition is over.
void PushPopDialog(benchmark::State& state) {
    engine::Time::Reset();
    // Has to come before the animation texts are loaded, since they are looked up under this root.
    engine::ResourceStore::SetRoot(std::filesystem::path(REBOUND_SOURCE_DIR) / "assets");
    engine::Scene scene;
    engine::Scene::SetCurrent(&scene);
    engine::GameLoop loop(scene);
    rebound::UIAnimationManager::AttachTo(loop);
    Node& canvas = engine::Canvas::CreateScreenCanvas(scene.Root(), "Canvas").GetNode();
    rebound::LayerManager manager;
    manager.m_Container = &canvas;
    const auto text = [](const char* name) {
        // The lambda returns by value, so the text outlives the resource it was read from. A
        // resource that holds something other than text makes std::get throw.
        const auto resource =
            engine::ResourceStore::Load(std::string("Animation/") + name, engine::ResourceKind::Text);
        return std::get<engine::TextResource>(*resource).text;
    };
    manager.m_DialogDefaultEnterAnimation = text("dialog_enter");
    manager.m_DialogDefaultExitAnimation = text("dialog_exit");
    Node& screen = canvas.CreateChild("Screen");
    // The screen's layer is entered by hand before InitLayers, and PushLayer then refers to it by
    // its node's name.
    manager.m_Layers.push_back(&screen.AddComponent<rebound::LayerMain>());
    manager.InitLayers();
    manager.PushLayer("Screen", false);
    const auto dialog = std::make_shared<engine::Template>("Box", [] {
        auto root = std::make_unique<Node>("Box");
        root->AddComponent<rebound::Dialog>();
        Node& panel = root->CreateChild("panel");
        panel.Transform().sizeDelta = {860, 620};
        panel.AddComponent<engine::Image>(engine::Color{30, 34, 52, 255});
        panel.CreateChild("content").AddComponent<engine::Text>("Sure?", 44);
        return root;
    });
    int frames = 0;
    // Each frame advances the clock by a fixed 1/60 second without waiting, so the benchmark
    // measures the work and not the length of the animations. With no transition running it does
    // nothing.
    const auto settle = [&] {
        while (manager.IsTransitionRunning()) {
            loop.RunFrame(kFrameSeconds);
            ++frames;
        }
    };
    // Both transitions are played out in each cycle, so the next one again starts from the screen
    // alone.
    for (auto _ : state) {
        manager.AddLayer(dialog, true);
        settle();
        manager.PopLayer(true);
        settle();
    }
    // Tells a dearer frame from a longer animation: if the time per cycle rises while this stays
    // the same, the frames themselves cost more.
    state.counters["frames_per_cycle"] =
        static_cast<double>(frames) / static_cast<double>(state.iterations());
    // All of this is static state that later benchmarks in the process share, and the scene is a
    // local about to be destroyed.
    engine::Scene::SetCurrent(nullptr);
    engine::ResourceStore::Reset();
    engine::Time::Reset();
}
BENCHMARK(PushPopDialog)->Name("UI/PushPopDialog")->Unit(benchmark::kMicrosecond);

}  // namespace

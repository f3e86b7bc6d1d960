/*
 * Stacks layers and runs one transition at a time. PushLayer and PopLayer raise mLayerAnimating
 * and choose the new mCurrentLayer, then start an animation whose end calls OnEnterEnd or
 * OnExitEnd, or call that method directly. Both finish in EndTransition, which lowers the flag and
 * performs the oldest queued push. m_Layers holds what can be found by name, mLayerStack what is
 * shown or covered, and hidedDialogsList the closed dialogs kept for reuse. Configured layers need
 * InitLayers before their first push, since PushLayer neither creates a layer nor sets its
 * manager.
 */
#include "ui/layers/LayerManager.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Template.h"
#include "engine/render/Canvas.h"
#include "ui/SceneUtil.h"
#include "ui/UIDepth.h"
#include "ui/animation/KeyFrameAnimation.h"
#include "ui/animation/UIAnimationManager.h"
#include "ui/layers/LayerMain.h"

namespace rebound {
namespace {

LayerManager* sInstance = nullptr;

void MoveToFront(LayerMain& layer) {
    engine::Node& node = layer.GetNode();
    // The last of four siblings has index 3; a node without a parent has no siblings to pass.
    if (node.Parent()) node.SetSiblingIndex(node.Parent()->ChildCount() - 1);
}

// Starts a transition on the layer; false when the text is no animation (logged), so that a broken file
// never leaves the stack stuck in a transition.
bool StartTransition(LayerMain& layer, const std::string& text, const std::string& next,
                     std::function<void()> onEnd) {
    std::shared_ptr<KeyFrameAnimation> anim;
    try {
        anim = KeyFrameAnimation::LoadText(text, layer.GetNode());
        if (!next.empty()) anim->SetNextAnimation(next);
    } catch (const std::runtime_error& e) {
        engine::Log::Error("LayerManager transition of {} not played: {}", layer.Name(), e.what());
        return false;
    }
    // The listener is in place before the start, so the end cannot go unheard; without it
    // mLayerAnimating would stay true and every later push would only be queued.
    anim->endListener = [onEnd = std::move(onEnd)](UIAnimation&) { onEnd(); };
    UIAnimationManager::Instance().StartAnimation(anim);
    return true;
}

}  // namespace

LayerManager::LayerManager() = default;

LayerManager::~LayerManager() {
    // A manager that is not the registered one must not clear the pointer to the one that is.
    if (sInstance == this) sInstance = nullptr;
}

LayerManager& LayerManager::Instance() {
    if (!sInstance) throw std::logic_error("No \"/Main\" object with LayerManager found in scene.");
    return *sInstance;
}

void LayerManager::RegisterInstance() {
    sInstance = this;
}

bool LayerManager::IsCurrentLayer(std::string_view name) const {
    return mCurrentLayer && mCurrentLayer->Name() == name;
}

LayerMain* LayerManager::FindLayer(std::string_view name) const {
    for (LayerMain* layer : m_Layers) {
        if (layer->Name() == name) return layer;
    }
    return nullptr;
}

const std::string& LayerManager::EnterAnimationOf(const LayerMain& layer) const {
    if (!layer.m_EnterAnimation.empty()) return layer.m_EnterAnimation;
    return layer.IsDialog() ? m_DialogDefaultEnterAnimation : m_LayerDefaultEnterAnimation;
}

const std::string& LayerManager::ExitAnimationOf(const LayerMain& layer) const {
    if (!layer.m_ExitAnimation.empty()) return layer.m_ExitAnimation;
    return layer.IsDialog() ? m_DialogDefaultExitAnimation : m_LayerDefaultExitAnimation;
}

LayerMain* LayerManager::PushLayer(std::string_view name, bool animate, const std::optional<Message>& msg) {
    // During a pop mCurrentLayer is already the layer being revealed, so pushing that one only
    // delivers the message and queues nothing.
    if (IsCurrentLayer(name)) {
        if (msg) DispatchMessage(name, *msg);
        return mCurrentLayer;
    }
    if (mLayerAnimating) {
        // The first request for a name wins: a later one is dropped with its message and animate
        // flag.
        const bool queued = std::any_of(mDeferred.begin(), mDeferred.end(),
                                        [name](const DeferredPush& push) { return push.name == name; });
        if (!queued) mDeferred.push_back({std::string(name), animate, msg});
        return nullptr;
    }
    // Looked up before anything changes, so that a wrong name leaves the stack as it was.
    LayerMain* layer = FindLayer(name);
    if (!layer) throw std::logic_error("Can not find layer " + std::string(name));
    // Raised before any hook runs, so a push made from OnShow is queued and a pop is refused.
    mLayerAnimating = true;

    // A layer already in the stack moves to the top.
    if (mLayerStack.size() > 1) {
        // The search leaves out the top entry. With the stack A, B, C, pushing A gives B, C, A, so
        // a layer is never stacked twice.
        auto below = std::find(mLayerStack.begin(), mLayerStack.end() - 1, layer);
        if (below != mLayerStack.end() - 1) mLayerStack.erase(below);
    }

    // Taken before mCurrentLayer changes. Over a screen at 0 a first dialog gets 100 and a second
    // one 200.
    const int order = mCurrentLayer ? mCurrentLayer->sortingOrder : 0;
    mCurrentLayer = layer;
    mLayerStack.push_back(layer);
    MoveToFront(*layer);
    layer->GetNode().SetActive(true);
    SetLayerSortingOrder(*layer, order + SORTING_ORDER_DELTA);
    layer->OnShow();

    const std::string& enter = EnterAnimationOf(*layer);
    // The first layer on an empty stack appears without an animation. When none is started, the
    // transition has to be ended by hand.
    const bool animated = animate && !enter.empty() && mLayerStack.size() > 1 &&
                          StartTransition(*layer, enter, layer->m_NormalAnimation, [this] { OnEnterEnd(); });
    if (!animated) OnEnterEnd();
    if (msg) DispatchMessage(name, *msg);
    return layer;
}

void LayerManager::OnEnterEnd() {
    LayerMain* top = mLayerStack.empty() ? nullptr : mLayerStack.back();
    if (top && top->IsOpaque()) {
        // The covered layers stay in the stack, ready to be revealed by a pop. Those already
        // inactive are skipped, so they do not get OnHide again.
        for (std::size_t i = 0; i + 1 < mLayerStack.size(); ++i) {
            LayerMain& covered = *mLayerStack[i];
            if (!covered.GetNode().ActiveSelf()) continue;
            covered.OnHide();
            covered.GetNode().SetActive(false);
        }
        // With everything beneath hidden, the order can return to 0; otherwise each new screen
        // would add another 100.
        SetLayerSortingOrder(*top, 0);
    } else if (top && mLayerStack.size() > 1) {
        mLayerStack[mLayerStack.size() - 2]->OnTranslucentHide();
    }
    if (top) top->OnEnterAnimationEnd();
    EndTransition();
}

LayerMain* LayerManager::PopLayer(bool animate) {
    if (mLayerAnimating || mLayerStack.empty()) return nullptr;
    mLayerAnimating = true;
    LayerMain* top = mLayerStack.back();
    if (mLayerStack.size() > 1) {
        LayerMain* below = mLayerStack[mLayerStack.size() - 2];
        // Only mCurrentLayer changes now; the leaving layer stays on the stack until OnExitEnd
        // removes it.
        mCurrentLayer = below;
        if (top->IsOpaque()) {
            below->OnShow();
        } else {
            below->OnTranslucentShow();
        }
        MoveToFront(*below);
        below->GetNode().SetActive(true);
    } else {
        mCurrentLayer = nullptr;
    }
    // Drawn above the revealed layer while it leaves.
    MoveToFront(*top);

    const std::string& exit = ExitAnimationOf(*top);
    const bool animated =
        animate && !exit.empty() && StartTransition(*top, exit, {}, [this] { OnExitEnd(); });
    // Must come before OnExitEnd, which calls OnHide and may destroy the node.
    top->OnExitAnimationStart();
    if (!animated) OnExitEnd();
    return top;
}

void LayerManager::OnExitEnd() {
    // Pushes are queued and pops refused during the transition, so the back of the stack is still
    // the layer that PopLayer began to remove.
    LayerMain* leaving = mLayerStack.back();
    leaving->OnHide();
    leaving->GetNode().SetActive(false);
    // An exit leaves its last pose behind; the next showing starts from the rest pose.
    UIAnimationManager::RestoreRestPose(leaving->GetNode());
    mLayerStack.pop_back();
    if (leaving->m_DestroyOnClose) {
        m_Layers.erase(std::find(m_Layers.begin(), m_Layers.end(), leaving));
        leaving->GetNode().Destroy();
    } else if (leaving->IsDialog()) {
        // Off m_Layers, the dialog no longer blocks its name, and AddLayer can show it again.
        // Other layers that are not destroyed stay listed, so PushLayer still finds them.
        m_Layers.erase(std::find(m_Layers.begin(), m_Layers.end(), leaving));
        hidedDialogsList.push_back(leaving);
    }
    EndTransition();
}

void LayerManager::EndTransition() {
    // Cleared before the push below, which would otherwise go straight back into the queue.
    mLayerAnimating = false;
    if (mDeferred.empty()) return;
    DeferredPush next = std::move(mDeferred.front());
    mDeferred.pop_front();
    // Only one push is taken here; it starts its own transition, whose end takes the next.
    PushLayer(next.name, next.animate, next.msg);
}

LayerMain* LayerManager::AddLayer(const std::shared_ptr<const engine::Template>& templ, bool animate) {
    if (!templ) throw std::logic_error("LayerManager.AddLayer: the template is null");
    LayerMain* layer = nullptr;
    bool created = false;
    // A closed dialog is matched by the template's name, the most recently closed first, and needs
    // no container.
    for (auto it = hidedDialogsList.rbegin(); it != hidedDialogsList.rend(); ++it) {
        if ((*it)->Name() == templ->Name()) {
            layer = *it;
            break;
        }
    }
    if (!layer) {
        if (!m_Container) throw std::logic_error("LayerManager.AddLayer: no container for " + templ->Name());
        engine::Node& node = templ->Instantiate(*m_Container);
        // Done before the name check below, which compares the cleaned name with those of the
        // added layers.
        SceneUtil::RemovePostfixCloneOfName(node);
        layer = node.GetComponent<LayerMain>();
        if (!layer) {
            node.Destroy();
            throw std::logic_error("No Component LayerMain found in " + templ->Name());
        }
        created = true;
    }
    const std::string& name = layer->Name();
    if (FindLayer(name)) {
        engine::Log::Warning("This Layer {} is already added!", name);
        // Only a node instantiated by this call is destroyed; a reused one is left alone.
        if (created) layer->GetNode().Destroy();
        return nullptr;
    }
    engine::Node& node = layer->GetNode();
    node.Transform().anchorMin = {0.0f, 0.0f};
    node.Transform().anchorMax = {1.0f, 1.0f};
    SceneUtil::ResetTransformOnAttachToCanvas(node, true);
    // Stays hidden until PushLayer activates it, which may be later if a transition is running.
    node.SetActive(false);
    m_Layers.push_back(layer);
    layer->layerManager = this;
    Create(*layer);
    // The result is ignored on purpose: a queued push answers null, yet the layer has been added
    // and is returned.
    PushLayer(name, animate);
    return layer;
}

bool LayerManager::CanClick(const LayerMain* layer) const {
    if (mLayerAnimating || !layer) return false;
    if (layer == mCurrentLayer) return true;
    // With a dialog over a screen, both accept clicks; a second dialog on top shuts the screen
    // out.
    if (mLayerStack.size() > 1 && !mLayerStack.back()->IsOpaque()) {
        return layer == mLayerStack[mLayerStack.size() - 2];
    }
    return false;
}

void LayerManager::DispatchMessage(std::string_view name, const Message& msg) {
    // A handler may push or add layers: walk a copy.
    const std::vector<LayerMain*> layers = m_Layers;
    for (LayerMain* layer : layers) {
        if (layer->Name() == name && layer->HandleMessage(msg)) return;
    }
}

void LayerManager::SetLayerSortingOrder(LayerMain& layer, int order) {
    // The layer needs a canvas of its own for its order to count apart from its parent's.
    auto& canvas = layer.GetNode().GetOrAddComponent<engine::Canvas>();
    canvas.overrideSorting = true;
    canvas.sortingOrder = order;
    layer.sortingOrder = order;
    UIDepth::ApplySortingOrderInViewTree(&layer.GetNode(), order);
}

void LayerManager::InitLayers() {
    for (LayerMain* layer : m_Layers) {
        layer->layerManager = this;
        layer->GetNode().SetActive(false);
        Create(*layer);
    }
}

void LayerManager::Create(LayerMain& layer) {
    if (layer.mCreated) return;
    // Set before the call, so a nested Create does nothing, and a reused dialog does not have its
    // buttons wired a second time.
    layer.mCreated = true;
    layer.OnCreate();
}

void LayerManager::HandleBackKey() {
    if (mCurrentLayer && mCurrentLayer->canEscape && CanClick(mCurrentLayer)) mCurrentLayer->OnBackPressed();
}

void LayerManager::OnAppPause() {
    mIsAppPausing = true;
    // Every added layer is told, shown or not. The copy keeps the walk valid when a handler adds
    // or removes layers.
    const std::vector<LayerMain*> layers = m_Layers;
    for (LayerMain* layer : layers) layer->OnAppPause();
}

void LayerManager::OnAppResume(float pauseDuration) {
    mIsAppPausing = false;
    const std::vector<LayerMain*> layers = m_Layers;
    for (LayerMain* layer : layers) layer->OnAppResume(pauseDuration);
}

}  // namespace rebound

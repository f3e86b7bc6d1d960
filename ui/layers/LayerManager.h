#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/layers/Message.h"

namespace engine {
class Node;
class Template;
}  // namespace engine

namespace rebound {

class LayerMain;

/// Holds every screen and dialog as a layer and stacks them: a push shows a layer on top with its enter
/// animation, a pop plays the top's exit animation and reveals the layer below. Opaque layers hide what
/// they cover once they are in; translucent ones (dialogs) leave it visible and active. While a
/// transition runs, pushes are queued (one per name) and pops are dropped, so that clicks and animation
/// ends arriving in any order stay safe. The application root is the one manager of a run.
class LayerManager {
public:
    /// The draw-order step between a layer and the one it was pushed over.
    static constexpr int SORTING_ORDER_DELTA = 100;

    LayerManager();
    virtual ~LayerManager();
    LayerManager(const LayerManager&) = delete;
    LayerManager& operator=(const LayerManager&) = delete;

    /// The manager of the running application. Throws std::logic_error when there is none.
    static LayerManager& Instance();
    /// Makes this the manager Instance() answers (done by the application root first thing).
    void RegisterInstance();

    // ---- set up by the scene ----
    /// Where layers created from templates are placed.
    engine::Node* m_Container = nullptr;
    std::string m_LayerDefaultEnterAnimation;
    std::string m_LayerDefaultExitAnimation;
    std::string m_DialogDefaultEnterAnimation;
    std::string m_DialogDefaultExitAnimation;
    /// Every added layer: the configured screens, then dialogs in the order they were added.
    std::vector<LayerMain*> m_Layers;

    LayerMain* GetCurrentLayer() const { return mCurrentLayer; }
    bool IsCurrentLayer(std::string_view name) const;

    /// Shows the layer named name on top; the layer, or none when the request was queued because a
    /// transition runs. Pushing the current layer only hands it msg. Throws std::logic_error
    /// "Can not find layer " + name for a name that was never added.
    LayerMain* PushLayer(std::string_view name, bool animate = true, const std::optional<Message>& msg = {});
    LayerMain* PushLayer(std::string_view name, const Message& msg) { return PushLayer(name, true, msg); }
    /// Pops the top layer; none (and nothing happens) while a transition runs or the stack is empty.
    LayerMain* PopLayer(bool animate = true);
    /// Creates a layer from a template (or reuses the closed dialog of that name) and pushes it. None
    /// when a layer of that name is already added (logged).
    LayerMain* AddLayer(const std::shared_ptr<const engine::Template>& templ, bool animate);

    /// Whether layer may act on a click: never during a transition; the current layer, and the layer
    /// right below a translucent top.
    bool CanClick(const LayerMain* layer) const;
    /// Offers msg to the layers named name, in list order, until one consumes it.
    void DispatchMessage(std::string_view name, const Message& msg);
    /// Gives the layer its own canvas at order, with every UIDepth inside it following.
    void SetLayerSortingOrder(LayerMain& layer, int order);
    /// Gives every configured layer this manager, creates it and hides it.
    void InitLayers();

    /// The back key: the current layer's OnBackPressed, when it is escapable and may be clicked.
    void HandleBackKey();

    void OnAppPause();
    void OnAppResume(float pauseDuration);

    // ---- what a look at the stack needs (tests, the script driver) ----
    const std::vector<LayerMain*>& LayerStack() const { return mLayerStack; }
    const std::vector<LayerMain*>& HiddenDialogs() const { return hidedDialogsList; }
    bool IsTransitionRunning() const { return mLayerAnimating; }
    bool IsAppPausing() const { return mIsAppPausing; }
    std::size_t DeferredPushCount() const { return mDeferred.size(); }

private:
    struct DeferredPush {
        std::string name;
        bool animate;
        std::optional<Message> msg;
    };

    LayerMain* FindLayer(std::string_view name) const;
    const std::string& EnterAnimationOf(const LayerMain& layer) const;
    const std::string& ExitAnimationOf(const LayerMain& layer) const;
    void OnEnterEnd();
    void OnExitEnd();
    /// Ends the transition and performs the oldest queued push.
    void EndTransition();
    void Create(LayerMain& layer);

    std::vector<LayerMain*> mLayerStack;
    // The queue of pushes made while a transition ran, oldest first.
    std::deque<DeferredPush> mDeferred;
    LayerMain* mCurrentLayer = nullptr;
    bool mLayerAnimating = false;
    bool mIsAppPausing = false;
    std::vector<LayerMain*> hidedDialogsList;
};

}  // namespace rebound

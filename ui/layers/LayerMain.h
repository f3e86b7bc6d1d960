#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "ui/layers/Message.h"

namespace engine {
class Node;
class Template;
}  // namespace engine

namespace rebound {

class Dialog;
class LayerManager;

/// The base of every screen and dialog. The manager tells a layer through these hooks that it was shown,
/// covered, uncovered or hidden; buttons of its view tree are wired to OnClick when it is created.
class LayerMain : public engine::Component {
public:
    /// The layer's own transitions (texts of key-frame animation files); empty ones take the manager's
    /// defaults for screens or dialogs.
    std::string m_EnterAnimation;
    std::string m_ExitAnimation;
    /// Started when the enter animation ends (only when one played).
    std::string m_NormalAnimation;
    /// Destroy the scene object when the layer is popped.
    bool m_DestroyOnClose = false;

    LayerManager* layerManager = nullptr;
    /// The back key acts on this layer.
    bool canEscape = true;
    /// The draw order last given to the layer.
    int sortingOrder = 0;

    /// The layer's name: its scene object's.
    const std::string& Name() const;

    /// Creation: wires every node of the view tree tagged "...Button..." to OnClick and makes the layer
    /// escapable. The manager calls it once, when the layer is added.
    virtual void OnCreate();
    /// Became the top and visible.
    virtual void OnShow() {}
    /// A translucent layer above it was popped.
    virtual void OnTranslucentShow() {}
    virtual void OnEnterAnimationEnd() {}
    /// It is being popped.
    virtual void OnExitAnimationStart() {}
    /// Popped, or covered by an opaque layer.
    virtual void OnHide() {}
    /// A translucent layer finished entering above it.
    virtual void OnTranslucentHide() {}
    virtual void OnAppResume(float /*pauseDuration*/) {}
    virtual void OnAppPause() {}
    /// Whether the layer may act on a click now (the manager's CanClick).
    virtual bool CanClick();
    /// A wired button of the layer was clicked; buttons are told apart by their object's name.
    virtual void OnClick(engine::Node& /*go*/) {}
    /// True when the layer consumed the message.
    virtual bool HandleMessage(const Message& /*msg*/) { return false; }
    virtual bool IsOpaque() const { return true; }
    virtual bool IsDialog() const { return false; }
    /// The back key: pops the top layer with animation.
    virtual void OnBackPressed();

    /// The manager's push and pop, animated.
    LayerMain* PushLayer(std::string_view name);
    LayerMain* PopLayer();
    /// The layer's scene object is active.
    bool IsVisible() const;
    /// Adds a layer from the template with animation; when it is a dialog, gives it onClick and returns
    /// it, else none.
    Dialog* ShowDialog(const std::shared_ptr<const engine::Template>& templ,
                       std::function<void(Dialog&, engine::Node&)> onClick);

private:
    friend class LayerManager;
    bool mCreated = false;
};

}  // namespace rebound

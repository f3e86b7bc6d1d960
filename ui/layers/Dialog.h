#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeinfo>

#include "engine/core/Node.h"
#include "engine/core/Template.h"
#include "ui/layers/LayerMain.h"
#include "ui/layers/LayerManager.h"

namespace rebound {

/// A translucent layer over the current screen that closes on the back key unless banned. The code that
/// opens it may pass a click listener, so that it learns which button was pressed without subclassing.
class Dialog : public LayerMain {
public:
    using OnDialogClickDelegate = std::function<void(Dialog&, engine::Node&)>;

    /// Set in the template: the back key does not close the dialog.
    bool m_BanEscape = false;
    OnDialogClickDelegate listener;

    void OnCreate() override;
    /// Calls the listener when the dialog may be clicked.
    void OnClick(engine::Node& go) override;
    bool IsOpaque() const override { return false; }
    bool IsDialog() const override { return true; }
    void OnBackPressed() override;
    /// Pops the top layer if this dialog may be clicked now; a refusal is dropped, not queued.
    virtual void Dismiss(bool animate = true);

    /// Adds a layer from templ through the application's manager and returns its T, or none when a layer
    /// of that name is already added. Throws std::logic_error for no template or a layer without a T.
    template <typename T>
    static T* Show(const std::shared_ptr<const engine::Template>& templ, OnDialogClickDelegate onClick = {}) {
        if (!templ) throw std::logic_error("Dialog.Show: the template is null");
        LayerManager& manager = LayerManager::Instance();
        LayerMain* layer = manager.AddLayer(templ, true);
        if (!layer) return nullptr;
        T* dialog = layer->GetNode().GetComponent<T>();
        if (!dialog) throw std::logic_error("No Component " + TypeName<T>() + " found in " + templ->Name());
        dialog->layerManager = &manager;
        dialog->listener = std::move(onClick);
        return dialog;
    }
    /// The same with the template loaded from a resource path, without caching.
    template <typename T>
    static T* Show(std::string_view path, OnDialogClickDelegate onClick = {}) {
        return Show<T>(LoadTemplate(path), std::move(onClick));
    }

private:
    static std::shared_ptr<const engine::Template> LoadTemplate(std::string_view path);
    static std::string Demangle(const char* name);
    template <typename T>
    static std::string TypeName() {
        return Demangle(typeid(T).name());
    }
};

}  // namespace rebound

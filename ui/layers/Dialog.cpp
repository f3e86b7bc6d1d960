/*
 * Closes a dialog through its manager and forwards permitted clicks to the listener.
 */
#include "ui/layers/Dialog.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "ui/ResourceManager.h"

namespace rebound {

// The base method sets canEscape to true, so the template's ban has to be applied after it.
void Dialog::OnCreate() {
    LayerMain::OnCreate();
    canEscape = !m_BanEscape;
}

void Dialog::OnClick(engine::Node& go) {
    if (CanClick() && listener) listener(*this, go);
}

void Dialog::OnBackPressed() {
    Dismiss();
}

void Dialog::Dismiss(bool animate) {
    if (layerManager && layerManager->CanClick(this)) layerManager->PopLayer(animate);
}

std::shared_ptr<const engine::Template> Dialog::LoadTemplate(std::string_view path) {
    return ResourceManager::LoadTemplate(path, false);
}

std::string Dialog::Demangle(const char* name) {
    int status = 0;
    // The returned buffer is malloc-allocated, hence std::free; if demangling fails, the raw name
    // is used. "rebound::GeneralDialog" ends up as "GeneralDialog".
    std::unique_ptr<char, void (*)(void*)> plain(abi::__cxa_demangle(name, nullptr, nullptr, &status),
                                                 std::free);
    std::string text = status == 0 && plain ? plain.get() : name;
    // The game's own names read without their namespace.
    if (const auto colon = text.rfind("::"); colon != std::string::npos) text.erase(0, colon + 2);
    return text;
}

}  // namespace rebound

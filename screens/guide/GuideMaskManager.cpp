/*
 * Keeps one manager for the current scene and uses it to lay guide masks from a registered
 * template. Register has to run before ShowGuide, which creates the view by its path. The static
 * sInstance caches the manager; Instance replaces it when the scene has changed, and the
 * destructor clears it.
 */
#include "screens/guide/GuideMaskManager.h"

#include <mutex>
#include <stdexcept>
#include <string>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/resources/ResourceStore.h"
#include "screens/guide/GuideMaskController.h"
#include "screens/guide/HighLightClickHandler.h"

namespace rebound {

GuideMaskManager& GuideMaskManager::Instance() {
    // A guide may be asked for from any screen's first frame; only one manager may come of it.
    static std::mutex creation;
    const std::lock_guard<std::mutex> lock(creation);
    engine::Scene* scene = engine::Scene::Current();
    if (!scene) throw std::logic_error("GuideMaskManager: no current scene");
    // The cached manager may belong to another scene, so the scene is compared before it is
    // reused.
    if (sInstance && sInstance->GetNode().GetScene() == scene) return *sInstance;
    engine::Node& root = scene->Root();
    // Reusing a node of that name keeps a second manager node from being added to the scene.
    engine::Node* node = root.FindDirectChild("GuideMaskManager");
    if (!node) node = &root.CreateChild("GuideMaskManager");
    sInstance = &node->GetOrAddComponent<GuideMaskManager>();
    return *sInstance;
}

void GuideMaskManager::Register() {
    engine::ResourceStore::RegisterTemplate(std::string(maskPath),
                                            engine::Template("GuideMask", GuideMaskController::Build));
}

GuideMaskManager::~GuideMaskManager() {
    // A newer manager may already have taken the place; destroying the old one must not clear it.
    if (sInstance == this) sInstance = nullptr;
}

GuideMaskController& GuideMaskManager::ShowGuide(engine::Node& parent, const engine::Node& maskPos,
                                                 std::function<void()> onClick) {
    engine::Node& node = engine::ResourceStore::Instantiate(maskPath, parent);
    auto* view = node.GetComponent<GuideMaskController>();
    if (!view)
        throw std::logic_error("GuideMaskManager: the template " + std::string(maskPath) + " is no mask");
    // Done after the view is under parent, since the hole is computed in the view's own
    // coordinates.
    view->SetHoleOver(maskPos);
    // An empty callback leaves the handler as the template made it.
    if (onClick) view->highLightMask->onHighLightClick = std::move(onClick);
    return *view;
}

}  // namespace rebound

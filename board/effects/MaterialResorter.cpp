/*
 * Looks a path up in its own map first and turns to the resource store only on a miss, keeping
 * what it finds there.
 */
#include "board/effects/MaterialResorter.h"

#include <variant>

#include "engine/core/Log.h"

namespace rebound {

MaterialResorter& MaterialResorter::Instance() {
    static MaterialResorter instance;
    return instance;
}

void MaterialResorter::Reset() {
    Instance().mLoadedTemplates.clear();
}

engine::TemplateResource MaterialResorter::LoadTemplateAndResort(std::string_view path) {
    if (auto it = mLoadedTemplates.find(path); it != mLoadedTemplates.end()) return it->second;
    auto resource = engine::ResourceStore::Load(path, engine::ResourceKind::Template);
    auto* loaded = resource ? std::get_if<engine::TemplateResource>(&*resource) : nullptr;
    // Covers three failures at once: nothing loaded, a resource of another kind, and a template
    // handle that is itself empty.
    if (!loaded || !*loaded) {
        engine::Log::Warning("MaterialResorter no template at {}", path);
        return nullptr;
    }
    mLoadedTemplates.emplace(std::string(path), *loaded);
    return *loaded;
}

}  // namespace rebound

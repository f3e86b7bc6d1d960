#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/resources/ResourceStore.h"

namespace rebound {

/// The cached loader of the board's effect and brick templates: each path is loaded from the resource
/// store once and kept for the life of the process.
class MaterialResorter {
public:
    static MaterialResorter& Instance();
    /// Forgets every cached template; for tests.
    static void Reset();

    /// The template at path, loaded on first use; none when the store has none (not remembered, so a
    /// template registered later is found on the next call).
    engine::TemplateResource LoadTemplateAndResort(std::string_view path);

    std::map<std::string, engine::TemplateResource, std::less<>> mLoadedTemplates;

private:
    MaterialResorter() = default;
};

}  // namespace rebound

#pragma once

#include <functional>
#include <string_view>

#include "engine/core/Component.h"

namespace engine {
class Node;
}

namespace rebound {

class GuideMaskController;

/// Lays guide masks over screens. One lives on the scene's node "GuideMaskManager", made on first use;
/// each mask it lays belongs to the screen it covers, which keeps it and hides or destroys it.
class GuideMaskManager : public engine::Component {
public:
    /// The mask view's template among the resource templates.
    static constexpr std::string_view maskPath = "GuideMask";

    /// The manager of the current scene. Throws std::logic_error when no scene is current.
    static GuideMaskManager& Instance();
    /// Registers the mask view's template.
    static void Register();

    ~GuideMaskManager() override;

    /// A new mask over parent with its hole over maskPos; a tap on the hole runs onClick when one is given.
    GuideMaskController& ShowGuide(engine::Node& parent, const engine::Node& maskPos,
                                   std::function<void()> onClick = {});

private:
    static inline GuideMaskManager* sInstance = nullptr;
};

}  // namespace rebound

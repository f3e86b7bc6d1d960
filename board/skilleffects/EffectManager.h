#pragma once

#include <memory>
#include <string_view>

#include "board/skilleffects/EffectBase.h"

namespace rebound {

/// Builds effects by kind. Stateless; reached through Instance() only for symmetry with the other
/// managers, GetEffectById is the whole interface.
class EffectManager {
public:
    static EffectManager& Instance();

    /// A new effect of this kind with its parameters read from param, or none (logged) for an unknown kind.
    std::unique_ptr<EffectBase> GetEffectById(int effectId, std::string_view param) const;
};

}  // namespace rebound

#pragma once

#include <memory>

#include "content/NormalSkill.h"

namespace rebound {

/// Makes skills from the skill table. Skills are never shared or cached: each caller owns a new one.
class SkillManager {
public:
    static SkillManager& Instance();

    /// A new skill of the row skillId, or none when the skill table has no such row.
    std::unique_ptr<NormalSkill> GetSkillById(int skillId) const;
};

}  // namespace rebound

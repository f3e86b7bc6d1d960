/*
 * Looks the row up before building a skill, because NormalSkill's constructor requires it to
 * exist; an unknown id gives null.
 */
#include "content/SkillManager.h"

#include "content/SkillData.h"

namespace rebound {

SkillManager& SkillManager::Instance() {
    static SkillManager instance;
    return instance;
}

std::unique_ptr<NormalSkill> SkillManager::GetSkillById(int skillId) const {
    if (!SkillData::Instance().Find(skillId)) return nullptr;
    return std::make_unique<NormalSkill>(skillId);
}

}  // namespace rebound

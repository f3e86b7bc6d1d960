/*
 * Builds a skill from its table row and passes casting and resetting on to the effect named there.
 */
#include "content/NormalSkill.h"

#include <stdexcept>
#include <string>

#include "board/skilleffects/EffectManager.h"
#include "content/SkillData.h"

namespace rebound {

NormalSkill::NormalSkill(int id) : skillId(id) {
    const SkillData* row = SkillData::Instance().Find(id);
    // A skill cannot exist without its row, so an unknown id throws here instead of giving an
    // empty skill.
    if (!row) throw std::logic_error("NormalSkill: no skill row " + std::to_string(id));
    mTrigger = static_cast<SkillTriggerType>(row->trigger);
    effect = EffectManager::Instance().GetEffectById(row->effect, row->effectParam);
}

NormalSkill::~NormalSkill() = default;

void NormalSkill::CastSkill(BrickGameBase& brickGame, AffectList& affectList) {
    // Without an effect the skill still exists, and casting it does nothing.
    if (effect) effect->ProcessEffect(brickGame, affectList);
}

void NormalSkill::Reset() {
    if (effect) effect->Reset();
}

}  // namespace rebound

#pragma once

#include <memory>

#include "board/SkillBase.h"
#include "board/skilleffects/EffectBase.h"

namespace rebound {

class ItemBase;

/// The skill of a skill-table row: it owns the one effect built from the row's `effect` and
/// `effectParam`, so every brick and every item use has an effect of its own.
class NormalSkill : public SkillBase {
public:
    /// Builds the skill of the row skillId; the row must exist (SkillManager checks). A row whose effect
    /// kind is unknown gives a skill without effect (the effect factory logs it), whose casts do nothing.
    explicit NormalSkill(int skillId);
    ~NormalSkill() override;

    /// Runs the effect on the board.
    void CastSkill(BrickGameBase& brickGame, AffectList& affectList) override;
    /// Resets the effect.
    void Reset() override;
    SkillTriggerType Trigger() const override { return mTrigger; }
    int SkillId() const override { return skillId; }

    EffectBase* GetEffect() const { return effect.get(); }
    const EffectBase* Effect() const override { return effect.get(); }

    const int skillId;
    /// The item that casts this skill, when it was made for one (set by ItemBase::SetSkill).
    ItemBase* item = nullptr;

private:
    std::unique_ptr<EffectBase> effect;
    SkillTriggerType mTrigger = SkillTriggerType::None;
};

}  // namespace rebound

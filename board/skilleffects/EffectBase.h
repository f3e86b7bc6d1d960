#pragma once

#include <string_view>
#include <vector>

#include "board/SkillBase.h"

namespace rebound {

class BrickGameBase;

/// What a skill does to the board. A skill owns one effect, and every brick that receives a skill gets a
/// fresh one, so an effect's state belongs to one brick (or one item cast).
class EffectBase {
public:
    explicit EffectBase(int id) : effectId(id) {}
    virtual ~EffectBase() = default;
    EffectBase(const EffectBase&) = delete;
    EffectBase& operator=(const EffectBase&) = delete;

    /// The kind (an EffectType value).
    int effectId = 0;

    /// Reads "name:value,name:value" into the integer fields the class registers. Empty text or "0" sets
    /// nothing; an unknown name is logged and skipped; a value that is not a decimal integer is logged and
    /// leaves its field as it was.
    virtual void InitParam(std::string_view param);
    virtual void ProcessEffect(BrickGameBase& brickGame, AffectList& affectList) = 0;
    /// Undoes a lasting effect.
    virtual void ClearEffect() {}
    /// Back to zeroed parameters and flags (its brick is being reset).
    virtual void Reset() {}
    /// Whether the effect still has work to do in a later round (balls to grant or to take back), so that
    /// its skill must outlive the brick that cast it.
    virtual bool IsLasting() const { return false; }

    /// The class name used in log lines.
    virtual std::string_view ClassName() const = 0;

protected:
    /// One integer parameter by the name the effect text uses.
    struct IntField {
        std::string_view name;
        int* value;
    };
    /// The parameters InitParam may set, bound to this object.
    virtual std::vector<IntField> Fields() { return {}; }
    /// Sets every registered parameter to 0.
    void ZeroFields();
};

}  // namespace rebound

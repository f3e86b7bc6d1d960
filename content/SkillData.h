#pragma once

#include <string>
#include <string_view>

#include "content/ExcelData.h"

namespace rebound {

/// A skill: when it is cast and which effect it runs with which parameters.
struct SkillData {
    static constexpr std::string_view SHEET = "Skill_Sheet1";
    static ExcelData<SkillData>& Instance();

    int id = 0;
    /// Informational.
    std::string name;
    /// A SkillTriggerType value.
    int trigger = 0;
    /// An EffectType value.
    int effect = 0;
    /// "name:value,…" for the effect's constructor.
    std::string effectParam;
    /// Informational.
    std::string sound;

    template <typename Self, typename Visit>
    static void Columns(Self& row, Visit&& column) {
        column("id", row.id);
        column("name", row.name);
        column("trigger", row.trigger);
        column("effect", row.effect);
        column("effectParam", row.effectParam);
        column("sound", row.sound);
    }
};

}  // namespace rebound

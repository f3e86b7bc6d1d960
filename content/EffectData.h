#pragma once

#include <string>
#include <string_view>

#include "content/ExcelData.h"

namespace rebound {

/// The catalogue of effect kinds, keyed by the EffectType value; informational only.
struct EffectData {
    static constexpr std::string_view SHEET = "Effect_Sheet1";
    static ExcelData<EffectData>& Instance();

    int id = 0;
    std::string name;
    std::string note;
    int round = 0;
    std::string sound;

    template <typename Self, typename Visit>
    static void Columns(Self& row, Visit&& column) {
        column("id", row.id);
        column("name", row.name);
        column("note", row.note);
        column("round", row.round);
        column("sound", row.sound);
    }
};

}  // namespace rebound

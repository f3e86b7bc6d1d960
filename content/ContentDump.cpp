/*
 * Gathers the six tables and the tag level list into one JSON object. The tables are taken as they
 * stand in memory, so one that was never loaded shows up as an empty array.
 */
#include "content/ContentDump.h"

#include <nlohmann/json.hpp>

#include "content/BallSkinData.h"
#include "content/EffectData.h"
#include "content/ItemData.h"
#include "content/LevelData.h"
#include "content/NewLevelConfig.h"
#include "content/ShopData.h"
#include "content/SkillData.h"

namespace rebound {

nlohmann::ordered_json DumpContent() {
    // An ordered_json keeps insertion order, so the assignments below fix the order of the keys.
    nlohmann::ordered_json dump = nlohmann::ordered_json::object();
    dump["LevelData"] = LevelData::Instance().ToJson();
    dump["ItemData"] = ItemData::Instance().ToJson();
    dump["SkillData"] = SkillData::Instance().ToJson();
    dump["EffectData"] = EffectData::Instance().ToJson();
    dump["BallSkinData"] = BallSkinData::Instance().ToJson();
    dump["ShopData"] = ShopData::Instance().ToJson();
    dump["LevelTag"] = NewLevelConfig::Instance().levelTagList;
    return dump;
}

}  // namespace rebound

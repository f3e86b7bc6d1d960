#pragma once

#include <nlohmann/json_fwd.hpp>

namespace rebound {

/// The loaded content as one object: {"LevelData":[…],"ItemData":[…],"SkillData":[…],"EffectData":[…],
/// "BallSkinData":[…],"ShopData":[…],"LevelTag":[ids]}, each table's rows in sheet order with `id` and
/// their columns, the tag levels as the sheet lists them (whoever the player is).
nlohmann::ordered_json DumpContent();

}  // namespace rebound

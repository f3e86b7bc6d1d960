/*
 * Keeps the owned ball skins as JSON text and the current skin as an integer, both in GameData.
 * Nothing is cached: every query reads storage again, and AddOwned rewrites the whole list.
 */
#include "content/BallSkinRecord.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "services/GameData.h"
#include "services/JsonSerialization.h"

namespace rebound {

std::vector<int> BallSkinRecord::Owned() {
    std::vector<int> owned;
    // If parsing throws, owned is still empty and the check below makes it skin 1 alone.
    try {
        owned =
            JsonSerialization<int>::FromJsonText(GameData::GetInstance().GetString(OWNED_KEY, "{}")).ToList();
    } catch (const JsonSerializationError& error) {
        engine::Log::Warning("BallSkinRecord {}", error.what());
    }
    // A stored list of 3, 5 is returned as 1, 3, 5. Only the returned copy changes.
    if (std::find(owned.begin(), owned.end(), FIRST_SKIN) == owned.end())
        owned.insert(owned.begin(), FIRST_SKIN);
    return owned;
}

bool BallSkinRecord::Owns(int skinId) {
    const std::vector<int> owned = Owned();
    return std::find(owned.begin(), owned.end(), skinId) != owned.end();
}

void BallSkinRecord::AddOwned(int skinId) {
    std::vector<int> owned = Owned();
    // Avoids duplicates and a needless write. Adding skin 1 always ends here, since Owned()
    // includes it.
    if (std::find(owned.begin(), owned.end(), skinId) != owned.end()) return;
    owned.push_back(skinId);
    GameData::GetInstance().SetString(OWNED_KEY, JsonSerialization<int>(std::move(owned)).ToJsonText());
}

int BallSkinRecord::Current() {
    return GameData::GetInstance().GetInt(CURRENT_KEY, FIRST_SKIN);
}

void BallSkinRecord::SetCurrent(int skinId) {
    GameData::GetInstance().SetInt(CURRENT_KEY, skinId);
}

}  // namespace rebound

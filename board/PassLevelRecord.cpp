/*
 * Keeps the stars of passed levels in memory and in the game's stored data. The other methods
 * reach the dictionary through GetPassLevelData, so whichever is called first triggers the load.
 * Changes made through the returned reference are stored only when SavePassLevelData is called.
 */
#include "board/PassLevelRecord.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "services/GameData.h"
#include "services/JsonSerialization.h"

namespace rebound {

PassLevelRecord::Dictionary& PassLevelRecord::GetPassLevelData() {
    if (mLoaded) return mPassLevelData;
    // Set before reading, so unreadable text is handled and logged once, not at each access.
    mLoaded = true;
    GameData& data = GameData::GetInstance();
    const std::string text = data.GetString(KEY, "{}");
    try {
        mPassLevelData = JsonSerialization<int, int>::FromJsonText(text).ToDictionary();
    } catch (const JsonSerializationError& error) {
        engine::Log::Error(
            "PassLevelRecord stored {} is unreadable ({}); no level passed, the text is kept "
            "under {}",
            KEY, error.what(), UNREADABLE_KEY);
        data.SetString(UNREADABLE_KEY, text);
        mPassLevelData = {};
    }
    return mPassLevelData;
}

void PassLevelRecord::SavePassLevelData() {
    // Going through the getter loads the stored record first, so an early save cannot replace it
    // with an empty one.
    GameData::GetInstance().SetString(KEY, JsonSerialization<int, int>(GetPassLevelData()).ToJsonText());
}

int PassLevelRecord::StarsOf(int levelId) {
    const int* stars = GetPassLevelData().Find(levelId);
    return stars ? *stars : 0;
}

int PassLevelRecord::TotalStars() {
    // Summed wide: a stored record may hold any numbers.
    std::int64_t sum = 0;
    for (const auto& [level, stars] : GetPassLevelData()) sum += stars;
    return static_cast<int>(
        std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace rebound

// Seeds: tests/fuzz/seeds/stored_records/*
//
// The stored texts of the player's records, read as the game reads them: the first byte picks the
// record, the rest is its text. Whatever was read must come back unchanged from what the game writes
// of it, and writing that again must give the same text.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "board/ExtraBalls.h"
#include "board/ExtraBallsRecord.h"
#include "board/PassLevelRecord.h"
#include "content/ItemManager.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/storage/KeyValueStorage.h"
#include "services/GameData.h"
#include "services/JsonSerialization.h"

namespace {

using namespace rebound;

void Require(bool holds) {
    if (!holds) std::abort();
}

std::string Stored(std::string_view key) {
    return engine::PlayerStorage::Get().GetString(key);
}

void PassLevels(const std::string& text) {
    engine::PlayerStorage::Get().SetString(PassLevelRecord::KEY, text);
    PassLevelRecord first;
    const PassLevelRecord::Dictionary read = first.GetPassLevelData();
    first.TotalStars();
    first.SavePassLevelData();
    const std::string written = Stored(PassLevelRecord::KEY);
    PassLevelRecord second;
    Require(second.GetPassLevelData() == read);
    second.SavePassLevelData();
    Require(Stored(PassLevelRecord::KEY) == written);
}

void ExtraBallGrants(const std::string& text) {
    std::vector<ExtraAddBallRecord> read;
    try {
        read = ExtraAddBallRecordText::Read(text);
    } catch (const JsonSerializationError&) {
        return;
    }
    const std::string written = ExtraAddBallRecordText::Write(read);
    Require(ExtraAddBallRecordText::Read(written) == read);
    Require(ExtraAddBallRecordText::Write(ExtraAddBallRecordText::Read(written)) == written);

    // The game's own use of them: sums, the game-start countdown, an extension.
    engine::PlayerStorage::Get().SetString(ExtraBalls::KEY, text);
    ExtraBalls balls;
    balls.GetExtraBallCount();
    balls.ProcessExtraBallRecordListWhenGameStart();
    balls.AddExtraBallData({5, 0, 0, 0, ExtraAddBallRecordType::LevelPanel});
    balls.GetExtraBallCount();
}

void Inventory(const std::string& text) {
    engine::PlayerStorage::Get().SetString(ItemManager::ITEM_LIST_KEY, text);
    ItemManager& items = ItemManager::Instance();
    items.Init();
    items.SaveItemList();
    const std::string written = Stored(ItemManager::ITEM_LIST_KEY);
    items.Init();
    items.SaveItemList();
    Require(Stored(ItemManager::ITEM_LIST_KEY) == written);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    engine::Log::SetEnabled(false);
    engine::WallClock::SetSource([] { return std::int64_t{1797987723}; });
    engine::PlayerStorage::Install(engine::KeyValueStorage::OpenInMemory());
    GameData::ResetForTests();
    ItemManager::ResetForTests();
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 3) {
        case 0:
            PassLevels(text);
            break;
        case 1:
            ExtraBallGrants(text);
            break;
        default:
            Inventory(text);
            break;
    }
    return 0;
}

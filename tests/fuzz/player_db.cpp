// Seeds: $BUILD/seeds/player_db/*
//
// The bytes of a player.db, opened as the game opens its save: it opens (the old data or, for a file
// it cannot use, a fresh store beside the set-aside one), and takes and keeps a write.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/storage/KeyValueStorage.h"
#include "tests/TempDir.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Log::SetEnabled(false);
    const tests::TempDir dir;
    const std::filesystem::path file = dir / "player.db";
    tests::WriteBytes(file, std::string(reinterpret_cast<const char*>(data), size));
    {
        auto storage = engine::KeyValueStorage::Open(file);
        for (const auto& entry : storage->Entries()) storage->GetString(entry.key);
        storage->SetInt("fuzz", 7);
        if (storage->HasUnsavedChanges()) std::abort();
        storage->Save();
    }
    if (engine::KeyValueStorage::Open(file)->GetInt("fuzz") != 7) std::abort();
    return 0;
}

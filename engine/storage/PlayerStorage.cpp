/*
 * Keeps one process-wide storage in a function-local static, created in memory by the first Get
 * that finds it empty and replaced by Install.
 */
#include "engine/storage/KeyValueStorage.h"

namespace engine {
namespace {

std::unique_ptr<KeyValueStorage>& Installed() {
    static std::unique_ptr<KeyValueStorage> storage;
    return storage;
}

}  // namespace

KeyValueStorage& PlayerStorage::Get() {
    auto& storage = Installed();
    if (!storage) storage = KeyValueStorage::OpenInMemory();
    return *storage;
}

void PlayerStorage::Install(std::unique_ptr<KeyValueStorage> storage) {
    Installed() = std::move(storage);
}

}  // namespace engine

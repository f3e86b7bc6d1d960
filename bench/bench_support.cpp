/*
 * Supplies benchmarks with a CPU timer, generated board text and a scoped setup for the game's
 * process-wide services. The AppScope constructor installs storage, an asset root and a
 * frame-driven clock; the destructor resets them. Both ends act on shared static state, so scopes
 * must not overlap.
 */
#include "bench/bench_support.h"

#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <stdexcept>
#include <string>

#include "board/effects/CollideEffectManager.h"
#include "content/ExcelDataManager.h"
#include "content/ItemManager.h"
#include "content/NewLevelConfig.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/resources/ResourceStore.h"
#include "engine/storage/KeyValueStorage.h"
#include "services/AsyncTaskScheduler.h"
#include "services/GameConfig.h"
#include "services/GameData.h"
#include "ui/ResourceManager.h"

namespace bench {

double ThreadSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

std::string FullBoardSheet(int fullLines) {
    std::string text = "{\"excel\":[";
    for (int line = 0; line < 13; ++line) {
        if (line) text += ',';
        text += '{';
        // Rows from fullLines on skip this loop and come out as {}; a value above 13 acts as 13.
        for (int col = 0; line < fullLines && col < 11; ++col) {
            if (col) text += ',';
            const int type = (line + col) % 7 == 0 ? 2 + (line + col) % 4 : 1;
            text += "\"" + std::to_string(col + 1) + "\":\"" + std::to_string(type) + ";" +
                    std::to_string(5000 + line * 11 + col) + "\"";
        }
        text += '}';
    }
    return text + "]}";
}

AppScope::AppScope() {
    char pattern[] = "/tmp/rebound-bench-XXXXXX";
    // mkdtemp fills in the X's in place, so pattern must be a writable array.
    const char* made = ::mkdtemp(pattern);
    if (!made) {
        std::string message = "cannot make the benchmark's player directory: ";
        message += std::strerror(errno);
        // A throwing constructor never runs its destructor, so this comes before any shared
        // service changes.
        throw std::runtime_error(message);
    }
    mDir = made;
    engine::Log::SetEnabled(false);
    engine::PlayerStorage::Install(engine::KeyValueStorage::Open(mDir / "player.db"));
    engine::ResourceStore::SetRoot(std::filesystem::path(REBOUND_SOURCE_DIR) / "assets");
    // The lambda holds this, so the destructor must replace it before the object goes.
    engine::Time::SetRealClock([this] { return static_cast<double>(frames) / 60.0; });
}

AppScope::~AppScope() {
    rebound::ExcelDataManager::ResetForTests();
    rebound::ItemManager::ResetForTests();
    rebound::NewLevelConfig::ResetForTests();
    rebound::CollideEffectManager::Reset();
    rebound::GameData::ResetForTests();
    rebound::GameConfig::ResetForTests();
    rebound::AsyncTaskScheduler::ResetForTests();
    rebound::ResourceManager::ResetCache();
    engine::ResourceStore::Reset();
    engine::PlayerStorage::Install(nullptr);
    engine::Time::SetRealClock({});
    engine::Time::Reset();
    std::filesystem::remove_all(mDir);
}

}  // namespace bench

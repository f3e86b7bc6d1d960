#include "engine/app/WebStatistics.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/storage/KeyValueStorage.h"

namespace engine {
namespace {

constexpr const char* LAUNCHES = "launches";
constexpr const char* FRAMES = "frames";
constexpr const char* FIRST_FRAME_MS = "firstFrameMs";

}  // namespace

WebStatistics::WebStatistics() = default;
WebStatistics::~WebStatistics() = default;

void WebStatistics::Open(const std::filesystem::path& file) {
    mStore = KeyValueStorage::Open(file);
}

void WebStatistics::Launched(double firstFrameMs) {
    Count([&](KeyValueStorage& store) {
        const int launches = store.GetInt(LAUNCHES) + 1;
        store.SetInt(LAUNCHES, launches);
        store.SetInt(FIRST_FRAME_MS, static_cast<int>(std::lround(firstFrameMs)));
        // Printed whatever the log switch says: the page's console is where these figures are read.
        std::printf("web: launch %d, first frame after %.0f ms, %d frames played in earlier launches\n",
                    launches, firstFrameMs, store.GetInt(FRAMES));
        std::fflush(stdout);
    });
}

void WebStatistics::Played(long framesThisLaunch) {
    if (framesThisLaunch <= mCounted) return;
    Count([&](KeyValueStorage& store) {
        store.SetInt(FRAMES, store.GetInt(FRAMES) + static_cast<int>(framesThisLaunch - mCounted));
        mCounted = framesThisLaunch;
    });
}

void WebStatistics::Count(const std::function<void(KeyValueStorage&)>& update) {
    if (!mStore) return;
    try {
        update(*mStore);
    } catch (const StorageError& e) {
        // Counting is never worth stopping the game for: a failing file ends the counting instead.
        Log::Warning("web: statistics are no longer kept: {}", e.what());
        mStore.reset();
    }
}

}  // namespace engine

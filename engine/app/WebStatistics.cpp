#include "engine/app/WebStatistics.h"

#include <cmath>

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
    if (!mStore) return;
    const int launches = mStore->GetInt(LAUNCHES) + 1;
    mStore->SetInt(LAUNCHES, launches);
    mStore->SetInt(FIRST_FRAME_MS, static_cast<int>(std::lround(firstFrameMs)));
    Log::Info("web: launch {}, first frame after {:.0f} ms, {} frames played in earlier launches", launches,
              firstFrameMs, mStore->GetInt(FRAMES));
}

void WebStatistics::Played(long framesThisLaunch) {
    if (!mStore || framesThisLaunch <= mCounted) return;
    mStore->SetInt(FRAMES, mStore->GetInt(FRAMES) + static_cast<int>(framesThisLaunch - mCounted));
    mCounted = framesThisLaunch;
}

}  // namespace engine

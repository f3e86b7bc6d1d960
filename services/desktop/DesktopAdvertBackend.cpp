/*
 * Simulates reward adverts with timers and settings. CreateAdvert hands out adverts that refer
 * back to the backend, which must outlive them because Load asks it whether to fill. A filled load
 * permits one Show, whose break reports the reward and the close through the advert's events.
 */
#include "services/desktop/DesktopAdvertBackend.h"

#include <cmath>

#include "engine/core/Scene.h"
#include "services/AsyncTaskScheduler.h"
#include "services/GameConfig.h"
#include "services/desktop/SponsoredBreak.h"

namespace rebound {
namespace {

class DesktopRewardAdvert : public RewardAdvert {
public:
    explicit DesktopRewardAdvert(DesktopAdvertBackend& backend) : mBackend(backend) {}
    // Pending timers and an open break hold copies of mAlive; they test it before they touch the
    // advert, which may be gone by then.
    ~DesktopRewardAdvert() override { *mAlive = false; }

    void Load(const std::string& /*mediationPlacement*/) override {
        // Decided now, not when the timer fires, so the spread follows the order of the Load
        // calls.
        const bool fills = mBackend.NextLoadFills();
        const float delay = static_cast<float>(GameConfig::Instance().GetNumber(GameConfig::ADS_LOAD_DELAY));
        AsyncTaskScheduler::PostDelayed(
            [this, alive = mAlive, fills] {
                if (!*alive) return;
                if (!fills) {
                    if (events.onFailedToLoad) events.onFailedToLoad("no fill");
                    return;
                }
                mLoaded = true;
                if (events.onLoaded) events.onLoaded();
            },
            delay);
    }

    bool IsLoaded() const override { return mLoaded; }

    void Show() override {
        engine::Scene* scene = engine::Scene::Current();
        if (!mLoaded || !scene) return;
        mLoaded = false;
        if (events.onOpening) events.onOpening();
        const float seconds =
            static_cast<float>(GameConfig::Instance().GetNumber(GameConfig::ADS_VIDEO_SECONDS));
        SponsoredBreak::Open(scene->Root(), seconds, [this, alive = mAlive](bool watched) {
            if (!*alive) return;
            // The reward comes before the close, which is reported whether or not the break was
            // watched.
            if (watched && events.onRewarded) events.onRewarded();
            if (events.onClosed) events.onClosed();
        });
    }

private:
    DesktopAdvertBackend& mBackend;
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
    bool mLoaded = false;
};

}  // namespace

void DesktopAdvertBackend::Initialize(const std::string& /*appId*/) {}

std::unique_ptr<RewardAdvert> DesktopAdvertBackend::CreateAdvert(const std::string& /*unitId*/) {
    return std::make_unique<DesktopRewardAdvert>(*this);
}

// A load fills when the floor of loads times rate goes up. At 0.5 the floors run 0, 0, 1, 1, 2, so
// loads 2 and 4 fill.
bool DesktopAdvertBackend::NextLoadFills() {
    const double rate = GameConfig::Instance().GetNumber(GameConfig::ADS_FILL_RATE);
    const long before = std::lround(std::floor(static_cast<double>(mLoads) * rate));
    ++mLoads;
    return std::lround(std::floor(static_cast<double>(mLoads) * rate)) > before;
}

}  // namespace rebound

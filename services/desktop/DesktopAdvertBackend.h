#pragma once

#include <memory>
#include <string>

#include "services/AdvertBackend.h"

namespace rebound {

/// The advertising service on desktop. A load takes adsLoadDelay game seconds and succeeds for an
/// adsFillRate share of the loads, spread evenly (rate 0.5: every other one), so the retry rules run
/// the same way every time. Showing opens the sponsored break of adsVideoSeconds.
class DesktopAdvertBackend : public AdvertBackend {
public:
    void Initialize(const std::string& appId) override;
    std::unique_ptr<RewardAdvert> CreateAdvert(const std::string& unitId) override;

    /// Whether the next load is filled; advances the spread.
    bool NextLoadFills();

private:
    long mLoads = 0;
};

}  // namespace rebound

#pragma once

#include <functional>
#include <memory>
#include <string>

namespace rebound {

/// One full-screen reward advert of a unit, as the advertising service hands it out. Its events come
/// on the main thread.
class RewardAdvert {
public:
    struct Events {
        std::function<void()> onLoaded;
        std::function<void(const std::string& reason)> onFailedToLoad;
        std::function<void()> onOpening;
        /// The player watched to the end and earned the reward; comes before onClosed.
        std::function<void()> onRewarded;
        std::function<void()> onClosed;
        std::function<void()> onLeftApplication;
    };

    virtual ~RewardAdvert() = default;
    /// Asks for an advert; the request names one mediation placement.
    virtual void Load(const std::string& mediationPlacement) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;

    Events events;
};

/// The advertising service (with the second network that serves through it).
class AdvertBackend {
public:
    virtual ~AdvertBackend() = default;
    virtual void Initialize(const std::string& appId) = 0;
    virtual std::unique_ptr<RewardAdvert> CreateAdvert(const std::string& unitId) = 0;
};

}  // namespace rebound

#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"
#include "services/AdvertBackend.h"

namespace rebound {

/// Keeps one reward advert loaded (retrying every 6 s after a failure), shows it when a screen asks for a
/// reward video and calls the screen back in the first frame after a watched advert closed; enforces the
/// daily limit of shop and recommendation videos; reports every request, answer, showing and click as
/// protocol-105 statistics. A component on the node "AdsManager" under the scene root, made on first use.
class AdsManager : public engine::Component {
public:
    static constexpr const char* NODE_NAME = "AdsManager";
    static constexpr int IDForProtocol105 = 444;
    static constexpr float RETRY_SECONDS = 6.0f;
    static constexpr int DAILY_VIDEOS = 10;
    static constexpr const char* WATCH_COUNT_KEY = "shop_watch_video_count";
    static constexpr const char* WATCH_TIME_KEY = "shop_watch_video_last_time";

    /// Made under the current scene's root on first use; none without a scene.
    static AdsManager* instance();
    static void ResetForTests();
    /// The advertising service used from the next Init; the desktop one when none is set.
    static void SetBackend(std::shared_ptr<AdvertBackend> backend);
    ~AdsManager() override;

    std::string APP_ID;
    std::string INSERT_ID;
    std::function<void()> onAdsFinishDelegate;
    std::function<void()> onAdsFailDelegate;
    bool needRunOnAdsFinish = false;

    void Init();
    bool isRewardedVideoValid() const;
    void rewardedVideo(std::function<void()> onAdsFinish, std::function<void()> onAdsFail);
    bool ProcessShopAndRecommendRewardAds(int type, std::function<void()> success,
                                          std::function<void()> fail);
    bool CanWatchVideo() const;
    /// The shop and recommendation videos counted for today: 0 when the last one was on another day.
    int WatchedToday() const;
    void ProcessInsertAds(const std::function<void()>& callback);

    void Update() override;

private:
    void LoadUnit(const std::string& unitId);
    /// A fresh advert for the unit in place of the held one (which goes at the next frame: it may be the
    /// one whose event is running).
    void ReplaceAndLoad(const std::string& unitId);
    engine::Routine RetryLater(std::string unitId);
    void Upload105(const std::string& operation, const std::string& adid) const;

    static inline AdsManager* sInstance = nullptr;
    std::shared_ptr<AdvertBackend> mBackend;
    std::map<std::string, std::unique_ptr<RewardAdvert>> interstitials;
    std::vector<std::unique_ptr<RewardAdvert>> mRetired;
    bool mRewardEarned = false;
};

}  // namespace rebound

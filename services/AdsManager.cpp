/*
 * Keeps a reward advert preloaded for the screens and pays its reward from Update. LoadUnit wires
 * an advert's events and requests it; on closing, the advert is retired, a new one starts loading,
 * and a flag tells Update to run the stored callback outside the advert's own event. Shop and
 * recommendation videos pass through ProcessShopAndRecommendRewardAds, which counts finished ones
 * per UTC day in GameData. Init has to run before an advert can be shown, since it sets the unit
 * id and the backend.
 */
#include "services/AdsManager.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/routine/ComponentRoutines.h"
#include "services/CompanySDKID.h"
#include "services/CompanySDKInterfaces.h"
#include "services/GameConfig.h"
#include "services/GameData.h"
#include "services/TimeUtil.h"
#include "services/desktop/DesktopAdvertBackend.h"

namespace rebound {
namespace {

// Held apart from the component, so a backend can be set before an instance exists. A running
// manager keeps its own until Init runs again.
std::shared_ptr<AdvertBackend>& InstalledBackend() {
    static std::shared_ptr<AdvertBackend> backend;
    return backend;
}

void Upload103(const std::string& operation, const std::string& entrance) {
    CompanySDKInterfaces::Statistics::Upload103Statistics(CompanySDKID::IDForProtocol103, operation, "",
                                                          entrance, "");
}

// Whole UTC dates: comparing the day of the month alone would count the same day a month later as today
// and refuse every video of it.
bool SameUtcDate(std::int64_t a, std::int64_t b) {
    return TimeUtil::TimeStamp2DateTime(a).SameDate(TimeUtil::TimeStamp2DateTime(b));
}

}  // namespace

AdsManager* AdsManager::instance() {
    if (sInstance) return sInstance;
    engine::Scene* scene = engine::Scene::Current();
    if (!scene) return nullptr;
    sInstance = &scene->Root().CreateChild(NODE_NAME).AddComponent<AdsManager>();
    return sInstance;
}

void AdsManager::ResetForTests() {
    sInstance = nullptr;
    InstalledBackend().reset();
}

void AdsManager::SetBackend(std::shared_ptr<AdvertBackend> backend) {
    InstalledBackend() = std::move(backend);
}

AdsManager::~AdsManager() {
    if (sInstance == this) sInstance = nullptr;
}

void AdsManager::Init() {
    const engine::Config& config = GameConfig::Instance();
    const bool channelPair = CompanySDKInterfaces::BuySDK::GetChannel() == "xiaomi";
    // Both ids switch together with the channel. INSERT_ID must be set before LoadUnit, whose
    // statistics carry it.
    APP_ID = config.GetString(channelPair ? GameConfig::ADS_CHANNEL_APP_ID : GameConfig::ADS_APP_ID);
    INSERT_ID = config.GetString(channelPair ? GameConfig::ADS_CHANNEL_UNIT_ID : GameConfig::ADS_UNIT_ID);
    mBackend = InstalledBackend() ? InstalledBackend() : std::make_shared<DesktopAdvertBackend>();
    mBackend->Initialize(APP_ID);
    // A second Init with the same unit keeps the advert already held.
    if (!interstitials.count(INSERT_ID)) LoadUnit(INSERT_ID);
}

void AdsManager::LoadUnit(const std::string& unitId) {
    std::unique_ptr<RewardAdvert> advert = mBackend->CreateAdvert(unitId);
    RewardAdvert::Events& events = advert->events;
    events.onLoaded = [this] { Upload105("ad_requst_re", "1"); };
    events.onFailedToLoad = [this, unitId](const std::string& reason) {
        Upload105("ad_requst_re", "-1");
        engine::Log::Warning("AdsManager interstitial.OnAdFailedToLoad {}", reason);
        engine::StartRoutine(*this, RetryLater(unitId));
    };
    events.onOpening = [this] { Upload105("f000", ""); };
    events.onLeftApplication = [this] { Upload105("a000", ""); };
    events.onRewarded = [this] { mRewardEarned = true; };
    events.onClosed = [this, unitId] {
        // The next advert is on its way before the reward is paid.
        ReplaceAndLoad(unitId);
        // An advert closed without a reward leaves the flag false, so the finish callback is not
        // run. mRewardEarned is then cleared so that it cannot count for the next advert.
        needRunOnAdsFinish = mRewardEarned;
        mRewardEarned = false;
    };
    // Moving the pointer leaves the advert where it is, so this reference stays valid. The map
    // entry and the handlers are in place before Load, so an answer given during that call finds
    // both.
    RewardAdvert& held = *advert;
    interstitials[unitId] = std::move(advert);
    Upload105("ad_requst", "");
    held.Load(GameConfig::Instance().GetString(GameConfig::ADS_PLACEMENT));
}

void AdsManager::ReplaceAndLoad(const std::string& unitId) {
    auto held = interstitials.find(unitId);
    if (held != interstitials.end()) {
        mRetired.push_back(std::move(held->second));
        interstitials.erase(held);
    }
    LoadUnit(unitId);
}

engine::Routine AdsManager::RetryLater(std::string unitId) {
    co_await engine::WaitSeconds{RETRY_SECONDS};
    ReplaceAndLoad(unitId);
}

void AdsManager::Upload105(const std::string& operation, const std::string& adid) const {
    CompanySDKInterfaces::Statistics::Upload105Statistics(IDForProtocol105, operation, INSERT_ID, "2", "",
                                                          "512", adid);
}

void AdsManager::Update() {
    mRetired.clear();
    if (!needRunOnAdsFinish) return;
    needRunOnAdsFinish = false;
    // Taken out and emptied before the call, so a callback that starts another video keeps the
    // delegate it has just stored.
    std::function<void()> finish = std::move(onAdsFinishDelegate);
    onAdsFinishDelegate = nullptr;
    if (finish) finish();
}

bool AdsManager::isRewardedVideoValid() const {
    auto held = interstitials.find(INSERT_ID);
    return held != interstitials.end() && held->second->IsLoaded();
}

void AdsManager::rewardedVideo(std::function<void()> onAdsFinish, std::function<void()> onAdsFail) {
    onAdsFailDelegate = std::move(onAdsFail);
    onAdsFinishDelegate = std::move(onAdsFinish);
    if (!isRewardedVideoValid()) return;
    interstitials[INSERT_ID]->Show();
}

bool AdsManager::CanWatchVideo() const {
    return WatchedToday() < DAILY_VIDEOS;
}

int AdsManager::WatchedToday() const {
    GameData& data = GameData::GetInstance();
    const std::int64_t last = data.GetLong(WATCH_TIME_KEY, 0);
    // With nothing stored the last time is 0, a date in 1970, so the result is 0. A count from an
    // earlier day is ignored here, not erased.
    if (!SameUtcDate(TimeUtil::GetNowTimeStamp(), last)) return 0;
    return data.GetInt(WATCH_COUNT_KEY, 0);
}

bool AdsManager::ProcessShopAndRecommendRewardAds(int type, std::function<void()> success,
                                                  std::function<void()> fail) {
    if (!CanWatchVideo()) return true;
    Upload103("bricks_video_start", std::to_string(type));
    // The video is counted in the finish callback, so one closed early does not use up any of the
    // day's ten.
    rewardedVideo(
        [type, success = std::move(success)] {
            Upload103("video_watch", std::to_string(type - 1));
            GameData& data = GameData::GetInstance();
            const std::int64_t now = TimeUtil::GetNowTimeStamp();
            // Compared before the new time is written: 4 videos today become 5, while 10 from
            // yesterday become 1.
            const bool today = SameUtcDate(data.GetLong(WATCH_TIME_KEY, 0), now);
            data.SetInt(WATCH_COUNT_KEY, today ? data.GetInt(WATCH_COUNT_KEY, 0) + 1 : 1);
            data.SetLong(WATCH_TIME_KEY, now);
            if (success) success();
        },
        [fail = std::move(fail)] {
            if (fail) fail();
        });
    return true;
}

void AdsManager::ProcessInsertAds(const std::function<void()>& callback) {
    if (callback) callback();
}

}  // namespace rebound

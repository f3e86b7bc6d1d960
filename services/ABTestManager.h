#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

namespace rebound {

/// Remote A/B values: one fetch per run three seconds after Init, the delivered values kept in the
/// player store so they are known from the start of the next run, reads answered from the store or the
/// default. A component on the node "ABTestManager" under the scene root, which is also the address the
/// native side answers to.
class ABTestManager : public engine::Component {
public:
    static constexpr const char* NODE_NAME = "ABTestManager";
    static constexpr const char* ANSWER_METHOD = "OnFetchFinish";
    static constexpr const char* LOCAL_DATA_PREFIX = "GameKivoRemoteConfig.LocalData.";
    static constexpr const char* LAST_FETCH_TIME_KEY = "CompanySDK.LastFectchTime";
    static constexpr float FETCH_DELAY_SECONDS = 3.0f;

    /// Keys and their defaults, in the order the values are copied.
    using Defaults = std::vector<std::pair<std::string, std::string>>;

    /// Made under the current scene's root on first use; none without a scene.
    static ABTestManager* Instance();
    static void ResetForTests();
    ~ABTestManager() override;

    std::vector<int> Sids;
    Defaults defaults;
    std::function<void(bool)> OnFetchFinishAction;

    void Init(int Cid, int IDForProtocol19, std::vector<int> sids, Defaults defaultValues,
              std::function<void(bool)> onFetchFinishAction);
    void Fetch(std::function<void(bool)> onFetchFinishAction);
    void OnFetchFinish(const std::string& status);
    void UpdateLocalValue();
    /// The stored value of key, or its default; a key without a default is a programming error.
    std::string GetStringValue(const std::string& key) const;

private:
    engine::Routine FetchLater();
    static inline ABTestManager* sInstance = nullptr;
};

}  // namespace rebound

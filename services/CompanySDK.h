#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

namespace rebound {

/// The owner of the activity report (protocol 19): one report at every start, and one more whenever
/// eight hours have passed since the last, checked every minute. A component on the node "CompanySDK"
/// under the scene root, made on first use.
class CompanySDK : public engine::Component {
public:
    static constexpr const char* NODE_NAME = "CompanySDK";
    static constexpr const char* IS_NEW_USER_KEY = "CompanySDK.IsNewUser";
    static constexpr const char* LAST_UPLOAD_19_KEY = "CompanySDK.LastUpload19Time";
    static constexpr int REPORT_INTERVAL_SECONDS = 28800;

    /// The instance, made under the current scene's root on first use; none without a scene.
    static CompanySDK* Instance();
    static void ResetForTests();
    ~CompanySDK() override;

    bool IsNewUser = true;
    bool IsOldUserWithoutCompanySDK = false;
    std::string Channel = "200";

    void Init(bool isOldUserWithoutCompanySDK);
    void InitIsNewUser();
    void Upload19Statistics();
    engine::Routine Upload19ProtocolLoop();
    /// Milliseconds since 1970 UTC from the device clock.
    static std::int64_t getTimestamp();

private:
    static inline CompanySDK* sInstance = nullptr;
};

}  // namespace rebound

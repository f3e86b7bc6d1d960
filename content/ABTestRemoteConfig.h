#pragma once

#include <string>

namespace rebound {

/// The game's one remote experiment, the level order: registered with the A/B service at start, the
/// player's group recorded once per install and build, and reported to analytics.
class ABTestRemoteConfig {
public:
    ABTestRemoteConfig() = delete;

    static constexpr const char* LevelOrderTag = "difficulty_number";
    static constexpr const char* DEFAULT_VALUE = "002a";
    static constexpr int EXPERIMENT_ID = 724;
    static constexpr const char* VERSION_KEY = "version_2.3_14";
    static constexpr const char* SUCCESS_KEY = "Get_ABValue_Success";
    static constexpr const char* VALUE_KEY = "ABTestValueKey";

    /// The bundle version check, then the A/B service's Init with the experiment and its default.
    static void InitABTest();
    static void onFetchFinishAction(bool success);
    /// The group to record: the stored one if there is one, else 1 for "002b" and 0 for anything else.
    static int GroupValue();
};

}  // namespace rebound

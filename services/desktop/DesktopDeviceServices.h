#pragma once

#include <filesystem>

#include "engine/native/NativeClass.h"

namespace rebound {

/// The install-channel service on desktop: the channel and user type of the settings; the user type
/// reads -1 until userTypeDelay real seconds of the run have passed.
class DesktopBuySDK : public engine::NativeClass {
public:
    DesktopBuySDK();
};

/// The A/B service on desktop: a fetch is answered with the configured status after the configured
/// delay (or never), and the configured values are what it holds.
class DesktopABTest : public engine::NativeClass {
public:
    DesktopABTest();
};

/// Registers every desktop native class under the name the game calls it by; statistics go to
/// dataDir/stats.jsonl (an empty dataDir writes none).
void RegisterDesktopDeviceServices(const std::filesystem::path& dataDir);

}  // namespace rebound

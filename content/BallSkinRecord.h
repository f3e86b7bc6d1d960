#pragma once

#include <vector>

namespace rebound {

/// The player's ball skins: the owned list ("ball_skin_list", {"excel":[ids]}) and the skin in use
/// ("current_ball_skin_id"). Skin 1 is everybody's, so it is owned even when the stored list lacks it.
class BallSkinRecord {
public:
    BallSkinRecord() = delete;

    static constexpr const char* OWNED_KEY = "ball_skin_list";
    static constexpr const char* CURRENT_KEY = "current_ball_skin_id";
    static constexpr int FIRST_SKIN = 1;

    /// The owned skin ids in the order they were bought, skin 1 among them. An unreadable stored list is
    /// logged and reads as skin 1 alone; it is left in storage until the next purchase rewrites it.
    static std::vector<int> Owned();
    static bool Owns(int skinId);
    /// Adds the skin to the owned list and stores it; the list only grows.
    static void AddOwned(int skinId);

    static int Current();
    static void SetCurrent(int skinId);
};

}  // namespace rebound

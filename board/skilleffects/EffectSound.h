#pragma once

namespace rebound {

/// The ray sound of the clearing effects. It goes to the sound manager's ray family, whose own limit keeps
/// a volley of ray passes from stacking up; every request is counted for tests, as BoardSound does.
class EffectSound {
public:
    static void PlayRay();
    static int RayCount();
    static void ResetCounts();
};

}  // namespace rebound

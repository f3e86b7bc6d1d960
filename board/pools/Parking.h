#pragma once

namespace engine {
class Node;
}

namespace rebound {

/// Parks pooled objects out of view by a large vertical offset instead of deactivating them, so their
/// components stay ready and no enable/disable hooks run.
class Parking {
public:
    static constexpr float PARK_OFFSET = 200001.0f;
    static constexpr float PARKED_THRESHOLD = 100000.0f;

    static bool IsParked(const engine::Node& node);
    static void Hide(engine::Node& node);
    static void Show(engine::Node& node);
};

}  // namespace rebound

#pragma once

#include <map>
#include <string_view>
#include <vector>

#include "engine/core/Vec2.h"

namespace engine {
class Node;
}

namespace rebound {

class BrickGameBase;

/// Plays the board's short-lived visuals: a spark where a ball bounces, a beam along a row or a column
/// when a ray fires, and the earthquake. Sparks come from a fixed ring and beams from one object per line
/// and kind, so a storm of bounces costs no allocations once warm.
class CollideEffectManager {
public:
    static constexpr int MAX_COLLIDE_EFFECT_COUNT = 10;
    /// The shortest time between two beams on the same line.
    static constexpr float PLAY_EFFECT_DURATION = 0.4f;
    static constexpr float SPARK_SECONDS = 0.5f;
    static constexpr float BEAM_SECONDS = 0.3f;
    static constexpr float EARTHQUAKE_SECONDS = 3.0f;
    static constexpr std::string_view EFFECT_CONTAINER = "effectContainer";

    static CollideEffectManager& Instance();
    /// Forgets the board and every effect object (which belong to the board's tree); for tests.
    static void Reset();

    /// Binds the board: its child "effectContainer" holds the effects, else one is made under its bricks.
    void Init(BrickGameBase& game);
    /// A spark at a world position; nothing while the board's effects are off or its scene is never drawn.
    void PlayCollideEffect(engine::Vec2 position);
    void PlayHorizontalClearEffect(float positionY, bool isClearAll);
    void PlayVerticalClearEffect(float positionX, bool isClearAll);
    void PlayEarchquakeEffect();

    BrickGameBase* m_BrickGame = nullptr;
    engine::Node* m_EffectContainer = nullptr;
    /// Oldest first once the ring has wrapped: the next spark reuses colliderEffectPool[mNextSpark].
    std::vector<engine::Node*> colliderEffectPool;
    std::map<float, engine::Node*> m_HorizontalClearEffectDic;
    std::map<float, engine::Node*> m_HorizontalClearAllEffectDic;
    std::map<float, engine::Node*> m_VerticalClearEffectDic;
    std::map<float, engine::Node*> m_VerticalClearAllEffectDic;
    std::map<float, double> mPlayHorizontalEffectTime;
    std::map<float, double> mPlayVerticalEffectTime;
    engine::Node* m_Earthquake = nullptr;

private:
    CollideEffectManager() = default;
    void Forget();
    engine::Vec2 BoardOriginInContainer() const;
    engine::Node* Create(std::string_view path);
    /// Whether a beam on this line may start now; records the start when it may.
    static bool Throttle(std::map<float, double>& times, float key);
    void PlayBeam(std::map<float, engine::Node*>& table, std::string_view path, float key, engine::Vec2 local,
                  bool horizontal);

    std::size_t mNextSpark = 0;
};

}  // namespace rebound

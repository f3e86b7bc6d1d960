#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Vec2.h"
#include "engine/render/DrawList.h"
#include "engine/render/Image.h"
#include "engine/render/particles/ColorGradient.h"

namespace engine {

/// Emits short-lived particles from its node's pivot and draws them as soft discs in the node's space, so
/// they move, turn and scale with the node. Particles live in a fixed pool: once the pool is made (at the
/// first play, or by SetCapacity), emitting, updating and drawing allocate nothing; births beyond the pool
/// are dropped. Its random draws come from its own generator, never the game's, so effects cannot change a
/// round's outcome. In a scene that is never drawn it emits nothing.
class ParticleSystem : public Component {
public:
    // ---- emission ----
    /// Particles per second while emitting.
    float rate = 0.0f;
    /// Particles emitted at once by every Play.
    int burst = 0;
    /// Seconds of emission after Play; ignored when looping.
    float duration = 1.0f;
    /// Emits until stopped.
    bool loop = false;
    /// Plays whenever the node is shown.
    bool playOnEnable = true;
    /// Births are spread over a disc of this radius around the pivot.
    float emitRadius = 0.0f;

    // ---- each particle ----
    float lifetimeMin = 0.5f;
    float lifetimeMax = 0.5f;
    /// Local units per second.
    float speedMin = 100.0f;
    float speedMax = 100.0f;
    /// Centre of the cone of directions, degrees counter-clockwise from the node's x axis.
    float direction = 90.0f;
    /// Full width of the cone in degrees: 360 throws every way.
    float spread = 360.0f;
    /// Local units per second squared.
    Vec2 gravity;
    /// Fraction of its speed a particle loses per second.
    float drag = 0.0f;
    /// Diameter in local units at birth and at death, mixed linearly over the life.
    float sizeStart = 10.0f;
    float sizeEnd = 0.0f;
    /// Colour over the life, multiplied by the tint.
    ColorGradient colorOverLife;
    Color tint;
    ImageShape shape = ImageShape::Glow;
    BlendMode blend = BlendMode::Additive;

    /// Makes the pool hold capacity particles, dropping the living ones. Call while building the effect.
    void SetCapacity(int capacity);
    int Capacity() const { return static_cast<int>(mPool.size()); }
    /// Restarts: drops the living particles, starts the emission clock and emits the burst.
    void Play();
    /// Ends the emission; the living particles run out their lives.
    void Stop();
    /// Drops every living particle at once.
    void Clear() { mAlive = 0; }
    /// Emits count particles now (as far as the pool has room).
    void Emit(int count);
    /// Restarts the random sequence, so a replay looks the same.
    void Seed(std::uint32_t seed) { mRandom = seed == 0 ? 1u : seed; }

    int AliveCount() const { return mAlive; }
    bool IsEmitting() const { return mEmitting; }
    /// Emitting, or particles still alive.
    bool IsPlaying() const { return mEmitting || mAlive > 0; }

    /// Advances by seconds: births, motion, deaths. Update calls it with the frame's delta.
    void Step(float seconds);
    /// Appends one draw command per living particle, its alpha multiplied by alpha.
    void AppendDrawCommands(float alpha, DrawList& list) const;

    void OnEnable() override;
    void Update() override;

private:
    struct Particle {
        Vec2 position;  // from the pivot, in local units
        Vec2 velocity;
        float age;
        float life;
    };
    static constexpr int DEFAULT_CAPACITY = 64;

    float NextUnit();
    float Between(float a, float b) { return a + (b - a) * NextUnit(); }

    std::vector<Particle> mPool;
    bool mSized = false;
    int mAlive = 0;
    bool mEmitting = false;
    float mEmitClock = 0.0f;
    float mEmitDebt = 0.0f;
    std::uint32_t mRandom = 0x9E3779B9u;
};

}  // namespace engine

#pragma once

#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Vec2.h"

namespace engine {
class Image;
class Node;
class ParticleSystem;
struct ImageLayer;
}  // namespace engine

namespace rebound {

/// A short burst of shapes: each particle (a child with an Image, or a layer of an ImageLayers) moves out
/// along its direction, turns, scales and fades over the duration, and the particle systems it drives are
/// restarted with it. Sparks, breaks, ray hits, explosions, beams and the tag gift are all bursts. It
/// starts whenever its node is shown. In a scene that is never drawn it only keeps its time.
class BurstEffect : public engine::Component {
public:
    enum class EndAction { Stay, Deactivate };

    float duration = 0.5f;
    /// Distance each particle covers, in local units.
    float travel = 0.0f;
    engine::Vec2 startScale{1.0f, 1.0f};
    engine::Vec2 endScale{1.0f, 1.0f};
    /// How sharply the motion and scaling slow down: 2 eases out, higher values burst out faster.
    float easePower = 2.0f;
    /// Degrees each moving particle turns over the duration, every other one the opposite way.
    float spin = 0.0f;
    /// What happens to the effect's node when the burst has run out.
    EndAction endAction = EndAction::Deactivate;

    /// Registers a child whose Image the burst animates; direction is a unit vector (zero: stays put).
    void AddParticle(engine::Node& particle, engine::Vec2 direction);
    /// Registers a layer, animated as a child in its place would be: a burst of many shapes is one node.
    void AddParticle(engine::ImageLayer& particle, engine::Vec2 direction);
    /// A particle system that plays with the burst and takes its colour.
    void AddParticleSystem(engine::ParticleSystem& system);
    /// Gives every particle this colour, each keeping its own opacity, and tints the particle systems.
    void SetColor(engine::Color color);
    /// Restarts from the beginning.
    void Play();
    /// Ends the burst now, end action included.
    void Stop();
    bool IsPlaying() const { return mPlaying; }

    void OnEnable() override;
    void Update() override;

private:
    struct Particle {
        // One of the two.
        engine::Node* node;
        engine::ImageLayer* layer;
        engine::Image* image;
        engine::Vec2 home;
        engine::Vec2 direction;
        engine::Color color;
        float homeRotation;
        float spin;  // +1 or -1
    };
    /// Whether the particles are moved and faded: not in a scene that is never drawn.
    bool Animated();
    void Apply(float t);

    std::vector<Particle> mParticles;
    std::vector<engine::ParticleSystem*> mSystems;
    double mStartedAt = 0.0;
    bool mPlaying = false;
};

}  // namespace rebound

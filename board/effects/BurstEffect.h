#pragma once

#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Vec2.h"

namespace engine {
class Image;
class Node;
}  // namespace engine

namespace rebound {

/// A short burst of flat shapes: each particle (a child with an Image) moves out along its direction,
/// scales and fades over the duration. Sparks, breaks, ray hits, beams and the tag gift are all bursts.
/// It starts whenever its node is shown.
class BurstEffect : public engine::Component {
public:
    enum class EndAction { Stay, Deactivate };

    float duration = 0.5f;
    /// Distance each particle covers, in local units.
    float travel = 0.0f;
    engine::Vec2 startScale{1.0f, 1.0f};
    engine::Vec2 endScale{1.0f, 1.0f};
    /// What happens to the effect's node when the burst has run out.
    EndAction endAction = EndAction::Deactivate;

    /// Registers a child whose Image the burst animates; direction is a unit vector (zero: stays put).
    void AddParticle(engine::Node& particle, engine::Vec2 direction);
    /// Gives every particle this colour, each keeping its own opacity.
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
        engine::Node* node;
        engine::Image* image;
        engine::Vec2 home;
        engine::Vec2 direction;
        engine::Color color;
    };
    void Apply(float t);

    std::vector<Particle> mParticles;
    double mStartedAt = 0.0;
    bool mPlaying = false;
};

}  // namespace rebound

#pragma once

#include <optional>

#include "engine/physics/Collider2D.h"

namespace engine {

/// A disc; its radius is half the rect's shorter side unless set, and scales with the node's larger scale.
class CircleCollider2D final : public Collider2D {
public:
    float Radius() const;
    /// In local units. Takes effect at once on an attached collider.
    void SetRadius(float radius);

    ColliderShape LocalShape() const override;

private:
    std::optional<float> mRadius;
};

}  // namespace engine

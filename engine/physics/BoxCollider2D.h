#pragma once

#include <optional>

#include "engine/physics/Collider2D.h"

namespace engine {

/// A rectangle, the node's rect unless a size is set; scaled and rotated with the node.
class BoxCollider2D final : public Collider2D {
public:
    Vec2 Size() const;
    /// In local units. Takes effect at once on an attached collider.
    void SetSize(Vec2 size);

    ColliderShape LocalShape() const override;

private:
    std::optional<Vec2> mSize;
};

}  // namespace engine

#pragma once

#include <array>

#include "engine/core/Vec2.h"

namespace engine {

class Collider2D;
class Node;
class Rigidbody2D;

/// One side's view of a solid contact, in board units. The receiving component's own collider is
/// `ownCollider`; everything else describes the other side.
struct Collision2D {
    /// The other collider; null in an exit when the other collider was destroyed meanwhile.
    Collider2D* collider = nullptr;
    /// The other collider's node; null when `collider` is.
    Node* node = nullptr;
    /// The other collider's rigid body; null for a collider without one (it sits on a static body).
    Rigidbody2D* rigidbody = nullptr;
    /// The collider of the receiving side.
    Collider2D* ownCollider = nullptr;
    /// Contact points in world (canvas) space; an exit has none.
    std::array<Vec2, 2> points{};
    int pointCount = 0;
    /// Unit normal pointing from the other collider into the receiving body, so that a body approaching the
    /// other has Dot(velocity, normal) < 0; zero in an exit.
    Vec2 normal;
    /// The receiving body's velocity minus the other's when the contact began or ended, in units/s.
    Vec2 relativeVelocity;
};

}  // namespace engine

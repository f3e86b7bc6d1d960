#include <cmath>
#include <numbers>

#include "board/Brick.h"
#include "board/BrickGameBase.h"
#include "engine/core/Node.h"
#include "engine/physics/Collider2D.h"

namespace rebound {
namespace {

constexpr float CORNER_CONTACT_RATIO = 0.65f;
constexpr double kQuarterPi = std::numbers::pi / 4.0;
// Contact normals are floats: an angle one rounding error away from an exact half step (22.5°, 67.5°, …)
// still counts as the half step, so that the tie goes to the even neighbour as intended.
constexpr double kHalfTolerance = 1e-5;

double RoundHalfEven(double q) {
    const double below = std::floor(q);
    if (std::abs(q - below - 0.5) < kHalfTolerance) return std::fmod(below, 2.0) == 0.0 ? below : below + 1.0;
    return std::nearbyint(q);
}

// Only a solid brick that is still standing continues a face: a broken brick or one the ball passes
// through leaves a real corner behind.
bool ContinuesFace(const Brick* brick) {
    if (!brick || brick->erased) return false;
    const engine::Collider2D* collider = const_cast<Brick*>(brick)->GetCollider();
    return collider && !collider->IsTrigger() && collider->IsActiveAndEnabled();
}

}  // namespace

engine::Vec2 BrickGameBase::FixCollideNormal(engine::Vec2 normal) {
    const double q =
        RoundHalfEven(std::atan2(static_cast<double>(normal.y), static_cast<double>(normal.x)) / kQuarterPi);
    return {static_cast<float>(std::cos(q * kQuarterPi)), static_cast<float>(std::sin(q * kQuarterPi))};
}

engine::Vec2 BrickGameBase::FixCollideNormal(engine::Vec2 normal, const Brick* brick,
                                             engine::Vec2 hitPosInWorld) const {
    const engine::Vec2 n = FixCollideNormal(normal);
    int ix = static_cast<int>(std::lround(n.x));
    int iy = static_cast<int>(std::lround(n.y));
    if (ix == 0 || iy == 0 || !brick) return n;

    // Only contacts near the brick's corner consult the neighbours. The radius scales with the brick: 0.65
    // of (cell + padding) would reach past the corner of a 90-unit brick (63.6 from its centre) and no
    // contact would ever qualify, so the same proportion is taken of the brick's own side.
    const engine::Vec2 h = brick->Transform().WorldToLocal(hitPosInWorld);
    if (h.Length() < static_cast<float>(m_CellSize) * CORNER_CONTACT_RATIO) return n;
    const int row = brick->row;
    const int col = brick->col;
    if (row < 0 || row >= mVisibleRowsTop || col < 0 || col >= m_Cols || BrickAt(row, col) != brick) return n;

    const int vRow = row + (h.y > 0.0f ? 1 : -1);
    const Brick* v = vRow >= 0 && vRow < mVisibleRowsTop ? BrickAt(vRow, col) : nullptr;
    const Brick* hb = BrickAt(row, col + (h.x > 0.0f ? 1 : -1));
    if (ContinuesFace(v)) {
        if (h.x > 0.0f ? v->hasRightEdge() && brick->hasRightEdge()
                       : v->hasLeftEdge() && brick->hasLeftEdge())
            iy = 0;
    }
    if (ContinuesFace(hb)) {
        if (h.y > 0.0f ? hb->hasUpEdge() && brick->hasUpEdge() : hb->hasDownEdge() && brick->hasDownEdge())
            ix = 0;
    }
    if (ix != 0 || iy != 0) return engine::Vec2{static_cast<float>(ix), static_cast<float>(iy)}.Normalized();
    return n.Normalized();
}

}  // namespace rebound

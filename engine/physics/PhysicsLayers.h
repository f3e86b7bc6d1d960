#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

/// The 32 named collision layers of the game and the matrix of which layers collide. Shared by every
/// physics world of the process, like a project setting; every pair of layers collides until told otherwise.
class PhysicsLayers {
public:
    static constexpr int kCount = 32;

    /// Names a layer; throws std::logic_error for a layer outside 0–31.
    static void SetName(int layer, std::string name);
    /// The layer with that name, or -1 when no layer has it.
    static int NameToLayer(std::string_view name);
    /// The layer's name; empty for an unnamed layer.
    static const std::string& LayerToName(int layer);

    /// Whether colliders on layers a and b may touch; symmetric. Existing contacts are re-filtered at the
    /// next step of each world.
    static void SetLayerCollision(int a, int b, bool collide);
    static bool LayersCollide(int a, int b);
    /// Bit set of the layers that collide with the given one.
    static std::uint32_t CollisionMask(int layer);

    /// Bit of one layer; 0 for -1 (what NameToLayer answers for an unknown name), so an unknown name masks
    /// nothing.
    static std::uint32_t MaskOf(int layer);
    /// Bits of the named layers; unknown names add nothing.
    static std::uint32_t GetMask(std::initializer_list<std::string_view> names);

    /// Grows whenever the matrix changes; worlds compare it to know when to re-filter.
    static std::uint32_t Version();
    /// Back to layer 0 named "Default", all others unnamed, everything colliding. For tests.
    static void Reset();
};

}  // namespace engine

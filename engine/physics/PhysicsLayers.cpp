/*
 * Keeps one table for the whole process, with a name and a 32-bit collision mask per layer.
 * SetLayerCollision writes both halves of the matrix, so LayersCollide answers the same in either
 * order. The version grows with each such call and with Reset, so a reader can compare it with a
 * remembered value to notice a change; renaming a layer leaves it alone.
 */
#include "engine/physics/PhysicsLayers.h"

#include <array>
#include <stdexcept>

namespace engine {
namespace {

struct LayerTable {
    std::array<std::string, PhysicsLayers::kCount> names;
    // Row i holds the layers that collide with layer i.
    std::array<std::uint32_t, PhysicsLayers::kCount> masks;
    std::uint32_t version = 0;

    LayerTable() { Reset(); }
    void Reset() {
        names.fill({});
        names[0] = "Default";
        masks.fill(0xFFFFFFFFu);
        // Counts on instead of returning to zero, so a version remembered before the reset no
        // longer matches.
        ++version;
    }
};

LayerTable& Table() {
    // Built on first use, so it is ready even for calls made during static initialisation.
    static LayerTable table;
    return table;
}

void Check(int layer, const char* where) {
    if (layer < 0 || layer >= PhysicsLayers::kCount) {
        throw std::logic_error(std::string("PhysicsLayers::") + where + ": layer " + std::to_string(layer) +
                               " is outside 0-31");
    }
}

}  // namespace

void PhysicsLayers::SetName(int layer, std::string name) {
    Check(layer, "SetName");
    Table().names[static_cast<std::size_t>(layer)] = std::move(name);
}

int PhysicsLayers::NameToLayer(std::string_view name) {
    // Unnamed layers hold an empty string, so an empty search would otherwise match the first of
    // them.
    if (name.empty()) return -1;
    const auto& names = Table().names;
    for (std::size_t i = 0; i < names.size(); ++i) {
        // When two layers share a name, the lower number wins.
        if (names[i] == name) return static_cast<int>(i);
    }
    return -1;
}

const std::string& PhysicsLayers::LayerToName(int layer) {
    Check(layer, "LayerToName");
    return Table().names[static_cast<std::size_t>(layer)];
}

void PhysicsLayers::SetLayerCollision(int a, int b, bool collide) {
    Check(a, "SetLayerCollision");
    Check(b, "SetLayerCollision");
    LayerTable& table = Table();
    auto& rowA = table.masks[static_cast<std::size_t>(a)];
    auto& rowB = table.masks[static_cast<std::size_t>(b)];
    // For layers 1 and 3, row 1 changes bit 3 (value 8) and row 3 changes bit 1 (value 2). With a
    // equal to b both references are the same row, and the second write changes nothing more.
    if (collide) {
        rowA |= MaskOf(b);
        rowB |= MaskOf(a);
    } else {
        rowA &= ~MaskOf(b);
        rowB &= ~MaskOf(a);
    }
    ++table.version;
}

bool PhysicsLayers::LayersCollide(int a, int b) {
    // Both numbers must already be in range, as they are used here without Check.
    return (Table().masks[static_cast<std::size_t>(a)] >> b) & 1u;
}

std::uint32_t PhysicsLayers::CollisionMask(int layer) {
    Check(layer, "CollisionMask");
    return Table().masks[static_cast<std::size_t>(layer)];
}

std::uint32_t PhysicsLayers::MaskOf(int layer) {
    if (layer < 0 || layer >= kCount) return 0;
    return 1u << static_cast<unsigned>(layer);
}

std::uint32_t PhysicsLayers::GetMask(std::initializer_list<std::string_view> names) {
    std::uint32_t mask = 0;
    // An unknown name gives -1, which MaskOf turns into 0, so it adds nothing; names of layers 0
    // and 3 give 1 | 8 = 9.
    for (std::string_view name : names) mask |= MaskOf(NameToLayer(name));
    return mask;
}

std::uint32_t PhysicsLayers::Version() {
    return Table().version;
}

void PhysicsLayers::Reset() {
    Table().Reset();
}

}  // namespace engine

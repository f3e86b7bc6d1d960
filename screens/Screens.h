#pragma once

namespace engine {
class Node;
class PhysicsWorld;
}  // namespace engine

namespace rebound {

class LayerManager;

/// Builds every configured screen under container, inactive, appends them to the manager's layers and
/// registers the general dialogs' templates. The manager's InitLayers comes next.
void BuildScreens(LayerManager& manager, engine::Node& container, engine::PhysicsWorld& world);

}  // namespace rebound

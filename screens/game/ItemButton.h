#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vec2.h"

namespace engine {
class Node;
}

namespace rebound {

class ActiveItem;
class BrickGame;

/// One button of the item bar with its looks: the normal tile, the gold highlight of the item's first
/// level with its "FREE" tag, the lock with the level that opens it, the item's icon and, under it, its
/// price beside a gem or the count held.
class ItemButton {
public:
    ItemButton() = delete;

    static constexpr float SIZE = 150.0f;

    /// Builds the button of itemId centred at a canvas point under parent, acting on game.
    static ActiveItem& Build(engine::Node& parent, int itemId, engine::Vec2 center, BrickGame& game);
};

/// Puts the item's picture on its image once the content tables are loaded (they load after the screens
/// are built).
class ItemIcon : public engine::Component {
public:
    int itemId = 0;
    void Start() override;
};

}  // namespace rebound

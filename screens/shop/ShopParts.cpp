#include "screens/shop/ShopParts.h"

#include "engine/core/Node.h"
#include "screens/ScreenParts.h"
#include "ui/Layout.h"

namespace rebound {

engine::Node& ShopParts::GemAt(engine::Node& parent, std::string name, engine::Vec2 position, float size) {
    engine::Node& slot = Layout::Centered(parent, std::move(name), {size, size}, position);
    // The icon is placed on a point of the tree it is built in; the slot's own point keeps it centred there.
    ScreenParts::GemIcon(slot, "icon", slot.Transform().WorldPosition(), size);
    return slot;
}

}  // namespace rebound

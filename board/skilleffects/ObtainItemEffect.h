#pragma once

#include <functional>

#include "board/skilleffects/EffectBase.h"

namespace rebound {

/// Hands the player itemNum of item itemId, without the obtained-item popup. Casts once.
class ObtainItemEffect final : public EffectBase {
public:
    /// Adds num of an item to the inventory; false when the item table has no such item. Installed by the
    /// content at start-up (the board cannot see the inventory); tests set and clear it directly.
    using AddItemHook = std::function<bool(int itemId, int num)>;
    static inline AddItemHook sAddItem;

    explicit ObtainItemEffect(std::string_view param);

    int itemId = 0;
    int itemNum = 0;

    void ProcessEffect(BrickGameBase& brickGame, AffectList& affectList) override;
    void Reset() override;
    std::string_view ClassName() const override { return "ObtainItemEffect"; }

protected:
    std::vector<IntField> Fields() override;

private:
    bool mFired = false;
};

}  // namespace rebound

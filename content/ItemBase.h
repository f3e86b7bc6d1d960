#pragma once

#include <memory>

#include "board/SkillBase.h"

namespace rebound {

class Brick;
class NormalSkill;

/// An item of the item table: what it casts, and the brick that carries it when there is one.
class ItemBase {
public:
    virtual ~ItemBase();
    ItemBase(const ItemBase&) = delete;
    ItemBase& operator=(const ItemBase&) = delete;

    /// Casts the item's skill with the same arguments; without a skill it does nothing.
    virtual void UseItem(BrickGameBase& brickGame, AffectList& affectList);

    /// Takes the skill and links it back to this item.
    void SetSkill(std::unique_ptr<NormalSkill> skill);
    NormalSkill* GetSkill() const { return mSkill.get(); }
    void SetBrick(Brick* carrier) { brick = carrier; }

    const int itemId;
    Brick* brick = nullptr;

protected:
    explicit ItemBase(int id);

private:
    std::unique_ptr<NormalSkill> mSkill;
};

/// The one kind of item the game makes.
class NormalItem final : public ItemBase {
public:
    explicit NormalItem(int id) : ItemBase(id) {}
};

}  // namespace rebound

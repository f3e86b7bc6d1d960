/*
 * Holds an item's skill and hands each use of the item on to it.
 */
#include "content/ItemBase.h"

#include "content/NormalSkill.h"

namespace rebound {

ItemBase::ItemBase(int id) : itemId(id) {}

// Defined here because destroying the skill needs the full NormalSkill type, which the header only
// declares.
ItemBase::~ItemBase() = default;

void ItemBase::UseItem(BrickGameBase& brickGame, AffectList& affectList) {
    if (mSkill) mSkill->CastSkill(brickGame, affectList);
}

void ItemBase::SetSkill(std::unique_ptr<NormalSkill> skill) {
    mSkill = std::move(skill);
    if (mSkill) mSkill->item = this;
}

}  // namespace rebound

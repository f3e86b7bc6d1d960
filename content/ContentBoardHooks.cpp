/*
 * Answers the board's questions about bricks, levels, ball skins and gifts from the content
 * tables. Install registers the functions with the board's hooks, and each one does its lookup
 * when called, so rows loaded later are seen without installing again. An id without a row gives a
 * null, empty or false result, except in IsAffectGame, where it gives true.
 */
#include "content/ContentBoardHooks.h"

#include "board/skilleffects/ObtainItemEffect.h"
#include "content/BallSkinData.h"
#include "content/ItemData.h"
#include "content/ItemManager.h"
#include "content/ItemType.h"
#include "content/LevelData.h"
#include "content/SkillManager.h"

namespace rebound {

void ContentBoardHooks::Install() {
    BoardContent::Install(&ContentBoardHooks::PassiveSkillFor, &ContentBoardHooks::IsAffectGame);
    BoardLevels::Install(&ContentBoardHooks::FindLevel);
    ObtainItemEffect::sAddItem = &ContentBoardHooks::AddObtainedItem;
    BoardContent::InstallBallSkins([](int skinId) -> std::optional<BoardContent::BallSkin> {
        const BallSkinData* row = BallSkinData::Instance().Find(skinId);
        if (!row) return std::nullopt;
        return BoardContent::BallSkin{row->icon, row->radius};
    });
}

void ContentBoardHooks::Uninstall() {
    BoardContent::Reset();
    BoardLevels::Reset();
    ObtainItemEffect::sAddItem = nullptr;
}

bool ContentBoardHooks::AddObtainedItem(int itemId, int num) {
    if (!ItemData::Instance().Find(itemId)) return false;
    // A brick's gift arrives without the popup; the item bar shows the new count.
    ItemManager::Instance().AddItem(itemId, num, false);
    return true;
}

std::unique_ptr<SkillBase> ContentBoardHooks::PassiveSkillFor(int brickType) {
    const ItemData* row = ItemData::Instance().Find(brickType);
    // The brick type is used directly as the item id, so the type test keeps an active item that
    // has the same number from lending its skill to a brick.
    if (!row || row->type != static_cast<int>(ItemType::Passive)) return nullptr;
    return SkillManager::Instance().GetSkillById(row->skill);
}

bool ContentBoardHooks::IsAffectGame(int brickType) {
    const ItemData* row = ItemData::Instance().Find(brickType);
    return !row || row->affectGame == 1;
}

std::optional<BoardLevelRow> ContentBoardHooks::FindLevel(int levelId) {
    const LevelData* row = LevelData::Instance().Find(levelId);
    if (!row) return std::nullopt;
    return BoardLevelRow{row->id, row->name, row->ballNum, row->maxScore};
}

}  // namespace rebound

/*
 * Fills and empties the content tables as one group. The tables are separate singletons and this
 * object holds no state of its own, so both methods only fix which tables take part and in what
 * order.
 */
#include "content/ExcelDataManager.h"

#include "content/BallSkinData.h"
#include "content/ContentBoardHooks.h"
#include "content/EffectData.h"
#include "content/ItemData.h"
#include "content/LevelData.h"
#include "content/ShopData.h"
#include "content/SkillData.h"

namespace rebound {

ExcelDataManager& ExcelDataManager::Instance() {
    static ExcelDataManager instance;
    return instance;
}

void ExcelDataManager::Init() {
    ItemData::Instance().LoadData();
    SkillData::Instance().LoadData();
    EffectData::Instance().LoadData();
    LevelData::Instance().LoadData();
    BallSkinData::Instance().LoadData();
    ShopData::Instance().LoadData();
    // Goes last, so that the hooks are put in when every table has already been through its load.
    ContentBoardHooks::Install();
}

void ExcelDataManager::ResetForTests() {
    ItemData::Instance().Clear();
    SkillData::Instance().Clear();
    EffectData::Instance().Clear();
    LevelData::Instance().Clear();
    BallSkinData::Instance().Clear();
    ShopData::Instance().Clear();
    ContentBoardHooks::Uninstall();
}

}  // namespace rebound

/*
 * Holds the replaceable callbacks through which the board asks about brick types and ball skins.
 * Each lives in one static shared by the program, and a query falls back to a default while its
 * callback is empty.
 */
#include "board/SkillBase.h"

namespace rebound {
namespace {

// Built on first use, so it does not depend on the order of static initialisation.
BoardContent::SkillFactory& Skills() {
    static BoardContent::SkillFactory factory;
    return factory;
}

BoardContent::AffectGameRule& AffectRule() {
    static BoardContent::AffectGameRule rule;
    return rule;
}

BoardContent::BallSkinRule& BallSkins() {
    static BoardContent::BallSkinRule rule;
    return rule;
}

}  // namespace

std::optional<BoardContent::BallSkin> BoardContent::BallSkinFor(int skinId) {
    return BallSkins() ? BallSkins()(skinId) : std::nullopt;
}

void BoardContent::InstallBallSkins(BallSkinRule skins) {
    BallSkins() = std::move(skins);
}

std::unique_ptr<SkillBase> BoardContent::PassiveSkillFor(int brickType) {
    return Skills() ? Skills()(brickType) : nullptr;
}

bool BoardContent::AffectsGame(int brickType) {
    return AffectRule() ? AffectRule()(brickType) : true;
}

void BoardContent::Install(SkillFactory skills, AffectGameRule affectGame) {
    Skills() = std::move(skills);
    AffectRule() = std::move(affectGame);
}

void BoardContent::Reset() {
    // Empty functions test false, which brings the defaults back.
    Install({}, {});
    InstallBallSkins({});
}

}  // namespace rebound

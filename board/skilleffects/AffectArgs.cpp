/*
 * Turns the loosely typed argument list of a cast into typed values, giving a fallback instead of
 * failing when an argument is absent.
 */
#include "board/skilleffects/AffectArgs.h"

#include <any>

#include "board/Ball.h"
#include "board/Brick.h"
#include "board/BrickGame.h"
#include "engine/core/Log.h"

namespace rebound::AffectArgs {
namespace {

template <typename T>
T At(const AffectList& affectList, std::size_t index, T fallback) {
    if (affectList.size() <= index) return fallback;
    // The pointer form of any_cast yields null on a mismatch instead of throwing, and the stored
    // type must be exactly T: a pointer to a derived brick at position 1 would not read as Brick*.
    if (const T* value = std::any_cast<T>(&affectList[index])) return *value;
    return fallback;
}

}  // namespace

Ball* BallOf(const AffectList& affectList) {
    return At<Ball*>(affectList, 0, nullptr);
}

Brick* BrickOf(const AffectList& affectList) {
    return At<Brick*>(affectList, 1, nullptr);
}

bool FlagOf(const AffectList& affectList) {
    return At<bool>(affectList, 2, false);
}

BrickGame* GameOf(BrickGameBase& brickGame, std::string_view who) {
    auto* game = dynamic_cast<BrickGame*>(&brickGame);
    if (!game) engine::Log::Error("{} needs the game's board controller; nothing done", who);
    return game;
}

}  // namespace rebound::AffectArgs

/*
 * Keeps one replaceable lookup in a function-local static: Find answers nullopt until Install
 * supplies a lookup, and again after Reset.
 */
#include "board/BoardLevels.h"

namespace rebound {
namespace {

BoardLevels::Lookup& Installed() {
    static BoardLevels::Lookup lookup;
    return lookup;
}

}  // namespace

std::optional<BoardLevelRow> BoardLevels::Find(int levelId) {
    return Installed() ? Installed()(levelId) : std::nullopt;
}

void BoardLevels::Install(Lookup lookup) {
    Installed() = std::move(lookup);
}

}  // namespace rebound

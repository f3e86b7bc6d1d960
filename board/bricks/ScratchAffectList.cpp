/*
 * Lends lists from a static array of 16 through one shared depth counter, so these objects must be
 * destroyed in reverse order of creation.
 */
#include "board/bricks/ScratchAffectList.h"

#include <array>

namespace rebound {
namespace {

constexpr int kDepth = 16;

struct Scratch {
    std::array<AffectList, kDepth> lists;
    int depth = 0;
};

Scratch& Lists() {
    static Scratch scratch;
    return scratch;
}

}  // namespace

ScratchAffectList::ScratchAffectList() {
    Scratch& s = Lists();
    if (s.depth < kDepth) {
        mList = &s.lists[static_cast<std::size_t>(s.depth)];
    } else {
        // At depth 16 the array is used up: the seventeenth nested list belongs to this object.
        mOverflow = std::make_unique<AffectList>();
        mList = mOverflow.get();
    }
    ++s.depth;
    mList->clear();
}

ScratchAffectList::~ScratchAffectList() {
    mList->clear();
    --Lists().depth;
}

}  // namespace rebound

#pragma once

#include <memory>

#include "board/SkillBase.h"

namespace rebound {

/// An empty AffectList for one cast, reused from cast to cast. Lists are handed out by nesting depth, so
/// a cast that causes another (a ray breaking a brick whose clear skill fires) never overwrites its
/// caller's list, and a warm board builds no list on the heap while balls fly.
class ScratchAffectList {
public:
    ScratchAffectList();
    ~ScratchAffectList();
    ScratchAffectList(const ScratchAffectList&) = delete;
    ScratchAffectList& operator=(const ScratchAffectList&) = delete;

    AffectList& List() { return *mList; }

private:
    AffectList* mList = nullptr;
    std::unique_ptr<AffectList> mOverflow;
};

}  // namespace rebound

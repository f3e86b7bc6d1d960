/*
 * Defines VisitEntry apart from LayoutManager.h, which can then leave Recycler and ViewHolder as
 * forward declarations.
 */
#pragma once

#include "ui/recycler/LayoutManager.h"
#include "ui/recycler/Recycler.h"
#include "ui/recycler/ViewHolder.h"

namespace rebound {

template <typename Visit>
void LayoutManager::VisitEntry(int position, Visit&& visit) {
    ViewHolder& holder = recycler->GetViewForPosition(position, true);
    // The reference must not outlive visit: the next position of this type gets the same view.
    visit(*holder.mView);
    recycler->Recycle(holder, true);
}

}  // namespace rebound

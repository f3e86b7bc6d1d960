/*
 * Wraps the hooks of a concrete adapter with the naming, activation and position bookkeeping that
 * every entry view needs.
 */
#include "ui/recycler/Adapter.h"

#include <fmt/format.h>

#include "ui/SceneUtil.h"
#include "ui/recycler/ViewHolder.h"

namespace rebound {

std::unique_ptr<ViewHolder> Adapter::CreateViewHolder(engine::Node& parent, int viewType) {
    std::unique_ptr<ViewHolder> holder = OnCreateViewHolder(parent, viewType);
    if (replaceItemName) SceneUtil::RemovePostfixCloneOfName(*holder->mView);
    return holder;
}

void Adapter::BindViewHolder(ViewHolder& holder, int position, bool layouting) {
    if (replaceItemName) {
        const std::string& name = holder.mView->Name();
        // Cuts the old number first: a reused "Level#0007" bound to position 12 becomes
        // "Level#0012", not "Level#0007#0012".
        const std::size_t hash = name.rfind('#');
        holder.mView->SetName(
            fmt::format("{}#{:04d}", hash == std::string::npos ? name : name.substr(0, hash), position));
    }
    OnBindViewHolder(holder, position, layouting);
    holder.mView->SetActive(true);
    // Set last, so OnBindViewHolder must rely on its position argument, not on holder.mPosition.
    holder.mPosition = position;
}

}  // namespace rebound

/*
 * Makes new lists for the pool; unique_ptr storage keeps returned pointers valid as mCreated
 * grows.
 */
#include "board/BrickList.h"

namespace rebound {

BrickList* BrickListManager::NewInstance() {
    mCreated.push_back(std::make_unique<BrickList>());
    return mCreated.back().get();
}

}  // namespace rebound

#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "board/pools/ObjectPool.h"

namespace rebound {

class Brick;

/// A pooled list of bricks handed out by the board queries; give it back with ReleaseBrickList.
class BrickList {
public:
    static constexpr std::size_t INITIAL_CAPACITY = 100;

    BrickList() { bricks.reserve(INITIAL_CAPACITY); }

    std::vector<Brick*> bricks;

    void Add(Brick* brick) { bricks.push_back(brick); }
    void Clear() { bricks.clear(); }
    int Count() const { return static_cast<int>(bricks.size()); }
    Brick* operator[](int index) const { return bricks.at(static_cast<std::size_t>(index)); }
    auto begin() const { return bricks.begin(); }
    auto end() const { return bricks.end(); }

    BrickList* GetNextPoolable() const { return next; }
    void SetNextPoolable(BrickList* list) { next = list; }

private:
    BrickList* next = nullptr;
};

/// Creates the lists of the board's list pool and owns them; a returned list is cleared so that no brick
/// reference rests in the pool.
class BrickListManager : public PoolManager<BrickList> {
public:
    BrickList* NewInstance() override;
    void OnAcquired(BrickList&) override {}
    void OnReleased(BrickList& list) override { list.Clear(); }

private:
    std::vector<std::unique_ptr<BrickList>> mCreated;
};

}  // namespace rebound

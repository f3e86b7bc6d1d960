#pragma once

#include <string>
#include <utility>

#include "engine/core/Log.h"

namespace rebound {

/// Creates and prepares the elements of an ObjectPool. It owns what it creates: pools own nothing.
template <typename T>
class PoolManager {
public:
    virtual ~PoolManager() = default;
    virtual T* NewInstance() = 0;
    virtual void OnAcquired(T& element) = 0;
    virtual void OnReleased(T& element) = 0;
};

/// A free list of plain objects that carry their own link (GetNextPoolable/SetNextPoolable), so parking
/// and taking an element costs no allocation.
template <typename T>
class ObjectPool {
public:
    /// limit 0 or less: unlimited.
    ObjectPool(std::string name, PoolManager<T>& manager, int limit = 0)
        : mName(std::move(name)), mManager(&manager), mLimit(limit) {}
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    T& Acquire() {
        T* element = mRoot;
        if (element) {
            mRoot = element->GetNextPoolable();
            --mPoolCount;
        } else {
            element = mManager->NewInstance();
            ++mNewCount;
        }
        element->SetNextPoolable(nullptr);
        mManager->OnAcquired(*element);
        ++mAcquireCount;
        return *element;
    }

    void Release(T& element) {
        mManager->OnReleased(element);
        if (mLimit <= 0 || mPoolCount < mLimit) {
            element.SetNextPoolable(mRoot);
            mRoot = &element;
            ++mPoolCount;
        } else {
            element.SetNextPoolable(nullptr);
        }
        ++mReleaseCount;
    }

    void Log() const {
        engine::Log::Info("ObjectPool[{}] | newCount={} poolCount={} | acquireCount={} releaseCount={}",
                          mName, mNewCount, mPoolCount, mAcquireCount, mReleaseCount);
    }

    int NewCount() const { return mNewCount; }
    int PoolCount() const { return mPoolCount; }
    int AcquireCount() const { return mAcquireCount; }
    int ReleaseCount() const { return mReleaseCount; }

private:
    std::string mName;
    PoolManager<T>* mManager;
    int mLimit;
    T* mRoot = nullptr;
    int mPoolCount = 0;
    int mNewCount = 0;
    int mAcquireCount = 0;
    int mReleaseCount = 0;
};

}  // namespace rebound

#pragma once

#include <cstddef>
#include <map>
#include <utility>
#include <vector>

namespace rebound {

/// A dictionary that enumerates its entries in the order the keys were first added, which is the
/// order the stored records are written in. Lookups go through an index; removal is linear.
/// Entries are read-only while iterating; values change through Find, Set or operator[].
template <typename TKey, typename TValue>
class OrderedDictionary {
public:
    using Entry = std::pair<TKey, TValue>;
    using const_iterator = typename std::vector<Entry>::const_iterator;

    std::size_t Size() const { return mEntries.size(); }
    bool Empty() const { return mEntries.empty(); }
    bool Contains(const TKey& key) const { return mIndex.count(key) != 0; }

    TValue* Find(const TKey& key) {
        const auto found = mIndex.find(key);
        return found == mIndex.end() ? nullptr : &mEntries[found->second].second;
    }
    const TValue* Find(const TKey& key) const { return const_cast<OrderedDictionary*>(this)->Find(key); }

    /// Adds the key at the end, or replaces its value where it stands.
    void Set(const TKey& key, TValue value) { (*this)[key] = std::move(value); }

    /// The key's value, added at the end as TValue{} when missing.
    TValue& operator[](const TKey& key) {
        if (TValue* value = Find(key)) return *value;
        mIndex.emplace(key, mEntries.size());
        return mEntries.emplace_back(key, TValue{}).second;
    }

    /// Removes the key and keeps the order of the others; false when it was missing.
    bool Remove(const TKey& key) {
        const auto found = mIndex.find(key);
        if (found == mIndex.end()) return false;
        const std::size_t position = found->second;
        mIndex.erase(found);
        mEntries.erase(mEntries.begin() + static_cast<std::ptrdiff_t>(position));
        for (auto& [unused, index] : mIndex) {
            if (index > position) --index;
        }
        return true;
    }

    void Reserve(std::size_t count) { mEntries.reserve(count); }

    const_iterator begin() const { return mEntries.begin(); }
    const_iterator end() const { return mEntries.end(); }

    friend bool operator==(const OrderedDictionary& a, const OrderedDictionary& b) {
        return a.mEntries == b.mEntries;
    }

private:
    std::vector<Entry> mEntries;
    std::map<TKey, std::size_t> mIndex;
};

}  // namespace rebound

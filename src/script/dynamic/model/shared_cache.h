#pragma once

#include <mutex>
#include <optional>
#include <shared_mutex>
#include <unordered_map>

namespace qx {

/// A map that only grows, for the script states of all threads. Entries are made outside its lock.
template <class Key, class Entry>
class SharedCache {
public:
    std::optional<Entry> Find(const Key& key) const {
        const std::shared_lock lock(mutex);
        const auto found = entries.find(key);
        return found == entries.end() ? std::nullopt : std::optional<Entry>(found->second);
    }

    /// The first entry stored under a key stays, and is returned.
    Entry Store(const Key& key, const Entry& entry) {
        const std::lock_guard lock(mutex);
        return entries.try_emplace(key, entry).first->second;
    }

    template <class Make>
    Entry FindOrMake(const Key& key, const Make& make) {
        std::optional<Entry> found = Find(key);
        return found ? std::move(*found) : Store(key, make());
    }

private:
    mutable std::shared_mutex mutex;
    std::unordered_map<Key, Entry> entries;
};

}

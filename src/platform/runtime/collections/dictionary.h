/*
 * Keeps a dictionary's entries in a vector in insertion order, with a hash map from each key to
 * its slot in that vector. Scripts come in through the boxed virtual methods and C++ through the
 * Dictionary handle, and both end in the same Find, Store and Erase. Removing an entry empties its
 * slot without moving the others, and Store closes the gaps once they have piled up. The rule
 * behind it all is that the map names every filled slot exactly once and never a gap.
 */
#pragma once

#include "platform/runtime/collections/handle.h"
#include "platform/runtime/collections/interfaces.h"

#include <unordered_map>
#include <vector>

namespace qx {

/// What dictionaries of every key and value type share.
class DictionaryBase : public CollectionStore, public IDictionary {
public:
    using CollectionStore::CollectionStore;

    Ref<IEnumerator> GetEnumerator() override;
    /// Reads the first entry at or after `position` and moves past it; false at the end.
    virtual bool NextEntry(size_t& position, Value& key, Value& value) const = 0;
    void CopyFrom(Object& other);

    [[noreturn]] static void ThrowMissingKey(const Value& key);
    [[noreturn]] static void ThrowRepeatedKey();
};

template <class K, class V>
class DictionaryStore final : public DictionaryBase {
public:
    explicit DictionaryStore(TypeGetter describe) : DictionaryBase(describe) {}
    explicit DictionaryStore(const Type* type) : DictionaryBase(type) {}

    // Counted from the map, since entries also includes the gaps.
    int Count() const override { return static_cast<int>(positions.size()); }
    // Both conversions finish before Store begins, so a null key or a mismatched value raises with
    // the dictionary unchanged.
    void set_Item(const Value& key, const Value& value) override { Store(KeyOf(key), Unboxed<V>(value, 1)); }
    bool TryGetValue(const Value& key, Value& value) const override {
        // Find is not const because it hands out a writable pointer; nothing is changed through it
        // here.
        const V* found = const_cast<DictionaryStore*>(this)->Find(KeyOf(key));
        // The output is written for a missing key too, with the value type's default.
        value = found ? Value::From(*found) : Value::From(Unboxed<V>(nullptr, 1));
        return found;
    }
    bool Remove(const Value& key) override { return Erase(KeyOf(key)); }
    void Clear() override {
        positions.clear();
        // Swapping with an empty temporary also gives up the vector's memory. The old entries are
        // destroyed after the swap, so a destructor that looks at this dictionary finds it empty.
        decltype(entries)().swap(entries);
    }
    bool NextEntry(size_t& position, Value& key, Value& value) const override {
        // With slots A, gap, C and position 1, this moves to 2, C is read and position becomes 3;
        // the next call returns false.
        position = SkipGaps(position);
        if (position >= entries.size())
            return false;
        const auto& [entryKey, entryValue] = *entries[position++]; // NOLINT(bugprone-unchecked-optional-access)
        key = Value::From(entryKey);
        value = Value::From(entryValue);
        return true;
    }

    V* Find(const K& key) {
        const auto found = positions.find(key);
        // NOLINTNEXTLINE(bugprone-unchecked-optional-access): positions name no gap
        return found == positions.end() ? nullptr : &entries[found->second]->second;
    }

    void Store(K key, V value) {
        if (V* present = Find(key)) {
            // The entry keeps its place in the order. The old value ends up in the parameter and
            // is destroyed on return, when the new one is already in place.
            std::swap(*present, value);
            return;
        }
        // With 4 live keys the limit is 16, so 17 slots, 13 of them gaps, trigger the closing. The
        // added 8 spares small dictionaries from frequent rebuilding. Erase never closes gaps, so
        // a loop that only removes entries keeps a valid position.
        if (entries.size() > 2 * positions.size() + 8)
            CloseGaps();
        // The current size is the slot that the next line fills. The key is copied into the map
        // first, because that line moves it away.
        positions.emplace(key, entries.size());
        entries.emplace_back(std::in_place, std::move(key), std::move(value));
    }

    bool Erase(const K& key) {
        // Taking the node out finds the slot and forgets the key in one lookup; an empty node
        // means the key was not there.
        const auto node = positions.extract(key);
        if (node)
            static_cast<void>(std::exchange(entries[node.mapped()], std::nullopt));
        return !node.empty();
    }

    size_t SkipGaps(size_t position) const {
        while (position < entries.size() && !entries[position])
            ++position;
        return position;
    }

    /// In insertion order; a removed entry leaves a gap.
    std::vector<std::optional<std::pair<K, V>>> entries;

private:
    // Floats and structures go by their boxed form, in which NaN equals itself.
    using Key =
        std::conditional_t<!std::is_floating_point_v<K> && std::is_default_constructible_v<std::hash<K>>, K, Value>;

    K KeyOf(const Value& key) const {
        // Checked before unboxing, which can turn null into a value type's default and so into an
        // ordinary key.
        if (key.IsNull())
            throw ArgumentNullException("key");
        return Unboxed<K>(key, 0);
    }

    // Slots A, gap, C become A, C, so C moves from 2 to 1. The order is kept, but the recorded
    // slots are stale and the map is rebuilt from scratch.
    void CloseGaps() {
        std::erase_if(entries, [](const auto& entry) { return !entry; });
        positions.clear();
        for (size_t i = 0; i < entries.size(); ++i)
            positions.emplace(entries[i]->first, i); // NOLINT(bugprone-unchecked-optional-access): no gaps are left
    }

    std::unordered_map<Key, size_t> positions;
};

/// A map in insertion order, shared by reference with scripts.
template <class K, class V>
class Dictionary : public Handle<Dictionary<K, V>, DictionaryStore<K, V>> {
    using Store = DictionaryStore<K, V>;

public:
    /// Gives copies of the entries, so a loop's body may change the dictionary.
    class Iterator {
    public:
        // The member is named explicitly because the parameter of the same name has been moved
        // from. It must stay declared before position, whose initializer uses it.
        explicit Iterator(Ref<Store> store) : store(std::move(store)), position(this->store->SkipGaps(0)) {}
        // NOLINTNEXTLINE(bugprone-unchecked-optional-access): value() raises
        std::pair<K, V> operator*() const { return store->entries.at(position).value(); }
        void operator++() { position = store->SkipGaps(position + 1); }
        // The size is read on each comparison, so a loop also reaches entries that its body
        // appends.
        bool operator==(std::default_sentinel_t) const { return position >= store->entries.size(); }

    private:
        // Holds the store itself, so assigning another dictionary to the handle during a loop does
        // not affect the loop.
        Ref<Store> store;
        size_t position;
    };

    Dictionary() = default;
    Dictionary(std::nullptr_t) : Handle<Dictionary, Store>(nullptr) {}
    Dictionary(std::initializer_list<std::pair<K, V>> entries) {
        // For a repeated key the last value wins, at the place of the first.
        for (const auto& [key, value] : entries)
            Set(key, value);
    }

    int Count() const { return this->store->Count(); }
    bool IsEmpty() const { return Count() == 0; }
    /// Null for a missing key. Valid until the dictionary changes.
    V* Find(const K& key) const { return this->store->Find(key); }
    bool ContainsKey(const K& key) const { return Find(key); }
    /// Raises for a missing key; Set adds one.
    V& operator[](const K& key) const {
        V* found = Find(key);
        if (!found)
            DictionaryBase::ThrowMissingKey(Value::From(key));
        return *found;
    }
    V GetOr(const K& key, V fallback) const {
        if (const V* found = Find(key))
            return *found;
        return fallback;
    }
    // Const because only the shared store changes, not the handle; every copy of the handle sees
    // the new value.
    void Set(K key, V value) const { this->store->Store(std::move(key), std::move(value)); }
    /// Raises for a key that is there already.
    void Add(K key, V value) const {
        if (ContainsKey(key))
            DictionaryBase::ThrowRepeatedKey();
        Set(std::move(key), std::move(value));
    }
    bool Remove(const K& key) const { return this->store->Erase(key); }
    void Clear() const { this->store->Clear(); }

    Iterator begin() const { return Iterator(this->store); }
    std::default_sentinel_t end() const { return {}; }

    static const Type* MakeType() { return CollectionType(CollectionKind::Dictionary, TypeOf<K>(), TypeOf<V>()); }
};

}

#pragma once

#include "platform/runtime/collections/handle.h"
#include "platform/runtime/collections/interfaces.h"

#include <optional>
#include <unordered_map>
#include <vector>

namespace qx {

/// The type of a set of that element type; null when the element type is not reflected.
const Type* HashSetType(const Type* element);

/// What sets of every element type share.
class SetBase : public CollectionStore, public IEnumerable {
public:
    using CollectionStore::CollectionStore;

    Ref<IEnumerator> GetEnumerator() override;
    virtual int Count() const = 0;
    /// False when the element was there already.
    virtual bool AddValue(const Value& value) = 0;
    virtual bool RemoveValue(const Value& value) = 0;
    virtual bool ContainsValue(const Value& value) const = 0;
    virtual void Clear() = 0;
    /// Reads the first element at or after `position` and moves past it; false at the end.
    virtual bool NextElement(size_t& position, Value& element) const = 0;
    void CopyFrom(Object& other);
};

template <class T>
class SetStore final : public SetBase {
public:
    explicit SetStore(TypeGetter describe) : SetBase(describe) {}
    explicit SetStore(const Type* type) : SetBase(type) {}

    int Count() const override { return static_cast<int>(positions.size()); }
    bool AddValue(const Value& value) override { return Insert(ElementOf(value)); }
    bool RemoveValue(const Value& value) override { return Erase(ElementOf(value)); }
    bool ContainsValue(const Value& value) const override { return Contains(ElementOf(value)); }
    void Clear() override {
        positions.clear();
        decltype(elements)().swap(elements);
    }
    bool NextElement(size_t& position, Value& element) const override {
        position = SkipGaps(position);
        if (position >= elements.size())
            return false;
        element = Value::From(*elements[position++]); // NOLINT(bugprone-unchecked-optional-access): no gap here
        return true;
    }

    bool Contains(const T& element) const { return positions.contains(element); }

    bool Insert(T element) {
        if (Contains(element))
            return false;
        if (elements.size() > 2 * positions.size() + 8)
            CloseGaps();
        positions.emplace(element, elements.size());
        elements.emplace_back(std::move(element));
        return true;
    }

    bool Erase(const T& element) {
        const auto node = positions.extract(element);
        if (node)
            static_cast<void>(std::exchange(elements[node.mapped()], std::nullopt));
        return !node.empty();
    }

    size_t SkipGaps(size_t position) const {
        while (position < elements.size() && !elements[position])
            ++position;
        return position;
    }

    /// In insertion order; a removed element leaves a gap.
    std::vector<std::optional<T>> elements;

private:
    // As the dictionary's keys: floats and structures go by their boxed form.
    using Key =
        std::conditional_t<!std::is_floating_point_v<T> && std::is_default_constructible_v<std::hash<T>>, T, Value>;

    T ElementOf(const Value& value) const { return Unboxed<T>(value, 0); }

    void CloseGaps() {
        std::erase_if(elements, [](const auto& element) { return !element; });
        positions.clear();
        for (size_t i = 0; i < elements.size(); ++i)
            positions.emplace(*elements[i], i); // NOLINT(bugprone-unchecked-optional-access): no gaps are left
    }

    std::unordered_map<Key, size_t> positions;
};

/// A set that enumerates in the order its elements came, shared by reference with scripts.
template <class T>
class HashSet : public Handle<HashSet<T>, SetStore<T>> {
    using Store = SetStore<T>;

public:
    /// Gives copies of the elements, so a loop's body may change the set.
    class Iterator {
    public:
        explicit Iterator(Ref<Store> store) : store(std::move(store)), position(this->store->SkipGaps(0)) {}
        // NOLINTNEXTLINE(bugprone-unchecked-optional-access): value() raises
        T operator*() const { return store->elements.at(position).value(); }
        void operator++() { position = store->SkipGaps(position + 1); }
        bool operator==(std::default_sentinel_t) const { return position >= store->elements.size(); }

    private:
        Ref<Store> store;
        size_t position;
    };

    HashSet() = default;
    HashSet(std::nullptr_t) : Handle<HashSet, Store>(nullptr) {}
    HashSet(std::initializer_list<T> elements) {
        for (const T& element : elements)
            Add(element);
    }

    int Count() const { return this->store->Count(); }
    bool IsEmpty() const { return Count() == 0; }
    bool Contains(const T& element) const { return this->store->Contains(element); }
    /// False when the element was there already.
    bool Add(T element) const { return this->store->Insert(std::move(element)); }
    bool Remove(const T& element) const { return this->store->Erase(element); }
    void Clear() const { this->store->Clear(); }

    Iterator begin() const { return Iterator(this->store); }
    std::default_sentinel_t end() const { return {}; }

    static const Type* MakeType() { return HashSetType(TypeOf<T>()); }
};

}

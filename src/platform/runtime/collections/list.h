#pragma once

#include "platform/runtime/collections/handle.h"
#include "platform/runtime/collections/interfaces.h"

#include <algorithm>
#include <deque>
#include <vector>

namespace qx {

/// What lists and arrays of every element type share.
class SequenceBase : public CollectionStore, public IList {
public:
    using CollectionStore::CollectionStore;

    Ref<IEnumerator> GetEnumerator() override;
    /// Sets the size, of an array too; new elements are zero or empty.
    virtual void Resize(int count) = 0;
    void CopyFrom(Object& other);

protected:
    void RequireResizable() const;
    static size_t CheckedSize(int count, size_t elementSize);
    static size_t CheckedIndex(int index, size_t count) {
        if (static_cast<size_t>(index) >= count) [[unlikely]]
            ThrowIndexOutOfRange(index, count);
        return static_cast<size_t>(index);
    }
};

template <class T>
class SequenceStore final : public SequenceBase {
public:
    using Items = std::conditional_t<std::is_same_v<T, bool>, std::deque<bool>, std::vector<T>>;

    explicit SequenceStore(TypeGetter describe) : SequenceBase(describe) {}
    explicit SequenceStore(const Type* type) : SequenceBase(type) {}

    int Count() const override { return static_cast<int>(items.size()); }
    Value get_Item(int index) const override { return Value::From(items[CheckedIndex(index, items.size())]); }
    void set_Item(int index, const Value& value) override { At(index) = Unboxed<T>(value, 0); }
    void Insert(int index, const Value& value) override {
        RequireResizable();
        InsertItem(index, Unboxed<T>(value, 0));
    }
    void RemoveAt(int index) override {
        RequireResizable();
        // Released only once the list is whole again: a destructor may look at it.
        [[maybe_unused]] const T removed = std::move(At(index));
        items.erase(items.begin() + index);
    }
    void Clear() override {
        RequireResizable();
        Items().swap(items);
    }
    // NOLINTNEXTLINE(bugprone-sizeof-expression): the size of an element, also when that is a pointer
    void Resize(int count) override { items.resize(CheckedSize(count, sizeof(T)), Unboxed<T>(nullptr, 0)); }

    T& At(int index) { return items[CheckedIndex(index, items.size())]; }
    void InsertItem(int index, T item) {
        items.insert(items.begin() + CheckedIndex(index, items.size() + 1), std::move(item));
    }

    Items items;
};

/// What List and Array share. Every index is checked.
template <class Derived, class T>
class Sequence : public Handle<Derived, SequenceStore<T>> {
public:
    /// Gives copies of the elements, so a loop's body may change the collection.
    class Iterator {
    public:
        explicit Iterator(Ref<SequenceStore<T>> store) : store(std::move(store)) {}
        T operator*() const { return store->At(index); }
        void operator++() { ++index; }
        bool operator==(std::default_sentinel_t) const { return index >= store->Count(); }

    private:
        Ref<SequenceStore<T>> store;
        int index = 0;
    };

    int Count() const { return this->store->Count(); }
    bool IsEmpty() const { return Count() == 0; }
    T& operator[](int index) const { return this->store->At(index); }
    int IndexOf(const T& item) const {
        const auto found = std::find(Items().begin(), Items().end(), item);
        return found == Items().end() ? -1 : static_cast<int>(found - Items().begin());
    }
    bool Contains(const T& item) const { return IndexOf(item) >= 0; }

    /// The elements themselves, unchecked, for algorithms that run no script.
    typename SequenceStore<T>::Items& Items() const { return this->store->items; }

    Iterator begin() const { return Iterator(this->store); }
    std::default_sentinel_t end() const { return {}; }

protected:
    using Handle<Derived, SequenceStore<T>>::Handle;

private:
    friend Derived;
    Sequence() = default;
};

/// A growable list, shared by reference with scripts.
template <class T>
class List : public Sequence<List<T>, T> {
public:
    List() = default;
    List(std::nullptr_t) : Sequence<List, T>(nullptr) {}
    List(std::initializer_list<T> items) { this->Items().assign(items); }
    explicit List(typename SequenceStore<T>::Items items) { this->Items() = std::move(items); }

    void Add(T item) const { this->Items().push_back(std::move(item)); }
    void Insert(int index, T item) const { this->store->InsertItem(index, std::move(item)); }
    void RemoveAt(int index) const { this->store->RemoveAt(index); }
    bool Remove(const T& item) const {
        const int index = this->IndexOf(item);
        if (index >= 0)
            RemoveAt(index);
        return index >= 0;
    }
    void Clear() const { this->store->Clear(); }

    static const Type* MakeType() { return CollectionType(CollectionKind::List, TypeOf<T>()); }
};

/// An array of fixed length, shared by reference with scripts.
template <class T>
class Array : public Sequence<Array<T>, T> {
public:
    Array() = default;
    Array(std::nullptr_t) : Sequence<Array, T>(nullptr) {}
    Array(std::initializer_list<T> items) { this->Items().assign(items); }
    explicit Array(typename SequenceStore<T>::Items items) { this->Items() = std::move(items); }
    /// Zero or empty elements. A negative or absurd length raises.
    explicit Array(std::integral auto length) { this->store->Resize(static_cast<int>(length)); }

    int Length() const { return this->Count(); }

    static const Type* MakeType() { return CollectionType(CollectionKind::Array, TypeOf<T>()); }
};

/// Scripts see an array of bytes as a string.
using Bytes = Array<uint8_t>;

Bytes ToBytes(std::string_view data);
/// Valid while the array lives.
std::string_view ViewOf(const Bytes& bytes);

/// A new array of any reflected element type.
Ref<IList> NewArray(const Type* elementType, int length);
/// A new array or list of that type, with zero or empty elements.
Ref<SequenceBase> NewSequence(const Type* type, int length);

}

/*
 * Stores elements in a buffer inside the object until it is full, then moves them to the heap and
 * doubles the capacity each time. `first` points to whichever storage is in use, and only the
 * first `count` slots hold live objects. Growing, assigning and destroying share Release, which
 * leaves an empty inline list behind.
 */
#pragma once

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <span>

namespace qx {

/// A growable list whose first `InlineCount` elements need no allocation. Indices are not checked.
template <class T, size_t InlineCount>
class InlineList {
public:
    InlineList() {}
    InlineList(std::initializer_list<T> items) : InlineList(std::span<const T>(items)) {}
    // Once the delegated constructor has finished, the destructor runs if a copy throws, so
    // elements already added are released.
    explicit InlineList(std::span<const T> items) : InlineList() {
        for (const T& item : items)
            emplace_back(item);
    }
    InlineList(const InlineList& other) : InlineList(std::span<const T>(other)) {}
    InlineList(InlineList&& other) noexcept { TakeFrom(other); }
    // Taking the argument by value completes the copy before Release, so self-assignment works and
    // a copy that throws leaves this list unchanged.
    InlineList& operator=(InlineList other) noexcept {
        Release();
        TakeFrom(other);
        return *this;
    }
    ~InlineList() { Release(); }

    /// The arguments must not refer into this list.
    template <class... Args>
    T& emplace_back(Args&&... args) {
        if (count == capacity) [[unlikely]]
            Grow();
        T* added = std::construct_at(first + count, std::forward<Args>(args)...);
        // Counted only after construction, so a constructor that throws adds no element.
        ++count;
        return *added;
    }
    void push_back(T item) { emplace_back(std::move(item)); }

    size_t size() const { return count; }
    bool empty() const { return count == 0; }
    T& operator[](size_t index) { return first[index]; }
    const T& operator[](size_t index) const { return first[index]; }
    T* begin() { return first; }
    T* end() { return first + count; }
    const T* begin() const { return first; }
    const T* end() const { return first + count; }

private:
    void Grow() {
        const size_t moved = count;
        T* larger = std::allocator<T>().allocate(moved * 2);
        std::uninitialized_move_n(first, moved, larger);
        // Destroys the moved-from elements and frees the old heap buffer, so it must run before
        // `first` changes. It also zeroes `count`, hence the saved `moved`.
        Release();
        first = larger;
        count = moved;
        capacity = moved * 2;
    }

    void Release() noexcept {
        std::destroy_n(first, count);
        if (first != local)
            std::allocator<T>().deallocate(first, capacity);
        first = local;
        count = 0;
        capacity = InlineCount;
    }

    // This list must be empty and inline, as after construction or Release. Inline elements are
    // moved one by one and get new addresses; a heap buffer just changes hands.
    void TakeFrom(InlineList& other) noexcept {
        if (other.first == other.local) {
            std::uninitialized_move_n(other.local, other.count, local);
            count = other.count;
            other.Release();
        } else {
            first = std::exchange(other.first, other.local);
            count = std::exchange(other.count, 0);
            capacity = std::exchange(other.capacity, InlineCount);
        }
    }

    // The union leaves the slots unconstructed; emplace_back and Release start and end the
    // lifetimes.
    union {
        T local[InlineCount];
    };
    T* first = local;
    size_t count = 0;
    size_t capacity = InlineCount;
};

}

#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace qx {

/// A first-in-first-out queue over one ring of slots that is made at the start and grows only when it is full, so
/// that taking and trimming records allocates nothing once it is warm. Dropped slots keep their value until they are
/// written again; a queue of handles therefore keeps their records alive a little longer, never less.
template <class T>
class RecordQueue {
public:
    explicit RecordQueue(size_t capacity = 0) : slots(capacity > 0 ? capacity : 1) {}

    size_t size() const { return count; }
    bool empty() const { return count == 0; }
    size_t capacity() const { return slots.size(); }

    void push_back(const T& value) {
        if (count == slots.size())
            Grow();
        slots[(head + count) % slots.size()] = value;
        ++count;
    }
    /// The oldest entry; the queue must not be empty.
    const T& front() const { return slots[head]; }
    void pop_front() {
        head = (head + 1) % slots.size();
        --count;
    }
    void clear() { head = count = 0; }
    /// Entry `index` counted from the oldest.
    const T& operator[](size_t index) const { return slots[(head + index) % slots.size()]; }
    T& operator[](size_t index) { return slots[(head + index) % slots.size()]; }

    /// Appends the entries, oldest first.
    template <class Container>
    void CopyTo(Container& into) const {
        for (size_t index = 0; index < count; ++index)
            into.push_back((*this)[index]);
    }

private:
    void Grow() {
        std::vector<T> wider(slots.size() * 2);
        for (size_t index = 0; index < count; ++index)
            wider[index] = std::move(slots[(head + index) % slots.size()]);
        slots = std::move(wider);
        head = 0;
    }

    std::vector<T> slots;
    size_t head = 0;
    size_t count = 0;
};

}

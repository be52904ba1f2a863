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
        slots[Wrap(head + count)] = value;
        ++count;
    }
    /// The oldest entry; the queue must not be empty.
    const T& front() const { return slots[head]; }
    void pop_front() {
        if (++head == slots.size())
            head = 0;
        --count;
    }
    void clear() { head = count = 0; }
    /// Drops the `n` oldest entries, at most all of them.
    void drop_front(size_t n) {
        n = n < count ? n : count;
        head = Wrap(head + n);
        count -= n;
    }
    /// The number of leading entries for which `before` holds, for a queue ordered so that it holds for a prefix;
    /// found by halving, so a trim reads few entries.
    template <class Predicate>
    size_t CountLeading(Predicate before) const {
        size_t low = 0, high = count;
        while (low < high) {
            const size_t middle = low + (high - low) / 2;
            if (before((*this)[middle]))
                low = middle + 1;
            else
                high = middle;
        }
        return low;
    }
    /// Entry `index` counted from the oldest.
    const T& operator[](size_t index) const { return slots[Wrap(head + index)]; }
    T& operator[](size_t index) { return slots[Wrap(head + index)]; }

    /// Appends the entries, oldest first.
    template <class Container>
    void CopyTo(Container& into) const {
        for (size_t index = 0; index < count; ++index)
            into.push_back((*this)[index]);
    }

private:
    /// A position past the end comes round to the start; it is never a whole ring past it.
    size_t Wrap(size_t position) const { return position >= slots.size() ? position - slots.size() : position; }

    void Grow() {
        std::vector<T> wider(slots.size() * 2);
        for (size_t index = 0; index < count; ++index)
            wider[index] = std::move(slots[Wrap(head + index)]);
        slots = std::move(wider);
        head = 0;
    }

    std::vector<T> slots;
    size_t head = 0;
    size_t count = 0;
};

}

#pragma once

#include "platform/runtime/value.h"

#include <unordered_map>
#include <vector>

namespace qx::Vesper {

/// The host values that scripts hold, each in a numbered slot. Freed slots are reused first. A value is let go only
/// once the pool is in order again, since its destructor may come back here.
class ObjectPool {
public:
    ObjectPool() { list.reserve(512); }

    int Add(Value value);
    /// Frees a slot that is in use.
    void Remove(int index);
    /// Null for a slot that is free or has been emptied.
    Value Get(int index) const { return IsUsed(index) ? list[index].obj : Value(); }
    /// False for a slot that is not in use.
    bool Replace(int index, Value value);
    /// The latest slot of that object, or -1.
    int IndexOf(const Object* object) const;

    /// Visits at most `maxCount` slots from `start` on, wrapping around, and empties those whose object is not valid;
    /// they stay in use. Gives the position to go on from.
    int Check(int start, int maxCount, bool (*isValid)(const Object&));

private:
    static constexpr int LIST_END = -1;
    static constexpr int ALLOCED = -2;

    struct Slot {
        int next = ALLOCED;
        Value obj;
    };

    bool IsUsed(int index) const { return static_cast<size_t>(index) < list.size() && list[index].next == ALLOCED; }
    Value Take(int index);

    std::vector<Slot> list;
    int freelist = LIST_END;
    std::unordered_map<const Object*, int> reverseMap;
};

}

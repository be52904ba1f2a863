#pragma once

#include "platform/runtime/value.h"

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <vector>

namespace qx::Vesper {

/// The host values that scripts hold, each in a numbered slot. Freed slots are reused first. A value is let go only
/// once the pool is in order again, since its destructor may come back here.
class ObjectPool {
public:
    /// While a pin of an object lasts, the pool keeps a value of that object that it lets go, and lets it go once
    /// the object's last pin has ended: an object found in a slot so stays alive for the pin's length without a share
    /// of its own, even when its slot is emptied or refilled meanwhile. A pin of null pins nothing.
    class Pin {
    public:
        Pin(ObjectPool& pool, const Object* object) : pool(pool), object(object) {
            if (object)
                pool.pinned.push_back(object);
        }
        ~Pin() {
            if (!object)
                return;
            pool.pinned.pop_back();
            if (!pool.kept.empty()) [[unlikely]]
                pool.LetGoUnpinned();
        }
        Pin(const Pin&) = delete;
        Pin& operator=(const Pin&) = delete;

    private:
        ObjectPool& pool;
        const Object* const object;
    };

    int Add(Value value);
    /// Frees a slot that is in use.
    void Remove(int index);
    /// Null for a slot that is free or has been emptied.
    Value Get(int index) const { return IsUsed(index) ? list[index].obj : Value(); }
    /// The value in a slot that is in use, else null. The place stays valid as the pool grows, but the slot may be
    /// given another value.
    Value* Find(int index) {
        if (static_cast<size_t>(index) >= list.size())
            return nullptr;
        Slot& slot = list[index];
        return slot.next == ALLOCED ? &slot.obj : nullptr;
    }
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

    /// The slots, in blocks that stay where they are as blocks are added, so that what Find gives stays in place. A
    /// block holds a power of two of them, so that a slot is found by a shift and a mask.
    class Slots {
    public:
        size_t size() const { return count; }
        Slot& operator[](size_t index) { return blocks[index >> blockShift][index & (blockSize - 1)]; }
        const Slot& operator[](size_t index) const { return blocks[index >> blockShift][index & (blockSize - 1)]; }
        void emplace_back() {
            if (count == blocks.size() * blockSize)
                blocks.push_back(std::make_unique<Slot[]>(blockSize));
            ++count;
        }

    private:
        static constexpr int blockShift = 8;
        static constexpr size_t blockSize = size_t{1} << blockShift;

        std::vector<std::unique_ptr<Slot[]>> blocks;
        size_t count = 0;
    };

    bool IsUsed(int index) const { return static_cast<size_t>(index) < list.size() && list[index].next == ALLOCED; }
    Value Take(int index);
    /// Takes over a value that the pool lets go while its object is pinned.
    void KeepWhilePinned(Value& released) {
        if (!pinned.empty() && std::ranges::find(pinned, released.AsObject()) != pinned.end()) [[unlikely]]
            kept.push_back(std::move(released));
    }
    void LetGoUnpinned();

    Slots list;
    int freelist = LIST_END;
    std::unordered_map<const Object*, int> reverseMap;
    /// One entry for each pin, the innermost last.
    std::vector<const Object*> pinned;
    std::vector<Value> kept;
};

}

#include "app/binding/translator/object_pool.h"

namespace qx::Vesper {

int ObjectPool::Add(Value value) {
    int index = freelist;
    if (index == LIST_END) {
        index = static_cast<int>(list.size());
        list.emplace_back();
    } else {
        freelist = std::exchange(list[index].next, ALLOCED);
    }
    Replace(index, std::move(value));
    return index;
}

void ObjectPool::Remove(int index) {
    if (!IsUsed(index))
        return;
    Value released = Take(index);
    list[index].next = std::exchange(freelist, index);
    KeepWhilePinned(released);
}

bool ObjectPool::Replace(int index, Value value) {
    if (!IsUsed(index))
        return false;
    Value released = Take(index);
    if (value.AsObject())
        reverseMap[value.AsObject()] = index;
    list[index].obj = std::move(value);
    KeepWhilePinned(released);
    return true;
}

int ObjectPool::IndexOf(const Object* object) const {
    const auto found = reverseMap.find(object);
    return found == reverseMap.end() ? -1 : found->second;
}

int ObjectPool::Check(int start, int maxCount, bool (*isValid)(const Object&)) {
    const int count = static_cast<int>(list.size());
    if (count == 0)
        return 0;
    const int end = start + std::min(maxCount, count);
    for (int position = start; position < end; ++position)
        if (const Object* object = list[position % count].obj.AsObject(); object && !isValid(*object)) {
            Value released = Take(position % count);
            KeepWhilePinned(released);
        }
    return end % count;
}

void ObjectPool::LetGoUnpinned() {
    const auto isPinned = [this](const Value& value) {
        return std::ranges::find(pinned, value.AsObject()) != pinned.end();
    };
    std::ranges::partition(kept, isPinned);
    // One at a time, each taken out before it is destroyed: a destructor may come back here.
    while (!kept.empty() && !isPinned(kept.back())) {
        const Value released = std::move(kept.back());
        kept.pop_back();
    }
}

Value ObjectPool::Take(int index) {
    Value value = std::move(list[index].obj);
    if (IndexOf(value.AsObject()) == index)
        reverseMap.erase(value.AsObject());
    return value;
}

}

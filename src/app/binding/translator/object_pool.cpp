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
    const Value released = Take(index);
    list[index].next = std::exchange(freelist, index);
}

bool ObjectPool::Replace(int index, Value value) {
    if (!IsUsed(index))
        return false;
    const Value released = Take(index);
    if (value.AsObject())
        reverseMap[value.AsObject()] = index;
    list[index].obj = std::move(value);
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
        if (const Object* object = list[position % count].obj.AsObject(); object && !isValid(*object))
            Take(position % count);
    return end % count;
}

Value ObjectPool::Take(int index) {
    Value value = std::move(list[index].obj);
    if (IndexOf(value.AsObject()) == index)
        reverseMap.erase(value.AsObject());
    return value;
}

}

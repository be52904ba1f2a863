/*
 * Finds the members of a type that content files and cloning handle, and reads or writes them
 * through reflection. The list for a type is built at its first request and kept from then on.
 */
#include "platform/engine/scene/serialized_members.h"

#include <mutex>
#include <unordered_map>

namespace qx::Engine {

namespace {

void Collect(const Type* type, std::vector<SerializedMember>& members) {
    if (type->BaseType())
        Collect(type->BaseType(), members);
    for (const Field& field : type->Members().fields) {
        // A field counts when it is public or marked as serialized; a property below needs the
        // mark in any case, and a setter.
        const bool isOffered = field.IsPublic() || (field.flags & MemberFlags::Serialized);
        if (isOffered && !field.IsStatic() && !field.IsReadOnly() && !field.type->IsDelegate())
            members.push_back({field.name, field.type, &field, nullptr});
    }
    for (const Property& property : type->Members().properties)
        if (property.isSerialized && property.setter && !property.IsStatic())
            members.push_back({property.name, property.type, nullptr, &property});
}

}

Value SerializedMember::Get(Value& self) const {
    // Exactly one of `field` and `property` is set, as `Collect` fills them.
    return field ? field->Get(self) : property->getter->Invoke(self, {});
}

void SerializedMember::Set(Value& self, Value value) const {
    if (field)
        field->Set(self, value);
    else
        property->setter->Invoke(self, std::span(&value, 1));
}

const std::vector<SerializedMember>& SerializedMembersOf(const Type* type) {
    static std::mutex mutex;
    static std::unordered_map<const Type*, std::vector<SerializedMember>> known;
    const std::lock_guard lock(mutex);
    const auto [entry, isNew] = known.try_emplace(type);
    if (isNew)
        Collect(type, entry->second);
    // The reference outlives the lock: entries are never erased, and an unordered map does not
    // move its elements when it grows.
    return entry->second;
}

}

#pragma once

#include "platform/runtime/runtime.h"

namespace qx::Engine {

/// A field or property that content files set and cloning copies.
struct SerializedMember {
    std::string_view name;
    const Type* type;
    const Field* field;
    const Property* property;

    Value Get(Value& self) const;
    void Set(Value& self, Value value) const;
};

/// Those of the bases first; within a class, the fields and then the properties.
const std::vector<SerializedMember>& SerializedMembersOf(const Type* type);

}

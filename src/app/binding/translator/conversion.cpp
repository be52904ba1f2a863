/*
 * Picks the one way in which a script value becomes a given host type. The first match wins: exact
 * types, then the type's kind, then generic collections, and last any class that can be built
 * without arguments.
 */
#include "app/binding/translator/conversion.h"

#include "app/binding/lua_function.h"

namespace qx::Vesper {

Conversion ConversionOf(const Type& type) {
    const std::pair<const Type*, Conversion> fixed[] = {
        {TypeOf<Value>(), Conversion::Any},          {TypeOf<bool>(), Conversion::Boolean},
        {TypeOf<int64_t>(), Conversion::Int64},      {TypeOf<uint64_t>(), Conversion::UInt64},
        {TypeOf<Decimal>(), Conversion::Decimal},    {TypeOf<void*>(), Conversion::Pointer},
        {TypeOf<std::string>(), Conversion::String}, {TypeOf<Bytes>(), Conversion::Bytes},
        {TypeOf<LuaTable>(), Conversion::Table},     {TypeOf<LuaFunction>(), Conversion::Function},
    };
    // Compared by address, so a type derived from one of these does not match.
    for (const auto& [candidate, conversion] : fixed)
        if (candidate == &type)
            return conversion;
    // Tested before the kind, because a type with open parameters has no values, even if it is a
    // structure or an array.
    if (type.ContainsGenericParameters())
        return Conversion::None;

    switch (type.Kind()) {
    case TypeKind::Primitive:
        return Conversion::Number;
    case TypeKind::Enum:
        return Conversion::Enum;
    case TypeKind::Struct:
        return Conversion::Structure;
    case TypeKind::Nullable:
        return Conversion::Nullable;
    case TypeKind::Interface:
        return Conversion::Interface;
    case TypeKind::Array:
        return Conversion::Array;
    case TypeKind::Delegate:
        return Conversion::Delegate;
    default:
        break;
    }
    // A generic type that is both a list and a dictionary is treated as a list.
    if (type.IsGenericType() && TypeOf<IList>()->IsAssignableFrom(&type))
        return Conversion::List;
    if (type.IsGenericType() && TypeOf<IDictionary>()->IsAssignableFrom(&type))
        return Conversion::Dictionary;
    return type.DefaultConstructor() ? Conversion::PlainClass : Conversion::None;
}

bool HasWrapper(const Type& type) {
    // The two named types count as wrapped whatever IsWrapped gives.
    return type.IsWrapped() || &type == TypeOf<List<int>>() || &type == TypeOf<float>();
}

}

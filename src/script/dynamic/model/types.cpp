/*
 * Builds lists of types from script arguments, and hashes and orders them. The order goes by
 * length, then by the first position where the comparison is not zero.
 */
#include "script/dynamic/model/types.h"

#include "script/dynamic/model/dynamic_helper.h"

namespace qx {

namespace {

// The type that can take the other comes first, so a base class precedes its derived class. If
// both convert, weights decide: Int32 against Double gives 4 - 10 = -6.
int CompareParameter(const Type* x, const Type* y) {
    if (x->IsAssignableFrom(y))
        return -1;
    if (y->IsAssignableFrom(x))
        return 1;
    const bool xConverts = DynamicHelper::CanConvertRaw(x, y);
    if (xConverts != DynamicHelper::CanConvertRaw(y, x))
        return xConverts ? 1 : -1;
    if (!xConverts)
        return x->GetHashCode() - y->GetHashCode();
    return DynamicHelper::GetPrimitiveTypeWeight(x) - DynamicHelper::GetPrimitiveTypeWeight(y);
}

}

Types Types::OfValues(Arguments values) {
    Types types;
    for (const Value& value : values)
        types.Add(value.GetType());
    return types;
}

Types Types::NamedBy(Arguments values) {
    Types types;
    for (const Value& value : values)
        types.Add(DynamicHelper::AsType(DynamicHelper::UnwrapDynamic(value)));
    return types;
}

int Types::IndexOf(const Type* type) const {
    const auto* found = std::ranges::find(items, type);
    return found == end() ? -1 : static_cast<int>(found - begin());
}

int Types::GetHashCode() const {
    uint32_t hash = 0;
    for (const Type* type : items)
        hash = hash * 2 + (type ? type->GetHashCode() : 0);
    return static_cast<int>(hash);
}

int Types::Compare(const Types& a, const Types& b) {
    return CompareBy(a, b, CompareParameter);
}

int Types::CompareBy(const Types& a, const Types& b, int (*compare)(const Type*, const Type*)) {
    if (a.Count() != b.Count())
        return a.Count() - b.Count();
    for (int i = 0; i < a.Count(); ++i) {
        if (a[i] == b[i])
            continue;
        // Two nulls were skipped above, so exactly one is null here, and it sorts first.
        if (!a[i] || !b[i])
            return a[i] ? 1 : -1;
        if (const int order = compare(a[i], b[i]))
            return order;
    }
    return 0;
}

}

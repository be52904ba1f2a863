#pragma once

#include "script/dynamic/model/base_dynamic.h"

namespace qx {

/// A list of types, equal to another that holds the very same ones. Null stands for a null argument.
class Types {
public:
    Types() = default;
    Types(std::initializer_list<const Type*> types) : items(types) {}
    explicit Types(std::span<const Type* const> types) : items(types) {}

    /// The run-time type of each value.
    static Types OfValues(Arguments values);
    /// The types that the values are, wrapped or not; null for a value that is no type.
    static Types NamedBy(Arguments values);

    int Count() const { return static_cast<int>(items.size()); }
    /// Null beyond either end.
    const Type* operator[](int index) const { return index >= 0 && index < Count() ? items[index] : nullptr; }
    bool Contains(const Type* type) const { return IndexOf(type) >= 0; }
    int IndexOf(const Type* type) const;
    void Add(const Type* type) { items.push_back(type); }
    const Type* const* begin() const { return items.begin(); }
    const Type* const* end() const { return items.end(); }

    bool operator==(const Types& other) const { return std::ranges::equal(items, other.items); }
    int GetHashCode() const;

    /// The order of overloads, negative when `a` comes first: shorter lists, then general before specific and narrow
    /// before wide. It is not a strict weak order, so sort by it only with SortByComparison.
    static int Compare(const Types& a, const Types& b);
    /// Shorter lists first; then the first position at which `compare` is not 0 decides. It never sees a null type,
    /// which comes first, nor one type twice.
    static int CompareBy(const Types& a, const Types& b, int (*compare)(const Type* x, const Type* y));

private:
    InlineList<const Type*, 10> items;
};

/// A stable insertion sort, which is safe with a comparison that contradicts itself.
template <class T, class Comparison>
void SortByComparison(std::vector<T>& items, const Comparison& compare) {
    for (size_t next = 1; next < items.size(); ++next)
        for (size_t i = next; i > 0 && compare(items[i], items[i - 1]) < 0; --i)
            std::swap(items[i], items[i - 1]);
}

}

template <>
struct std::hash<qx::Types> {
    size_t operator()(const qx::Types& types) const { return static_cast<unsigned>(types.GetHashCode()); }
};

#pragma once

#include "platform/runtime/reflection/registry.h"
#include "platform/runtime/runtime.h"

#include <array>
#include <map>
#include <set>
#include <unordered_map>
#include <unordered_set>

/// The constant tables that tools/reflect writes, and what its thunks call. Nothing else includes this.
namespace qx::Generated {

using Args = std::span<Value>;

struct ParameterRecord {
    const char* name;
    TypeGetter type;
    uint8_t flags;
};

struct MethodRecord {
    const char* name;
    TypeGetter returnType;
    std::span<const ParameterRecord> parameters;
    uint16_t flags;
    Thunk thunk;
    std::span<const TypeGetter> genericArguments;
};

struct FieldRecord {
    const char* name;
    TypeGetter type;
    uint16_t flags;
    Field::Getter getter;
    Field::Setter setter;
};

struct TypeRecord {
    enum Flags : uint8_t { Wrapped = 1, Patchable = 2, Serialized = 4, NonPublic = 8, MenuHidden = 16 };

    const char* fullName;
    uint8_t flags;
    std::span<const MethodRecord> methods;
    std::span<const FieldRecord> fields;
    std::span<const Enumerator> enumerators;
    void (*dropReferences)(Object&);
};

/// What the compiler knows about a type.
struct TypeFacts {
    TypeKind kind;
    const std::type_info* cppType = nullptr;
    bool isAbstract = false;
    ValueKind underlyingKind = ValueKind::Null;
    size_t inlineSize = 0;
    Value (*makeDefault)() = nullptr;
};

const Type* Register(const TypeRecord& record, const TypeFacts& facts);

template <class T>
void Register(const TypeRecord& record) {
    if constexpr (std::is_enum_v<T>)
        TypeSlot<T>::type =
            Register(record, {.kind = TypeKind::Enum, .underlyingKind = Value(std::underlying_type_t<T>{}).Kind()});
    else if constexpr (std::is_polymorphic_v<T>)
        TypeSlot<T>::type =
            Register(record, {.kind = std::is_base_of_v<Object, T> ? TypeKind::Class : TypeKind::Interface,
                              .cppType = &typeid(T),
                              .isAbstract = std::is_abstract_v<T>});
    else
        TypeSlot<T>::type =
            Register(record, {.kind = TypeKind::Struct, .inlineSize = ValueTraits<T>::InlineSize(), .makeDefault = [] {
                                  return Value::From(T{});
                              }});
}

template <class T>
void RegisterStatic(const TypeRecord& record) {
    TypeSlot<T>::type = Register(record, {.kind = TypeKind::StaticClass, .isAbstract = true});
}

/// The receiver, whose type the caller has checked.
template <class T>
T& Self(Value& self) {
    if constexpr (std::is_base_of_v<Object, T>)
        return *static_cast<T*>(self.AsObject());
    else if constexpr (std::is_polymorphic_v<T>)
        return dynamic_cast<T&>(*self.AsObject());
    else
        return *static_cast<T*>(self.StructData());
}

template <class T, class... Arguments>
Value Construct(Arguments&&... arguments) {
    if constexpr (std::is_base_of_v<Object, T>)
        return New<T>(std::forward<Arguments>(arguments)...);
    else
        return Value::From(T(std::forward<Arguments>(arguments)...));
}

/// The old content goes only once the field holds the new one: releasing it may run code that reads the field.
template <class T>
void Assign(T& field, T value) {
    std::swap(field, value);
}

[[noreturn]] void ThrowTooLong(size_t length, int count);

/// What scripts see of a member that C++ keeps in a container of the standard library (or one shaped like its
/// sequences): a collection of the registry, copied from the member at each read. A store copies a whole collection
/// back.
template <class T>
struct ScriptShape {
    using Type = T;
    static T Out(const T& value) { return value; }
    static T In(T value) { return value; }
};

template <class T>
using ScriptType = typename ScriptShape<T>::Type;

/// A text is no sequence to scripts, though it has the members of one.
template <class T>
concept GrowingSequence = !std::is_same_v<T, std::string> && requires(T& items, const T& constant) {
    constant.size();
    constant[size_t{}];
    items.clear();
    items.push_back(constant[size_t{}]);
};

template <GrowingSequence T>
struct ScriptShape<T> {
    using Element = std::remove_cvref_t<decltype(std::declval<const T&>()[size_t{}])>;
    using Type = List<ScriptType<Element>>;

    static Type Out(const T& items) {
        Type shown;
        for (size_t i = 0; i < items.size(); ++i)
            shown.Add(ScriptShape<Element>::Out(items[i]));
        return shown;
    }
    static T In(const Type& shown) {
        T items;
        for (int i = 0; shown && i < shown.Count(); ++i)
            items.push_back(ScriptShape<Element>::In(shown[i]));
        return items;
    }
};

/// Entries in their order; a key given twice keeps its last value.
template <class K, class V, class... Rest>
struct ScriptShape<std::vector<std::pair<K, V>, Rest...>> {
    using Type = Dictionary<ScriptType<K>, ScriptType<V>>;

    static Type Out(const std::vector<std::pair<K, V>, Rest...>& entries) {
        Type shown;
        for (const auto& [key, value] : entries)
            shown.Set(ScriptShape<K>::Out(key), ScriptShape<V>::Out(value));
        return shown;
    }
    static std::vector<std::pair<K, V>, Rest...> In(const Type& shown) {
        std::vector<std::pair<K, V>, Rest...> entries;
        if (shown)
            for (const auto& [key, value] : shown)
                entries.emplace_back(ScriptShape<K>::In(key), ScriptShape<V>::In(value));
        return entries;
    }
};

template <class T, size_t N>
struct ScriptShape<std::array<T, N>> {
    using Type = Array<ScriptType<T>>;

    static Type Out(const std::array<T, N>& items) {
        Type shown(N);
        for (size_t i = 0; i < N; ++i)
            shown[static_cast<int>(i)] = ScriptShape<T>::Out(items[i]);
        return shown;
    }
    /// A shorter array fills the leading elements, and the others are empty; a longer one raises.
    static std::array<T, N> In(const Type& shown) {
        std::array<T, N> items;
        if constexpr (!std::is_class_v<T>)
            items.fill(T{});
        const int count = shown ? shown.Count() : 0;
        if (count > static_cast<int>(N))
            ThrowTooLong(N, count);
        for (int i = 0; i < count; ++i)
            items[static_cast<size_t>(i)] = ScriptShape<T>::In(shown[i]);
        return items;
    }
};

/// In ascending order.
template <class T, class... Rest>
struct ScriptShape<std::set<T, Rest...>> {
    using Type = List<ScriptType<T>>;

    static Type Out(const std::set<T, Rest...>& items) {
        Type shown;
        for (const T& item : items)
            shown.Add(ScriptShape<T>::Out(item));
        return shown;
    }
    static std::set<T, Rest...> In(const Type& shown) {
        std::set<T, Rest...> items;
        for (int i = 0; shown && i < shown.Count(); ++i)
            items.insert(ScriptShape<T>::In(shown[i]));
        return items;
    }
};

template <class K, class V, class... Rest>
struct ScriptShape<std::map<K, V, Rest...>> {
    using Type = Dictionary<ScriptType<K>, ScriptType<V>>;

    static Type Out(const std::map<K, V, Rest...>& entries) {
        Type shown;
        for (const auto& [key, value] : entries)
            shown.Set(ScriptShape<K>::Out(key), ScriptShape<V>::Out(value));
        return shown;
    }
    static std::map<K, V, Rest...> In(const Type& shown) {
        std::map<K, V, Rest...> entries;
        if (shown)
            for (const auto& [key, value] : shown)
                entries.insert_or_assign(ScriptShape<K>::In(key), ScriptShape<V>::In(value));
        return entries;
    }
};

/// In no particular order.
template <class T, class... Rest>
struct ScriptShape<std::unordered_set<T, Rest...>> {
    using Type = List<ScriptType<T>>;

    static Type Out(const std::unordered_set<T, Rest...>& items) {
        Type shown;
        for (const T& item : items)
            shown.Add(ScriptShape<T>::Out(item));
        return shown;
    }
    static std::unordered_set<T, Rest...> In(const Type& shown) {
        std::unordered_set<T, Rest...> items;
        for (int i = 0; shown && i < shown.Count(); ++i)
            items.insert(ScriptShape<T>::In(shown[i]));
        return items;
    }
};

/// In no particular order.
template <class K, class V, class... Rest>
struct ScriptShape<std::unordered_map<K, V, Rest...>> {
    using Type = Dictionary<ScriptType<K>, ScriptType<V>>;

    static Type Out(const std::unordered_map<K, V, Rest...>& entries) {
        Type shown;
        for (const auto& [key, value] : entries)
            shown.Set(ScriptShape<K>::Out(key), ScriptShape<V>::Out(value));
        return shown;
    }
    static std::unordered_map<K, V, Rest...> In(const Type& shown) {
        std::unordered_map<K, V, Rest...> entries;
        if (shown)
            for (const auto& [key, value] : shown)
                entries.insert_or_assign(ScriptShape<K>::In(key), ScriptShape<V>::In(value));
        return entries;
    }
};

/// The object while it lives, else none; a store names the object given without keeping it alive.
template <class T>
struct ScriptShape<Weak<T>> {
    using Type = Ref<T>;

    static Type Out(const Weak<T>& weak) { return weak.Lock(); }
    static Weak<T> In(const Type& shown) { return Weak<T>(shown); }
};

template <class T>
void Drop(T& field) {
    if constexpr (requires { typename T::IsHandle; })
        Assign(field, T(nullptr));
    else if constexpr (std::is_array_v<T> || requires { field.fill({}); })
        for (auto& element : field)
            Drop(element);
    else if constexpr (std::is_default_constructible_v<T> && std::is_swappable_v<T>)
        Assign(field, T());
}

}

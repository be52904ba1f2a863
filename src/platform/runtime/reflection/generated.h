#pragma once

#include "platform/runtime/reflection/registry.h"
#include "platform/runtime/runtime.h"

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
    enum Flags : uint8_t { Wrapped = 1, Patchable = 2, Serialized = 4, NonPublic = 8 };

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

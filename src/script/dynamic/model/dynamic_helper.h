#pragma once

#include "script/dynamic/model/base_dynamic.h"

/// Moves values between the dynamic object model and plain host values. Any thread may call it.
namespace qx::DynamicHelper {

/// The host value behind a dynamic object. Script values and plain host values stay as they are.
Value UnwrapDynamic(const Value& value);
/// The unwrapped value if it is a T, else T's default.
template <class T>
T UnwrapDynamic(const Value& value) {
    const Value unwrapped = UnwrapDynamic(value);
    return (unwrapped.Is<T>() ? unwrapped : Value()).template As<T>();
}

/// A type wrapper for a type, a callable for a delegate and an object wrapper for the rest. Null stays empty, and a
/// dynamic object stays itself.
Ref<BaseDynamic> WrapDynamic(const Value& value);

struct WrapperFunc {
    bool (*accepts)(const Value& value);
    Ref<BaseDynamic> (*wrap)(const Value& value);
};
/// From now on WrapDynamic asks this entry before all earlier ones.
void InsertWrapperFunc(WrapperFunc entry);

/// What converts to a boolean goes by that; of the rest, only what stands for nothing is false.
bool ToBoolean(const Value& value);

/// The conversions give null for a value that does not convert. Only those from and to enumerations raise.
/// The raw form does not look inside a dynamic object, though it makes a delegate of one.
Value ConvertTypeRaw(const Value& value, const Type* type);
Value ConvertType(const Value& value, const Type* type);
/// T's default when the value does not convert.
template <class T>
T ConvertType(const Value& value) {
    return ConvertType(value, TypeOf<T>()).template As<T>();
}
/// Also tries the conversion operators of both types.
Value ConvertTypeEx(const Value& value, const Type* type);

/// Whether values of one type may convert to the other. A null `from` stands for the null value.
bool CanConvertRaw(const Type* from, const Type* to);
inline bool CanConvertRawObj(const Value& value, const Type* to) {
    return CanConvertRaw(value.GetType(), to);
}

/// In bytes; 0 for what is not a number, a character, a boolean or an enumeration.
int GetPrimitiveTypeSize(const Type* type);
/// Orders parameter types from narrow to wide.
int GetPrimitiveTypeWeight(const Type* type);

/// The target while it lives and is a T, else an empty reference.
template <class T>
Ref<T> GetWeakReference(const Weak<Object>& reference) {
    return TryCast<T>(reference.Lock());
}

/// The type that the value is, as it stands; null for any other value.
inline const Type* AsType(const Value& value) {
    return value.AsObject() && value.GetType() == TypeOf<Type>() ? static_cast<const Type*>(value.AsObject()) : nullptr;
}

}

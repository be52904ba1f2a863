#pragma once

#include "platform/runtime/reflection/type.h"

/// The checked conversions between booleans, characters, numbers, dates, texts and enumerations.
namespace qx::Convert {

bool IsConvertible(const Type* type);

/// Floats round to the nearest integer, halves to even; texts are parsed. Raises OverflowException for a number out
/// of range, FormatException for a malformed text and InvalidCastException for kinds that do not convert.
Value ChangeType(const Value& value, const Type* type);

template <class T>
T To(const Value& value) {
    return ChangeType(value, TypeOf<T>()).template As<T>();
}

/// An exact member name, several joined by commas, or a decimal number; anything else raises ArgumentException.
Value ParseEnum(const Type* type, std::string_view text);

template <class T>
T ParseEnum(std::string_view text) {
    return ParseEnum(TypeOf<T>(), text).template As<T>();
}

}

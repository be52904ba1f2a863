/*
 * Converts a boxed value to a wanted type, or raises. ChangeType settles the cases in a fixed
 * order: values that already fit, texts on either side, pairs of kinds without a conversion, and
 * numbers last. A text is parsed to a plain boolean, character or number and then goes through
 * ChangeType again, so it meets the same range checks as a number. Those checks sit in ToInteger,
 * which also takes enumerations written as digits.
 */
#include "platform/runtime/convert.h"

#include "platform/runtime/host_types.h"
#include "platform/runtime/strings.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace qx::Convert {

namespace {

[[noreturn]] void ThrowMalformed(const Value& text, const Type* type) {
    throw FormatException(fmt::format("\"{}\" is not a {}.", text.AsString(), type->FullName()));
}

[[noreturn]] void ThrowOverflow(const Value& value, const Type* type) {
    throw OverflowException(fmt::format("{} is out of the range of {}.", value.ToString(), type->FullName()));
}

bool IsReal(TypeCode code) {
    // Relies on the order of TypeCode, as IsConvertible and CanConvert do.
    return code >= TypeCode::Single && code <= TypeCode::Decimal;
}

Value ParseText(const Value& text, const Type* type) {
    const std::string& source = text.AsString();
    Value parsed;
    if (type->Code() == TypeCode::Boolean) {
        parsed = Strings::TryParseBool(source);
    } else if (type->Code() == TypeCode::Char) {
        // A character is a single UTF-16 unit, so an empty text, or a symbol that takes a
        // surrogate pair, stays null and is malformed.
        const std::u16string units = Strings::ToUtf16(source);
        parsed = units.size() == 1 ? Value(units[0]) : Value();
    } else if (IsReal(type->Code())) {
        parsed = Strings::TryParseDouble(source);
    } else if (type->Code() != TypeCode::DateTime) {
        // The unsigned parse catches what is too big for a signed one, such as
        // "18446744073709551615".
        const std::optional<int64_t> number = Strings::TryParseInt64(source);
        parsed = number ? Value(number) : Value(Strings::TryParseUInt64(source));
    }
    if (parsed.IsNull())
        ThrowMalformed(text, type);
    // The parsed value is no longer a text, so the second pass cannot come back here. "300" for a
    // byte type parses well and raises there as an overflow, not as malformed.
    return ChangeType(parsed, type);
}

Value ToInteger(const Value& value, const Type* type) {
    // Wide enough for every 64-bit integer, signed or not.
    long double wanted = 0;
    if (value.Kind() == ValueKind::UInt64)
        wanted = value.As<uint64_t>();
    else if (IsReal(value.GetType()->Code()))
        wanted = std::nearbyint(value.AsNumber());
    else
        wanted = value.AsInteger();
    // The negated form also refuses NaN, which fails both comparisons. The casts below would be
    // undefined for it.
    if (!(wanted >= -0x1p63L && wanted < 0x1p64L))
        ThrowOverflow(value, type);
    Value result = Value::FromInteger(type, wanted < 0 ? static_cast<int64_t>(wanted)
                                                       : static_cast<int64_t>(static_cast<uint64_t>(wanted)));
    // Reading the result back shows whether the type held the number: -1 for UInt64 reads back as
    // 2^64 - 1, which differs and raises.
    const long double held = type->Code() == TypeCode::UInt64 ? static_cast<long double>(result.As<uint64_t>())
                                                              : static_cast<long double>(result.AsInteger());
    if (held != wanted)
        ThrowOverflow(value, type);
    return result;
}

bool CanConvert(TypeCode from, TypeCode to) {
    const auto isInteger = [](TypeCode code) { return code >= TypeCode::SByte && code <= TypeCode::UInt64; };
    // Characters pair with integers only, not with booleans or reals.
    if (from == TypeCode::Char || to == TypeCode::Char)
        return isInteger(from) || isInteger(to);
    return from != TypeCode::DateTime && to != TypeCode::DateTime;
}

}

bool IsConvertible(const Type* type) {
    return type && type->Code() >= TypeCode::Boolean;
}

Value ChangeType(const Value& value, const Type* type) {
    if (!type)
        throw ArgumentNullException("type");
    if (type->IsInstanceOfType(value) || (value.IsNull() && !type->IsValueType()))
        return value;
    if (!IsConvertible(value.GetType()) || !IsConvertible(type))
        value.ThrowIsNot(type);
    const TypeCode to = type->Code();
    // Comes before CanConvert, which would refuse dates.
    if (to == TypeCode::String)
        return value.ToString();
    if (value.IsString())
        return type->IsEnum() ? ParseEnum(type, value.AsString()) : ParseText(value, type);
    if (!CanConvert(value.GetType()->Code(), to))
        value.ThrowIsNot(type);
    if (value.Kind() == ValueKind::Boolean)
        return Value::FromNumber(type, value.As<bool>());
    if (to == TypeCode::Boolean)
        return value.AsNumber() != 0;
    if (to == TypeCode::Decimal && !std::isfinite(value.AsNumber()))
        ThrowOverflow(value, type);
    return IsReal(to) ? Value::FromNumber(type, value.AsNumber()) : ToInteger(value, type);
}

Value ParseEnum(const Type* type, std::string_view text) {
    if (!type || !type->IsEnum())
        throw ArgumentException("The type is not an enumeration.");
    // The number need not match a member; only its range is checked.
    if (const std::optional<int64_t> number = Strings::TryParseInt64(text))
        return ToInteger(*number, type);
    int64_t bits = 0;
    for (const std::string& name : Strings::Split(text, ",")) {
        const auto found = std::ranges::find(type->Enumerators(), Strings::Trim(name), &Enumerator::name);
        if (found == type->Enumerators().end())
            throw ArgumentException(fmt::format("\"{}\" is not a member of {}.", text, type->FullName()));
        // Members combine as flags: "A, B" with the values 1 and 4 gives 5.
        bits |= found->value;
    }
    return Value::FromInteger(type, bits);
}

}

/*
 * Carries out the parts of Value that depend on the kind it holds: making values from a type
 * description, printing, comparing, hashing, converting and freeing. Each of these switches on the
 * kind, and objects answer for themselves. Structures are handled through reflection, where a
 * method of their own comes before a walk over their fields. Equality and hashing have to be
 * changed together, since values that compare equal must hash alike to be found in hashed
 * containers.
 */
#include "platform/runtime/value.h"

#include "platform/runtime/host_types.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/reflection/type.h"
#include "platform/runtime/strings.h"

#include <fmt/format.h>

namespace qx {

namespace {

// Narrows the number as a cast would: 300 becomes 44 as a Byte, and 200 becomes -56 as an SByte.
// Kinds that aren't integers raise.
int64_t WrapInto(ValueKind kind, int64_t number) {
    switch (kind) {
    case ValueKind::Boolean:
        // Tested rather than narrowed, so 256 is true although its low byte is 0.
        return number != 0;
    case ValueKind::SByte:
        return static_cast<int8_t>(number);
    case ValueKind::Byte:
        return static_cast<uint8_t>(number);
    case ValueKind::Int16:
        return static_cast<int16_t>(number);
    case ValueKind::Char:
    case ValueKind::UInt16:
        return static_cast<uint16_t>(number);
    case ValueKind::Int32:
        return static_cast<int32_t>(number);
    case ValueKind::UInt32:
        return static_cast<uint32_t>(number);
    case ValueKind::Int64:
    case ValueKind::UInt64:
        // UInt64 shares the signed field and keeps its bits, so values from 2^63 up are stored as
        // negative numbers. Whoever reads them must cast back.
        return number;
    default:
        throw InvalidCastException("The type is not an integer type.");
    }
}

// Of several enumerators with the same value, the first gives the name. A value that none has,
// such as a combination of flags without its own name, prints as its number.
std::string EnumText(const Type& type, int64_t number) {
    for (const Enumerator& enumerator : type.Enumerators())
        if (enumerator.value == number)
            return enumerator.name;
    return std::to_string(number);
}

/// The structure's own form of one of the methods that every value has, or null.
const Method* OwnMethod(const Value& structure, std::string_view name, size_t parameterCount) {
    for (const Method* method : structure.GetType()->Members().methods)
        if (method->Name() == name && method->Parameters().size() == parameterCount)
            return method;
    return nullptr;
}

// The parameter is a copy, so a ToString that changes the structure's fields doesn't change the
// value being printed.
std::string StructText(Value structure) {
    const Method* own = OwnMethod(structure, "ToString", 0);
    return own ? own->Invoke(structure, {}).ToString() : structure.GetType()->FullName();
}

// Tries the structure's own Equals, then its instance fields, then its equality operator, and last
// its bytes. Both values must be of the same type, which operator== checks before the call.
bool AreStructsEqual(Value a, Value b) {
    if (const Method* own = OwnMethod(a, "Equals", 1))
        return own->Invoke(a, std::span(&b, 1)).As<bool>();
    const Type* type = a.GetType();
    bool hasFields = false;
    for (const Field& field : type->Members().fields) {
        if (!field.IsStatic() && field.Get(a) != field.Get(b))
            return false;
        hasFields |= !field.IsStatic();
    }
    // All instance fields matched, which settles it. Only a type that shows no such fields goes on
    // to the operator and the bytes.
    if (hasFields)
        return true;
    // An operator whose right operand is of another type is passed over, as it couldn't take b.
    if (const Method* equality = type->FindMethod("op_Equality"); equality && equality->Parameters()[1].type == type) {
        std::array operands{a, b};
        return equality->InvokeStatic(operands).As<bool>();
    }
    // An inline size of 0 marks a structure kept in a box, whose bytes aren't compared; with
    // nothing else to go by, two such values count as different.
    return type->InlineSize() != 0 && std::memcmp(a.StructData(), b.StructData(), type->InlineSize()) == 0;
}

int StructHash(Value structure) {
    if (const Method* own = OwnMethod(structure, "GetHashCode", 0))
        return own->Invoke(structure, {}).As<int>();
    // Without instance fields the type's hash is the whole result, so structures found equal by
    // operator or bytes still hash alike.
    int hash = structure.GetType()->GetHashCode();
    for (const Field& field : structure.GetType()->Members().fields)
        if (!field.IsStatic())
            hash = hash * 31 + field.Get(structure).GetHashCode();
    return hash;
}

// Mixes the upper half into the lower, so that both count: 0x100000002 gives 1 ^ 2 = 3.
int Fold(uint64_t bits) {
    return static_cast<int>(bits ^ bits >> 32);
}

}

Value Value::FromInteger(const Type* type, int64_t number) {
    Value result;
    // An enumeration wraps by its underlying integer type but is marked as Enum, so that it prints
    // by name and compares by type. WrapInto raises here for types that hold no integer.
    result.integer = WrapInto(type->PrimitiveKind(), number);
    result.kind = type->IsEnum() ? ValueKind::Enum : type->PrimitiveKind();
    result.type = type;
    return result;
}

Value Value::FromNumber(const Type* type, double number) {
    switch (type->PrimitiveKind()) {
    case ValueKind::Single:
        return static_cast<float>(number);
    case ValueKind::Double:
        return number;
    case ValueKind::UInt64:
        // Has its own case because numbers from 2^63 up don't fit an int64_t; the cast afterwards
        // keeps the bits.
        return FromInteger(type, static_cast<int64_t>(Truncate<uint64_t>(number)));
    default:
        return type == TypeOf<Decimal>() ? Value(Decimal(number)) : FromInteger(type, Truncate<int64_t>(number));
    }
}

Value Value::FromBytes(const Type* type, const void* bytes) {
    Value result;
    // The type must be one that is kept inline, so of at most 32 bytes, the room that the value
    // has.
    std::memcpy(result.bytes, bytes, type->InlineSize());
    result.kind = ValueKind::Struct;
    result.type = type;
    return result;
}

bool Value::IsInstanceOf(const Type* wanted) const {
    return wanted && wanted->IsAssignableFrom(GetType());
}

std::string Value::ToString() const {
    switch (kind) {
    case ValueKind::Null:
        return {};
    case ValueKind::Boolean:
        return integer ? "True" : "False";
    case ValueKind::Char:
        // A single unit can't form a pair, so half of a surrogate pair prints as U+FFFD.
        return Strings::FromUtf16(std::u16string(1, static_cast<char16_t>(integer)));
    case ValueKind::UInt64:
        return std::to_string(static_cast<uint64_t>(integer));
    case ValueKind::Single:
        return Strings::FromFloat(static_cast<float>(real));
    case ValueKind::Double:
        return Strings::FromDouble(real);
    case ValueKind::Pointer:
        return std::to_string(reinterpret_cast<uintptr_t>(pointer));
    case ValueKind::Enum:
        return EnumText(*type, integer);
    case ValueKind::Struct:
    case ValueKind::LargeStruct:
        return StructText(*this);
    case ValueKind::String:
        return text;
    case ValueKind::Object:
        return object->ToString();
    default:
        return std::to_string(integer);
    }
}

bool Value::operator==(const Value& other) const {
    if (kind == ValueKind::Object)
        return object == other.AsObject() || object->Equals(other);
    // Kinds must match, so an Int32 1 and an Int64 1 differ. The exception is null on the left of
    // an object: the object is asked, as it would be if the sides were swapped, because it may
    // count itself equal to null.
    if (kind != other.kind)
        return IsNull() && other.AsObject() && other.object->Equals(*this);
    switch (kind) {
    case ValueKind::Null:
        return true;
    case ValueKind::Single:
    case ValueKind::Double:
        // NaN equals NaN here, unlike in C++, so a NaN used as a key can be found again.
        // GetHashCode gives every NaN the same hash to match.
        return real == other.real || (std::isnan(real) && std::isnan(other.real));
    case ValueKind::Pointer:
        return pointer == other.pointer;
    case ValueKind::Enum:
        return type == other.type && integer == other.integer;
    case ValueKind::Struct:
    case ValueKind::LargeStruct:
        return type == other.type && AreStructsEqual(*this, other);
    case ValueKind::String:
        return text == other.text;
    default:
        return integer == other.integer;
    }
}

int Value::GetHashCode() const {
    switch (kind) {
    case ValueKind::Null:
        return 0;
    case ValueKind::Single:
    case ValueKind::Double:
        return std::isnan(real) ? 0 : Fold(std::hash<double>{}(real));
    case ValueKind::Pointer:
        return Fold(reinterpret_cast<uintptr_t>(pointer));
    case ValueKind::Struct:
    case ValueKind::LargeStruct:
        return StructHash(*this);
    case ValueKind::String:
        return Strings::StableHash(text);
    case ValueKind::Object:
        return object->GetHashCode();
    default:
        // Numbers that fit an int are their own hash: -1 gives -1. Larger ones are folded:
        // 0x100000000 gives 1.
        return std::in_range<int>(integer) ? static_cast<int>(integer) : Fold(static_cast<uint64_t>(integer));
    }
}

void Value::ThrowIsNot(const Type* wanted) const {
    if (!wanted)
        ThrowNotReflected();
    // GetType() is null for a null value, so that case is named without it.
    throw InvalidCastException(
        fmt::format("{} is not a {}.", IsNull() ? "Null" : "A " + GetType()->FullName(), wanted->FullName()));
}

const Type* Value::ThrowNotReflected() {
    throw InvalidOperationException("A type that is not reflected cannot be held in a Value.");
}

void Value::FreeMemory() noexcept {
    // The kind is cleared before anything is released, so code that runs during the release and
    // reaches this value finds it null and can't free it twice.
    const ValueKind held = std::exchange(kind, ValueKind::Null);
    if (held == ValueKind::Object)
        object->Unretain();
    else if (held == ValueKind::String)
        std::destroy_at(&text);
    else
        delete box;
}

const Type* Value::TypeOfCopy() const {
    // The type field counts only for enumerations and structures; for other kinds it may be unset,
    // and the kind itself gives the description.
    return kind == ValueKind::Enum || IsStruct() ? type : TypeOfKind(kind);
}

const std::string& Value::TextOfOtherKind() const {
    // Null has no string of its own, and the caller gets a reference, so it must refer to
    // something that outlives the call.
    static const std::string empty;
    if (!IsNull())
        ThrowIsNot(TypeOf<std::string>());
    return empty;
}

int64_t Value::IntegerOfOtherKind() const {
    // A Char is stored as an integer already. The rest go through AsNumber, so null gives 0, 2.9
    // gives 2, and what isn't a number raises there.
    return kind == ValueKind::Char ? integer : Truncate<int64_t>(AsNumber());
}

double Value::NumberOfOtherKind() const {
    if (IsNull())
        return 0;
    // Without the cast to unsigned, the largest UInt64 would come out as -1.
    if (kind == ValueKind::UInt64)
        return static_cast<double>(static_cast<uint64_t>(integer));
    if (IsInteger() || kind == ValueKind::Enum || kind == ValueKind::Char)
        return static_cast<double>(integer);
    // Booleans, strings, pointers and objects end up here too and raise; of the structures, only
    // Decimal converts.
    if (!Is<Decimal>())
        throw InvalidCastException(fmt::format("A {} is not a number.", GetType()->FullName()));
    return As<Decimal>().value;
}

Object* ObjectOfType(const Value& value, const Type* wanted) {
    if (value.IsNull())
        return nullptr;
    // A value that holds no object raises even if its type would fit. So does a wanted type that
    // is null, though ThrowIsNot then reports it as not reflected.
    if (!value.AsObject() || !wanted || !wanted->IsAssignableFrom(value.GetType()))
        value.ThrowIsNot(wanted);
    return value.AsObject();
}

Value ValueTraits<const Type*>::Box(const Type* value) {
    // Converts through the constructor for polymorphic pointers, so the description is held and
    // retained like any other object.
    return value;
}

const Type* ValueTraits<const Type*>::Unbox(const Value& value) {
    // The cast needs no check of its own, as ObjectOfType has already raised for anything that
    // isn't a Type.
    return static_cast<const Type*>(ObjectOfType(value, Describe()));
}

}

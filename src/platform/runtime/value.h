#pragma once

#include "platform/runtime/object.h"

#include <cstring>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

namespace qx {

enum class ValueKind : uint8_t {
    Null,
    Boolean,
    Char,
    SByte,
    Byte,
    Int16,
    UInt16,
    Int32,
    UInt32,
    Int64,
    UInt64,
    Single,
    Double,
    Pointer,
    Enum,
    /// A structure of plain bytes, kept inside the value. Decimal and DateTime are such structures.
    Struct,
    /// Any other structure.
    LargeStruct,
    String,
    Object,
};

/// How the C++ type T is boxed, unboxed and described: `Box`, `Unbox` and `Describe`.
template <class T>
struct ValueTraits;

/// Where the registry leaves the description of T.
template <class T>
struct TypeSlot {
    static constinit inline const Type* type = nullptr;
};

/// The description of a C++ type, or null when it is not reflected. Ref<T> and T have the same one.
template <class T>
const Type* TypeOf() {
    return ValueTraits<std::remove_cvref_t<T>>::Describe();
}

using TypeGetter = const Type* (*)();

/// A structure that converts to a Value by itself; any other goes through Value::From.
template <class T>
concept PlainStruct = std::is_class_v<T> && std::is_trivially_copyable_v<T> && !std::is_empty_v<T> &&
                      !requires { &T::operator(); } && !requires { typename T::value_type; };

/// Any value that crosses between the host and a script. Objects are shared; everything else is copied.
class Value {
public:
    static constexpr size_t inlineSize = 32;

    Value() {}
    Value(std::nullptr_t) {}
    Value(std::nullopt_t) {}
    Value(std::string text) : kind(ValueKind::String), text(std::move(text)) {}
    Value(std::string_view text) : Value(std::string(text)) {}
    Value(const char* text) : Value(text ? Value(std::string(text)) : Value()) {}

    template <class T>
        requires(std::is_arithmetic_v<T> || std::is_enum_v<T> || std::is_same_v<T, void*>)
    Value(T scalar) : kind(KindFor<T>()) {
        if constexpr (std::is_enum_v<T>)
            type = Described(TypeOf<T>());
        if constexpr (std::is_floating_point_v<T>)
            real = scalar;
        else if constexpr (std::is_pointer_v<T>)
            pointer = scalar;
        else
            // NOLINTNEXTLINE(bugprone-signed-char-misuse): a signed byte is a number, and keeps its sign
            integer = static_cast<int64_t>(scalar);
    }

    template <class T>
        requires std::is_polymorphic_v<T>
    Value(T* pointer) : Value(Ref<std::remove_const_t<T>>(const_cast<std::remove_const_t<T>*>(pointer))) {}

    template <class T>
    Value(const Ref<T>& reference) {
        if (Object* held = reference.AsObject()) {
            held->Retain();
            object = held;
            kind = ValueKind::Object;
        }
    }

    /// A list, array, dictionary, queue or delegate.
    template <class T>
        requires requires { typename T::IsHandle; }
    Value(const T& handle) : Value(handle.AsObject()) {}

    template <class T>
    Value(const std::optional<T>& optional) : Value(optional ? From(*optional) : Value()) {}

    template <PlainStruct T>
    Value(const T& structure) : Value(FromStruct(structure)) {}

    Value(const Value& other) { CopyFrom(other); }
    Value(Value&& other) noexcept { TakeFrom(other); }
    Value& operator=(Value other) noexcept {
        Destroy();
        TakeFrom(other);
        return *this;
    }
    ~Value() { Destroy(); }

    template <class T>
    static Value From(const T& value) {
        if constexpr (std::is_array_v<T> || std::is_pointer_v<T>)
            return Value(value);
        else
            return ValueTraits<T>::Box(value);
    }

    /// A value of an integer, character, boolean or enumeration type; the number wraps into the type's range.
    static Value FromInteger(const Type* type, int64_t number);
    /// A value of a floating type, or as FromInteger after truncating.
    static Value FromNumber(const Type* type, double number);
    /// A structure of a type whose InlineSize() is not 0, from that many bytes.
    static Value FromBytes(const Type* type, const void* bytes);

    /// The value as a T. Null gives T's default (0, "", an empty reference), and numbers and enumerations convert
    /// among each other as by a cast; any other mismatch raises. Convert::ChangeType has the checked conversions.
    template <class T>
    T As() const {
        return ValueTraits<T>::Unbox(*this);
    }

    /// Whether the value is a T, or an object of a reflected class below T. Null is nothing.
    template <class T>
    bool Is() const {
        return IsInstanceOf(TypeOf<T>());
    }
    bool IsInstanceOf(const Type* wanted) const;

    ValueKind Kind() const { return kind; }
    bool IsNull() const { return kind == ValueKind::Null; }
    bool IsString() const { return kind == ValueKind::String; }
    bool IsInteger() const { return kind >= ValueKind::SByte && kind <= ValueKind::UInt64; }
    bool IsFloating() const { return kind == ValueKind::Single || kind == ValueKind::Double; }
    bool IsNumber() const { return IsInteger() || IsFloating(); }
    bool IsStruct() const { return kind == ValueKind::Struct || kind == ValueKind::LargeStruct; }

    /// Null for the null value.
    const Type* GetType() const { return kind == ValueKind::Object ? object->GetType() : TypeOfCopy(); }
    /// The object, or null for any other kind.
    Object* AsObject() const { return kind == ValueKind::Object ? object : nullptr; }
    /// The text without a copy; "" for null.
    const std::string& AsString() const { return kind == ValueKind::String ? text : TextOfOtherKind(); }
    int64_t AsInteger() const { return IsInteger() || kind == ValueKind::Enum ? integer : IntegerOfOtherKind(); }
    double AsNumber() const { return IsFloating() ? real : NumberOfOtherKind(); }
    /// The structure itself, to be changed in place; null for any other kind.
    void* StructData() { return kind == ValueKind::Struct ? bytes : IsStruct() ? box->Data() : nullptr; }
    const void* StructData() const { return const_cast<Value*>(this)->StructData(); }

    /// "" for null.
    std::string ToString() const;
    /// Values of different types are never equal. Objects decide for themselves.
    bool operator==(const Value& other) const;
    int GetHashCode() const;

    [[noreturn]] void ThrowIsNot(const Type* wanted) const;

private:
    template <class>
    friend struct ValueTraits;

    struct Box {
        virtual ~Box() = default;
        virtual Box* Clone() const = 0;
        virtual void* Data() = 0;
    };

    template <class T>
    struct BoxOf final : Box {
        explicit BoxOf(const T& content) : content(content) {}
        Box* Clone() const override { return new BoxOf(content); }
        void* Data() override { return &content; }
        T content;
    };

    template <class T>
    static constexpr ValueKind KindFor() {
        using enum ValueKind;
        if constexpr (std::is_enum_v<T>)
            return Enum;
        else if constexpr (std::is_pointer_v<T>)
            return Pointer;
        else if constexpr (std::is_same_v<T, bool>)
            return Boolean;
        else if constexpr (std::is_same_v<T, char16_t>)
            return Char;
        else if constexpr (std::is_floating_point_v<T>)
            return sizeof(T) == 4 ? Single : Double;
        else if constexpr (std::is_signed_v<T>)
            return sizeof(T) == 1 ? SByte : sizeof(T) == 2 ? Int16 : sizeof(T) == 4 ? Int32 : Int64;
        else
            return sizeof(T) == 1 ? Byte : sizeof(T) == 2 ? UInt16 : sizeof(T) == 4 ? UInt32 : UInt64;
    }

    template <class T>
    static constexpr bool fitsInline = std::is_trivially_copyable_v<T> && sizeof(T) <= inlineSize && alignof(T) <= 8;

    template <class T>
    static Value FromStruct(const T& structure) {
        static_assert(!std::is_polymorphic_v<T>, "Objects are passed as Ref<T>");
        Value result;
        result.type = Described(TypeSlot<T>::type);
        if constexpr (fitsInline<T>)
            std::memcpy(result.bytes, &structure, sizeof(T));
        else
            result.box = new BoxOf<T>(structure);
        result.kind = fitsInline<T> ? ValueKind::Struct : ValueKind::LargeStruct;
        return result;
    }

    static const Type* Described(const Type* type) { return type ? type : ThrowNotReflected(); }
    [[noreturn]] static const Type* ThrowNotReflected();

    bool OwnsMemory() const { return kind >= ValueKind::LargeStruct; }

    void CopyFrom(const Value& other) {
        if (other.kind == ValueKind::String)
            std::construct_at(&text, other.text);
        else if (other.kind == ValueKind::LargeStruct)
            box = other.box->Clone();
        else
            std::memcpy(bytes, other.bytes, inlineSize);
        if (other.kind == ValueKind::Object)
            object->Retain();
        kind = other.kind;
        type = other.type;
    }

    void TakeFrom(Value& other) noexcept {
        kind = std::exchange(other.kind, ValueKind::Null);
        type = other.type;
        if (kind == ValueKind::String) {
            std::construct_at(&text, std::move(other.text));
            std::destroy_at(&other.text);
        } else {
            std::memcpy(bytes, other.bytes, inlineSize);
        }
    }

    void Destroy() noexcept {
        if (OwnsMemory())
            FreeMemory();
    }

    void FreeMemory() noexcept;
    const Type* TypeOfCopy() const;
    const std::string& TextOfOtherKind() const;
    int64_t IntegerOfOtherKind() const;
    double NumberOfOtherKind() const;

    ValueKind kind = ValueKind::Null;
    /// Set for enumerations and structures.
    const Type* type = nullptr;
    union {
        int64_t integer;
        double real;
        void* pointer;
        Object* object;
        Box* box;
        std::string text;
        alignas(8) std::byte bytes[inlineSize];
    };
};

/// The value's object as a T, reflected or not; an empty reference for anything else.
template <class T>
Ref<T> TryCast(const Value& value) {
    return TryCast<T>(Ref<Object>(value.AsObject()));
}

/// The description of a kind that needs no further type: a primitive or String.
const Type* TypeOfKind(ValueKind kind);
/// The description of std::optional of a value type; any other type can be null already.
const Type* NullableOf(const Type* type);

/// Structures. Classes and interfaces use only Describe.
template <class T>
struct ValueTraits {
    static Value Box(const T& value) {
        if constexpr (std::is_enum_v<T>)
            return Value(value);
        else
            return Value::FromStruct(value);
    }
    static T Unbox(const Value& value) {
        if constexpr (std::is_enum_v<T>) {
            return static_cast<T>(value.AsInteger());
        } else {
            if (value.IsStruct() && value.type == Describe())
                return *static_cast<const T*>(value.StructData());
            if (!value.IsNull())
                value.ThrowIsNot(Describe());
            return T{};
        }
    }
    static const Type* Describe() { return TypeSlot<T>::type; }
    static constexpr size_t InlineSize() { return Value::fitsInline<T> ? sizeof(T) : 0; }
};

template <class T>
    requires(std::is_arithmetic_v<T> || std::is_same_v<T, void*>)
struct ValueTraits<T> {
    static Value Box(T value) { return Value(value); }
    static T Unbox(const Value& value) {
        if constexpr (std::is_floating_point_v<T>) {
            return static_cast<T>(value.AsNumber());
        } else if constexpr (std::is_same_v<T, bool> || std::is_pointer_v<T>) {
            if (value.IsNull())
                return T{};
            if (value.kind != Value::KindFor<T>())
                value.ThrowIsNot(Describe());
            if constexpr (std::is_pointer_v<T>)
                return value.pointer;
            else
                return value.integer != 0;
        } else {
            return static_cast<T>(value.AsInteger());
        }
    }
    static const Type* Describe() { return TypeOfKind(Value::KindFor<T>()); }
};

template <class T>
    requires(std::is_same_v<T, std::string> || std::is_same_v<T, std::string_view> || std::is_same_v<T, const char*>)
struct ValueTraits<T> {
    static Value Box(const T& value) { return Value(value); }
    static T Unbox(const Value& value) { return value.AsString(); }
    static const Type* Describe() { return TypeOfKind(ValueKind::String); }
};

template <>
struct ValueTraits<Value> {
    static Value Box(const Value& value) { return value; }
    static Value Unbox(const Value& value) { return value; }
    static const Type* Describe() { return TypeSlot<Object>::type; }
};

template <class T>
struct ValueTraits<std::optional<T>> {
    static Value Box(const std::optional<T>& value) { return Value(value); }
    static std::optional<T> Unbox(const Value& value) {
        return value.IsNull() ? std::nullopt : std::optional<T>(value.As<T>());
    }
    static const Type* Describe() { return NullableOf(TypeOf<T>()); }
};

/// The value's object, or null for the null value; raises unless it is an instance of the type.
Object* ObjectOfType(const Value& value, const Type* wanted);

template <class T>
struct ValueTraits<Ref<T>> {
    static Value Box(const Ref<T>& value) { return Value(value); }
    static Ref<T> Unbox(const Value& value) { return Ref<T>::Unchecked(ObjectOfType(value, Describe())); }
    static const Type* Describe() { return TypeSlot<T>::type; }
};

template <>
struct ValueTraits<const Type*> {
    static Value Box(const Type* value);
    static const Type* Unbox(const Value& value);
    static const Type* Describe() { return TypeSlot<Type>::type; }
};

/// Lists, arrays, dictionaries, queues and delegates describe themselves.
template <class T>
    requires requires { typename T::IsHandle; }
struct ValueTraits<T> {
    static Value Box(const T& value) { return Value(value.AsObject()); }
    static T Unbox(const Value& value) { return T::Unbox(value); }
    static const Type* Describe() { return T::Describe(); }
};

}

template <>
struct std::hash<qx::Value> {
    size_t operator()(const qx::Value& value) const { return static_cast<unsigned>(value.GetHashCode()); }
};

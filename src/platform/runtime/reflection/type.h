#pragma once

#include "platform/runtime/reflection/members.h"

#include <typeinfo>

namespace qx {

enum class TypeKind : uint8_t {
    Primitive,
    Enum,
    Struct,
    Nullable,
    String,
    Class,
    StaticClass,
    Interface,
    Array,
    Delegate,
    GenericParameter,
};

enum class REFLECT NAMED("System.TypeCode") TypeCode{
    Empty, Object, DBNull, Boolean, Char,   SByte,  Byte,    Int16,    UInt16,
    Int32, UInt32, Int64,  UInt64,  Single, Double, Decimal, DateTime, String = 18,
};

struct Enumerator {
    const char* name;
    int64_t value;
};

/// A type under the name that it has inside another. A delegate alias has a name of its own.
struct NestedType {
    std::string name;
    const Type* type;
    bool isPublic;
};

/// What the registry is told about a new type.
struct TypeDefinition {
    /// Namespaces are joined by ".", enclosing classes by "+".
    std::string fullName;
    TypeKind kind = TypeKind::Class;
    /// Where there is a C++ class, the bases and interfaces are read from it.
    const std::type_info* cppType = nullptr;
    const Type* base = nullptr;
    std::vector<const Type*> interfaces;
    /// For primitives and String; for enumerations, that of the underlying integer.
    ValueKind valueKind = ValueKind::Null;
    bool isAbstract = false;
    bool isWrapped = false;
    bool isPatchable = false;
    bool isSerialized = false;
    bool isPublic = true;
    /// The menu scripts cannot name it.
    bool isMenuHidden = false;
    bool hasExtensionMethods = false;
    size_t inlineSize = 0;
    Value (*makeDefault)() = nullptr;
    void (*dropReferences)(Object&) = nullptr;
    std::span<const Enumerator> enumerators;
    const Type* genericDefinition = nullptr;
    /// The type parameters of a definition, the type arguments of a closed type, or the element of an array.
    std::vector<const Type*> arguments;
    /// Runs once, when the members are first asked for.
    std::function<void(const Type&, MemberList&)> listMembers;
    /// For a generic definition: completes the definition of a closed type.
    void (*close)(TypeDefinition& closed) = nullptr;
};

/// The description of a type. There is one for each type, it lasts as long as the process, and any thread may read it.
class REFLECT WRAPPED NAMED("System.Type") Type final : public Object {
public:
    HIDDEN Type(TypeDefinition definition, int serial);

    /// The type of that full name, or null. Also understands "T[]", "List`1[T]", and "." in place of "+".
    static const Type* GetType(std::string_view fullName);
    using Object::GetType;

    /// "Inner", "List`1".
    PROPERTY const std::string& Name() const { return name; }
    PROPERTY const std::string& Namespace() const { return space; }
    /// "Space.Outer+Inner", "System.Collections.Generic.List`1[System.Int32]".
    PROPERTY const std::string& FullName() const { return definition.fullName; }
    /// The full name with "." in place of "+": the path that scripts write.
    HIDDEN std::string DottedName() const;
    /// Null for System.Object and for interfaces.
    PROPERTY const Type* BaseType() const { return definition.base; }
    HIDDEN std::span<const Type* const> Interfaces() const { return definition.interfaces; }

    HIDDEN TypeKind Kind() const { return definition.kind; }
    PROPERTY bool IsValueType() const { return Kind() <= TypeKind::Nullable; }
    PROPERTY bool IsPrimitive() const { return Kind() == TypeKind::Primitive; }
    PROPERTY bool IsEnum() const { return Kind() == TypeKind::Enum; }
    PROPERTY bool IsArray() const { return Kind() == TypeKind::Array; }
    PROPERTY bool IsInterface() const { return Kind() == TypeKind::Interface; }
    PROPERTY bool IsAbstract() const { return definition.isAbstract; }
    /// A delegate type with a signature; its one method is "Invoke".
    HIDDEN bool IsDelegate() const { return Kind() == TypeKind::Delegate; }
    HIDDEN bool IsWrapped() const { return definition.isWrapped; }
    HIDDEN bool IsPatchable() const { return definition.isPatchable; }
    HIDDEN bool IsSerialized() const { return definition.isSerialized; }
    HIDDEN bool IsMenuHidden() const { return definition.isMenuHidden; }
    /// For an enumeration, the code and the kind of its underlying integer.
    HIDDEN TypeCode Code() const;
    HIDDEN ValueKind PrimitiveKind() const { return definition.valueKind; }
    /// The size of a structure that Value::FromBytes can make, else 0.
    HIDDEN size_t InlineSize() const { return definition.inlineSize; }

    bool IsAssignableFrom(const Type* other) const { return other == this || IsAssignableFromOther(other); }
    bool IsSubclassOf(const Type* other) const;
    bool IsInstanceOfType(const Value& value) const { return IsAssignableFrom(value.GetType()); }

    /// The element of an array or the value type of a nullable, else null.
    const Type* GetElementType() const;
    const Type* MakeArrayType() const;

    PROPERTY bool IsGenericType() const { return definition.genericDefinition; }
    PROPERTY bool IsGenericTypeDefinition() const { return definition.genericDefinition == this; }
    PROPERTY bool IsGenericParameter() const { return Kind() == TypeKind::GenericParameter; }
    PROPERTY bool ContainsGenericParameters() const;
    /// Null unless the type is generic.
    const Type* GetGenericTypeDefinition() const { return definition.genericDefinition; }
    HIDDEN std::span<const Type* const> GenericArguments() const;
    /// Closes a generic definition; null when the arguments do not fit it.
    HIDDEN const Type* MakeGeneric(std::span<const Type* const> arguments) const;

    /// The members that this type declares itself, non-public ones included.
    HIDDEN const MemberList& Members() const;
    HIDDEN std::vector<NestedType> NestedTypes() const;
    HIDDEN std::span<const Enumerator> Enumerators() const { return definition.enumerators; }

    /// Public searches see public members: the type's own, and the instance members of its bases. Searches for any
    /// member also see non-public members and the static members of bases.
    enum class HIDDEN Access { Public, Any };
    HIDDEN const Field* FindField(std::string_view memberName, Access access = Access::Public) const;
    HIDDEN const Property* FindProperty(std::string_view memberName, Access access = Access::Public) const;
    /// The first overload of that name.
    HIDDEN const Method* FindMethod(std::string_view memberName, Access access = Access::Public) const;
    /// Own methods first; a base's method is left out when one below it has its name and parameters.
    HIDDEN std::vector<const Method*> AllMethods(Access access = Access::Public) const;
    /// The method that has the patch slot of that name, among this type's own; else null.
    HIDDEN const Method* FindPatchable(std::string_view slotName) const;
    /// FindMethod for scripts.
    Ref<Method> GetMethod(std::string_view memberName) const;

    /// The zero value of a value type; null for any other type.
    HIDDEN Value DefaultValue() const;
    /// The public constructor that needs no arguments, or null.
    HIDDEN const Method* DefaultConstructor() const;
    /// A value type's default or a new object; raises when there is no constructor for that.
    HIDDEN Value CreateInstance() const;
    /// Empties every field of the object that holds a reference, in its bases too.
    HIDDEN void DropReferences(Object& instance) const;

    std::string ToString() const override { return FullName(); }
    /// Small, and different for every type.
    int GetHashCode() const override { return serial; }

private:
    friend class Registry;

    bool IsAssignableFromOther(const Type* other) const;

    TypeDefinition definition;
    std::string name;
    std::string space;
    int serial;
    mutable std::once_flag membersListed;
    mutable MemberList members{this};
};

/// Stands for the N-th type parameter in the signatures of open generic methods and types.
template <int N>
struct GenericParameter {};

}

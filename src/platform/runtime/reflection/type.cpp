/*
 * Answers questions about one reflected type from its definition: its names, what can be assigned
 * to it, its members, its default value and new instances. Searches for a field, property or
 * method by name start in the type's own member list, which is filled on first use, and climb
 * through BaseType(), so the nearest visible match wins. Making array types, closing generics and
 * finding types by name are left to Registry. Types are compared by pointer throughout, which
 * relies on there being one Type object for each type.
 */
#include "platform/runtime/reflection/type.h"

#include "platform/runtime/host_types.h"
#include "platform/runtime/reflection/registry.h"
#include "platform/runtime/strings.h"

#include <fmt/format.h>

#include <algorithm>

namespace qx {

namespace {

bool IsVisible(bool isPublic, bool isStatic, bool isInherited, Type::Access access) {
    return access == Type::Access::Any || (isPublic && !(isStatic && isInherited));
}

template <class Member>
const Member* FindMember(const Type* start, std::vector<Member> MemberList::* list, std::string_view name,
                         Type::Access access) {
    // A member that fails IsVisible does not end the search: a non-public field here still lets a
    // public one of the same name in a base be found.
    for (const Type* type = start; type; type = type->BaseType())
        for (const Member& member : type->Members().*list)
            if (member.name == name && IsVisible(member.IsPublic(), member.IsStatic(), type != start, access))
                return &member;
    return nullptr;
}

// Return types are not compared, so methods that differ only there count as the same.
bool HaveSameSignature(const Method& a, const Method& b) {
    return a.Name() == b.Name() &&
           std::ranges::equal(a.Parameters(), b.Parameters(), {}, &Parameter::type, &Parameter::type);
}

}

Type::Type(TypeDefinition source, int serial) : Object(Permanent{}), definition(std::move(source)), serial(serial) {
    // The views must look into the member, since source has already been moved from.
    const std::string_view fullName = definition.fullName;
    // Cutting at the first bracket keeps the dots of type arguments out of the search:
    // "System.Collections.Generic.List`1[System.Int32]" gives the name "List`1" and the space
    // "System.Collections.Generic".
    const std::string_view path = fullName.substr(0, fullName.find_first_of("[<("));
    const size_t lastDot = path.rfind('.');
    name = IsArray() ? definition.arguments[0]->Name() + "[]" : std::string(path.substr(path.find_last_of(".+") + 1));
    space = lastDot == std::string_view::npos ? "" : path.substr(0, lastDot);
}

const Type* Type::GetType(std::string_view fullName) {
    return Registry::Find(fullName);
}

std::string Type::DottedName() const {
    return Strings::Replace(FullName(), "+", ".");
}

TypeCode Type::Code() const {
    if (definition.valueKind >= ValueKind::Boolean && definition.valueKind <= ValueKind::Double) {
        // Needs ValueKind and TypeCode to list Boolean to Double in the same order. Int32 lies 6
        // after Boolean, so it becomes 3 + 6 = 9, TypeCode::Int32.
        const int offset = static_cast<int>(definition.valueKind) - static_cast<int>(ValueKind::Boolean);
        return static_cast<TypeCode>(static_cast<int>(TypeCode::Boolean) + offset);
    }
    if (Kind() == TypeKind::String)
        return TypeCode::String;
    return this == TypeOf<Decimal>()    ? TypeCode::Decimal
           : this == TypeOf<DateTime>() ? TypeCode::DateTime
                                        : TypeCode::Object;
}

bool Type::IsAssignableFromOther(const Type* other) const {
    if (!other)
        return false;
    // Only the other type's own list is searched, not those of its bases, so an inherited
    // interface counts only if that list names it too.
    if (IsInterface())
        return std::ranges::find(other->definition.interfaces, this) != other->definition.interfaces.end();
    if (Kind() == TypeKind::Nullable)
        return other == GetElementType();
    // Object is tested apart because the base chain of an interface is empty and never reaches it.
    return other->IsSubclassOf(this) || this == TypeOf<Object>();
}

bool Type::IsSubclassOf(const Type* other) const {
    // Starts at the base, so a type is not a subclass of itself.
    for (const Type* base = BaseType(); base; base = base->BaseType())
        if (base == other)
            return true;
    return false;
}

const Type* Type::GetElementType() const {
    return IsArray() || Kind() == TypeKind::Nullable ? definition.arguments[0] : nullptr;
}

const Type* Type::MakeArrayType() const {
    return Registry::ArrayType(this);
}

bool Type::ContainsGenericParameters() const {
    // Recurses through elements and arguments, so an array of List`1[T] is found to be open as
    // well.
    return IsGenericParameter() || std::ranges::any_of(definition.arguments, &Type::ContainsGenericParameters);
}

std::span<const Type* const> Type::GenericArguments() const {
    // An array keeps its element in the same vector; the check keeps that from passing for a type
    // argument.
    return IsGenericType() ? std::span(definition.arguments) : std::span<const Type* const>();
}

const Type* Type::MakeGeneric(std::span<const Type* const> arguments) const {
    return Registry::Close(this, arguments);
}

const MemberList& Type::Members() const {
    // Threads that ask at the same time wait here until the list is complete. A listMembers
    // callback must not call Members() on its own type, as it would wait for itself.
    std::call_once(membersListed, [this] {
        if (definition.listMembers)
            definition.listMembers(*this, members);
        if (!definition.cppType)
            return;
        // An interface that the base already implements is left to the base, where the climbing
        // searches reach it. With no base the test is false for every interface, so all are
        // imported.
        for (const Type* interface : Interfaces())
            if (!interface->IsAssignableFrom(BaseType()))
                members.Import(interface->Members());
    });
    return members;
}

std::vector<NestedType> Type::NestedTypes() const {
    return Registry::NestedTypes(this);
}

const Field* Type::FindField(std::string_view memberName, Access access) const {
    return FindMember(this, &MemberList::fields, memberName, access);
}

const Property* Type::FindProperty(std::string_view memberName, Access access) const {
    return FindMember(this, &MemberList::properties, memberName, access);
}

const Method* Type::FindMethod(std::string_view memberName, Access access) const {
    for (const Type* type = this; type; type = type->BaseType())
        for (const Method* method : type->Members().methods)
            if (method->Name() == memberName && IsVisible(method->IsPublic(), method->IsStatic(), type != this, access))
                return method;
    return nullptr;
}

std::vector<const Method*> Type::AllMethods(Access access) const {
    std::vector<const Method*> found;
    for (const Type* type = this; type; type = type->BaseType()) {
        // Only methods found in more derived types can hide one. Those of the same type lie past
        // this mark, so two of them with equal signatures both stay.
        const auto below = static_cast<ptrdiff_t>(found.size());
        for (const Method* method : type->Members().methods) {
            const auto hides = [&](const Method* other) { return HaveSameSignature(*method, *other); };
            if (IsVisible(method->IsPublic(), method->IsStatic(), type != this, access) &&
                std::none_of(found.begin(), found.begin() + below, hides))
                found.push_back(method);
        }
    }
    return found;
}

const Method* Type::FindPatchable(std::string_view slotName) const {
    // Methods come before constructors, so a method wins if both had the slot name.
    for (const auto* list : {&Members().methods, &Members().constructors})
        for (const Method* method : *list)
            if (method->Slot() && method->SlotName() == slotName)
                return method;
    return nullptr;
}

Ref<Method> Type::GetMethod(std::string_view memberName) const {
    return const_cast<Method*>(FindMethod(memberName));
}

Value Type::DefaultValue() const {
    if (definition.makeDefault)
        return definition.makeDefault();
    if (definition.valueKind == ValueKind::Pointer)
        return static_cast<void*>(nullptr);
    // Passing the type along keeps the zero of an enumeration typed as that enumeration. What
    // remains, such as classes and strings, gets an empty Value.
    return IsPrimitive() || IsEnum() ? Value::FromNumber(this, 0) : Value();
}

const Method* Type::DefaultConstructor() const {
    // An empty parameter list passes all_of too, so this accepts both no parameters and only
    // optional ones. The first match wins.
    for (const Method* constructor : Members().constructors)
        if (constructor->IsPublic() && std::ranges::all_of(constructor->Parameters(), &Parameter::IsOptional))
            return constructor;
    return nullptr;
}

Value Type::CreateInstance() const {
    // Value types leave here, so they never need a constructor in their member list.
    if (IsValueType())
        return DefaultValue();
    const Method* constructor = DefaultConstructor();
    if (!constructor)
        throw InvalidOperationException(fmt::format("{} has no constructor without parameters.", FullName()));
    return constructor->InvokeStatic({});
}

void Type::DropReferences(Object& instance) const {
    // Each callback gets the object unchecked, so the instance must be of this type or derived
    // from it.
    for (const Type* type = this; type; type = type->BaseType())
        if (type->definition.dropReferences)
            type->definition.dropReferences(instance);
}

}

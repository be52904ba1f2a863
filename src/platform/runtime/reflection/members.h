#pragma once

#include "platform/runtime/value.h"

#include <mutex>
#include <vector>

namespace qx {

class Method;

/// Calls a member. `self` is ignored by static members and holds the type for a constructor; a structure in it is
/// changed in place. Arguments passed by reference are written back into `args`, and optional parameters beyond its end
/// take their defaults.
using Thunk = Value (*)(Value& self, std::span<Value> args);

struct Parameter {
    enum Flags : uint8_t { ByReference = 1, Out = 2, Optional = 4, Variadic = 8 };

    const char* name = "";
    /// For a reference, the type referred to; for a variadic parameter, the array type.
    const Type* type = nullptr;
    uint8_t flags = 0;

    /// True for out parameters too.
    bool IsByReference() const { return flags & (ByReference | Out); }
    bool IsOut() const { return flags & Out; }
    bool IsOptional() const { return flags & Optional; }
    bool IsVariadic() const { return flags & Variadic; }
};

struct MemberFlags {
    enum : uint16_t {
        Static = 1,
        NonPublic = 2,
        /// An accessor of a property, indexer or event, or an operator.
        Special = 4,
        Constructor = 8,
        Extension = 16,
        Serialized = 32,
        HasPatchSlot = 64,
        /// A closed form of the open generic method that stands before it.
        Instantiation = 128,
        /// An overload that a base declares and the class hides in C++ with one of its own name: scripts find it
        /// among the class's own, as C# shows it. It has no patch slot of its own.
        Inherited = 256,
        /// A static value that a function of the class gives each time it is read: never taken as a constant.
        Computed = 512,
    };
};

/// What a script puts into a patch slot.
class IPatch {
public:
    virtual ~IPatch() = default;
    /// Runs in place of the method, or after a constructor. The receiver, if any, is the first argument. Returns a
    /// value of the method's return type, and writes arguments passed by reference back.
    virtual Value RunPatch(const Method& method, std::span<Value> args) = 0;
};

class PatchSlot {
public:
    constexpr explicit PatchSlot(bool isSet = false) : isSet(isSet) {}

    bool IsSet() const { return isSet.load(std::memory_order_relaxed); }
    Ref<IPatch> Get() const;
    void Set(Ref<IPatch> replacement);

    /// Empties every slot, before the script state that filled them closes.
    static void ClearAll();

private:
    std::atomic<bool> isSet;
};

/// One overload of a method, or a constructor. It lasts as long as the process.
class REFLECT NAMED("System.Reflection.MethodInfo") Method final : public Object {
public:
    HIDDEN Method(const Type* declaringType, std::string name, const Type* returnType,
                  std::vector<Parameter> parameters, uint16_t flags, Thunk thunk);

    PROPERTY const std::string& Name() const { return name; }
    PROPERTY const Type* DeclaringType() const { return declaringType; }
    /// Null when the method returns nothing; a constructor returns its type.
    PROPERTY const Type* ReturnType() const { return returnType; }
    PROPERTY bool IsStatic() const { return flags & MemberFlags::Static; }
    PROPERTY bool IsPublic() const { return !(flags & MemberFlags::NonPublic); }
    PROPERTY bool IsConstructor() const { return flags & MemberFlags::Constructor; }
    PROPERTY bool IsSpecialName() const { return flags & MemberFlags::Special; }
    HIDDEN bool IsInherited() const { return flags & MemberFlags::Inherited; }
    /// True for an open generic method, which cannot be invoked itself.
    PROPERTY bool ContainsGenericParameters() const { return !thunk; }
    HIDDEN bool IsExtension() const { return flags & MemberFlags::Extension; }
    HIDDEN std::span<const Parameter> Parameters() const { return parameters; }

    /// The type parameters of an open generic method, or the type arguments of a closed one.
    HIDDEN std::span<const Type* const> GenericArguments() const { return genericArguments; }
    /// The registered instantiation for these type arguments, or null.
    HIDDEN const Method* MakeGeneric(std::span<const Type* const> arguments) const;

    /// Calls the method (see Thunk). A missing or wrong receiver, a wrong count or a wrong kind of argument raises.
    HIDDEN Value Invoke(Value& self, std::span<Value> args) const;
    HIDDEN Value InvokeStatic(std::span<Value> args) const;

    /// Null unless the class is patchable.
    HIDDEN PatchSlot* Slot() const { return flags & MemberFlags::HasPatchSlot ? &slot : nullptr; }
    /// "__Hotfix0_Init", "_c__Hotfix1_ctor".
    HIDDEN const std::string& SlotName() const { return slotName; }

    std::string ToString() const override;

private:
    friend class MemberList;

    const Type* declaringType;
    std::string name;
    const Type* returnType;
    std::vector<Parameter> parameters;
    size_t requiredCount = 0;
    uint16_t flags;
    Thunk thunk;
    std::vector<const Type*> genericArguments;
    std::vector<const Method*> instantiations;
    mutable PatchSlot slot;
    std::string slotName;
};

struct Field {
    using Getter = Value (*)(Value& self);
    using Setter = void (*)(Value& self, const Value& value);

    std::string name;
    const Type* declaringType = nullptr;
    const Type* type = nullptr;
    uint16_t flags = 0;
    Getter getter = nullptr;
    Setter setter = nullptr;

    bool IsStatic() const { return flags & MemberFlags::Static; }
    bool IsPublic() const { return !(flags & MemberFlags::NonPublic); }
    /// A constant, or a field that is const.
    bool IsReadOnly() const { return !setter; }
    /// Read-only, and the same at every read.
    bool IsConstant() const { return IsReadOnly() && !(flags & MemberFlags::Computed); }

    /// Both raise for a missing or wrong receiver; Set also for a read-only field or a value of the wrong kind.
    Value Get(Value& self) const;
    void Set(Value& self, const Value& value) const;
};

/// Its accessors are also among the type's methods, as "get_<name>" and "set_<name>".
struct Property {
    std::string name;
    const Type* type = nullptr;
    const Method* getter = nullptr;
    const Method* setter = nullptr;
    bool isSerialized = false;

    bool IsStatic() const { return getter->IsStatic(); }
    bool IsPublic() const { return getter->IsPublic(); }
};

/// Its accessors are also among the type's methods, as "add_<name>" and "remove_<name>".
struct EventInfo {
    std::string name;
    const Type* handlerType = nullptr;
    const Method* add = nullptr;
    const Method* remove = nullptr;

    bool IsStatic() const { return add->IsStatic(); }
    bool IsPublic() const { return add->IsPublic(); }
};

/// The members that one type declares itself, in declaration order. An indexer is its methods "get_Item" and
/// "set_Item"; operators are static methods with names such as "op_Addition" and "op_Implicit".
class MemberList {
public:
    explicit MemberList(const Type* owner) : owner(owner) {}

    std::vector<const Method*> constructors;
    std::vector<const Method*> methods;
    /// An enumeration has none: see Type::Enumerators.
    std::vector<Field> fields;
    std::vector<Property> properties;
    std::vector<EventInfo> events;

    /// Adds a constructor or method; the special ones also make up the properties and events.
    void Add(std::string name, const Type* returnType, std::vector<Parameter> parameters, uint16_t flags, Thunk thunk,
             std::vector<const Type*> genericArguments = {});

    /// Adds the interface's methods, except those whose name is taken.
    void Import(const MemberList& interface);

private:
    void NoteAccessor(const Method* method);

    const Type* owner;
    Method* lastDeclared = nullptr;
};

}

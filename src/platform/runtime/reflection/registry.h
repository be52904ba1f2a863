#pragma once

#include "platform/runtime/reflection/type.h"

namespace qx {

/// All reflected types of the process. The generated code fills it before main(); arrays, closed generic types and
/// delegate types join when they are first asked for. Any thread may call it.
class Registry {
public:
    /// See Type::GetType.
    static const Type* Find(std::string_view fullName);
    /// See Object::GetType.
    static const Type* OfClass(const std::type_info& cppType);
    /// The types known so far, in the order of their registration.
    static std::vector<const Type*> AllTypes();
    /// The generic definitions "<name>`1", "<name>`2" and so on.
    static std::vector<const Type*> GenericDefinitions(std::string_view name);
    /// The public extension methods whose first parameter is exactly this type.
    static std::vector<const Method*> ExtensionMethods(const Type* extended);
    static std::vector<NestedType> NestedTypes(const Type* outer);

    /// The type parameter at that position.
    static const Type* TypeParameter(int position);
    /// The delegate type of a signature; a null return type stands for none.
    static const Type* DelegateType(const Type* returnType, std::span<const Parameter> parameters);
    static const Type* ArrayType(const Type* element);
    static const Type* Close(const Type* definition, std::span<const Type* const> arguments);

    /// Adds a type, or returns the one that has its full name already.
    static const Type* Define(TypeDefinition definition);
    /// Adds the generic definition "<name>`<arity>", whose closed types `close` completes.
    static const Type* DefineGeneric(std::string_view name, int arity, void (*close)(TypeDefinition&));
    /// Lets a delegate type be found under a further name.
    static void DefineAlias(std::string fullName, TypeGetter type);
    /// Connects the generated types with their bases and interfaces.
    static void Link();

private:
    static void LinkType(Type& type);
};

// The registry fills in this order, all before the ordinary initialisers of statics.
#define QX_DEFINES_BUILT_IN_TYPES __attribute__((constructor(150)))
#define QX_DEFINES_GENERATED_TYPES __attribute__((constructor(160)))
#define QX_LINKS_TYPES __attribute__((constructor(170)))

}

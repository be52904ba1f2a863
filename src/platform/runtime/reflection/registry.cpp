/*
 * Keeps one Type for each dotted name in process-wide tables and builds arrays, delegates and
 * closed generic types the first time they are asked for. Find takes a name apart and calls itself
 * for the pieces, OfClass starts from a C++ class, and new types pass through Define, which enters
 * them in the tables. Link sets bases and interfaces once the classes are registered; a class
 * first met by OfClass is linked on the spot. One recursive lock guards the tables, as these
 * functions call each other while holding it.
 */
#include "platform/runtime/reflection/registry.h"

#include "platform/runtime/demangle.h"
#include "platform/runtime/reflection/built_in.h"
#include "platform/runtime/strings.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <unordered_map>

namespace qx {

namespace {

// Types are never freed, so scripts must not be able to nest them without end.
constexpr size_t maxNameLength = 2000;

struct Tables {
    std::recursive_mutex mutex;
    // In order of definition; a type's number is its index here plus one.
    std::vector<Type*> types;
    /// By dotted name, so that a nested type is found with "." or "+".
    std::unordered_map<std::string, const Type*> byName;
    std::unordered_map<const std::type_info*, const Type*> byClass;
    // Ordered, because NestedTypes walks the run of names that share a prefix.
    std::map<std::string, TypeGetter> aliases;
    std::multimap<std::string, const Type*> byOuterName;
};

// Created at first use and never destroyed, so it works during static initialisation in any order
// and while the process exits.
Tables& TheTables() {
    static auto& tables = *new Tables;
    return tables;
}

struct LockedTables {
    // Must stand before `lock`, whose initialiser reads it.
    Tables& tables = TheTables();
    std::lock_guard<std::recursive_mutex> lock{tables.mutex};
    Tables* operator->() const { return &tables; }
};

std::string Dotted(std::string_view name) {
    return Strings::Replace(name, "+", ".");
}

// Reads the bases from the type information of the Itanium C++ ABI: one record kind for a simple
// single base, another for several or virtual bases. A class without bases is neither and gives an
// empty list.
std::vector<const std::type_info*> DirectBases(const std::type_info& type) {
    std::vector<const std::type_info*> bases;
    if (const auto* single = dynamic_cast<const abi::__si_class_type_info*>(&type))
        bases.push_back(single->__base_type);
    if (const auto* multiple = dynamic_cast<const abi::__vmi_class_type_info*>(&type))
        for (const auto& base : std::span(&multiple->__base_info[0], multiple->__base_count))
            bases.push_back(base.__base_type);
    return bases;
}

/// The type arguments between the outermost square brackets.
std::vector<const Type*> FindArguments(std::string_view list) {
    std::vector<const Type*> arguments;
    int depth = 0;
    size_t start = 0;
    for (size_t i = 0; i <= list.size(); ++i) {
        // Only a comma outside inner brackets separates: "A[B,C],D" gives "A[B,C]" and "D". The
        // step at list.size() ends the last argument. An unknown name goes in as null, which Close
        // turns down.
        if (i == list.size() || (list[i] == ',' && depth == 0)) {
            arguments.push_back(Registry::Find(Strings::Trim(list.substr(start, i - start))));
            start = i + 1;
        } else {
            depth += (list[i] == '[') - (list[i] == ']');
        }
    }
    return arguments;
}

// Has no blanks, so "X[A, B]" and "X[A,B]" end up as the same type once Close has rebuilt the
// name.
std::string JoinedNames(std::span<const Type* const> types) {
    std::string names;
    for (const Type* type : types)
        names += (names.empty() ? "" : ",") + type->FullName();
    return names;
}

// Takes null, so that callers can pass on a failed lookup unchecked. The length test ends nesting:
// an element name of 1999 characters still gives an array, but that array's name has 2001 and can
// be no argument itself.
bool CanBeArgument(const Type* type) {
    return type && type->Kind() != TypeKind::StaticClass && type->FullName().size() < maxNameLength;
}

QX_LINKS_TYPES void LinkAtStart() {
    Registry::Link();
}

}

const Type* Registry::Find(std::string_view fullName) {
    if (fullName.size() > maxNameLength)
        return nullptr;
    const LockedTables tables;
    const std::string dotted = Dotted(fullName);
    if (const auto found = tables->byName.find(dotted); found != tables->byName.end())
        return found->second;
    // Aliases keep their "+", while `dotted` has none, so a lookup by key would miss nested ones;
    // hence the scan that lets "+" match ".".
    for (const auto& [alias, type] : tables->aliases)
        if (std::ranges::equal(alias, dotted, [](char a, char b) { return a == b || (a == '+' && b == '.'); }))
            return type();
    // Comes before the search for "[", so that "X[A][]" is an array of "X[A]" and "X[][]" an array
    // of "X[]".
    if (fullName.ends_with("[]"))
        return ArrayType(Find(fullName.substr(0, fullName.size() - 2)));
    const size_t open = fullName.find('[');
    if (open == std::string_view::npos || !fullName.ends_with(']'))
        return nullptr;
    // The first bracket opens the outermost list. In "X`1[A]" it is at 3, and the 6 - 3 - 2 = 1
    // character after it is the argument.
    const Type* definition = Find(fullName.substr(0, open));
    return definition ? Close(definition, FindArguments(fullName.substr(open + 1, fullName.size() - open - 2)))
                      : nullptr;
}

const Type* Registry::OfClass(const std::type_info& cppType) {
    thread_local constinit std::array<std::pair<const std::type_info*, const Type*>, 64> recent{};
    // A small cache for each thread, which answers without the lock. Classes whose type_info lie
    // 512 bytes apart share an entry and merely displace each other, as the whole address is
    // compared. Types are never freed, so a kept pointer stays valid.
    auto& entry = recent[reinterpret_cast<uintptr_t>(&cppType) / 8 % recent.size()];
    if (entry.first == &cppType)
        return entry.second;

    const LockedTables tables;
    if (!tables->byClass.contains(&cppType)) {
        std::string name = Strings::Replace(Demangle(cppType.name()), "(anonymous namespace)::", "");
        name = Strings::Replace(Strings::Replace(name, "qx::", ""), "::", ".");
        // Classes from different anonymous namespaces can come out with the same name, for which
        // Define would throw.
        if (tables->byName.contains(name))
            name += fmt::format("#{}", tables->types.size());
        Define({.fullName = name, .cppType = &cppType, .isPublic = false});
        // The lock is still held and the name was new, so the last type is the one just defined.
        // Link may have run already and would not reach it.
        LinkType(*tables->types.back());
    }
    entry = {&cppType, tables->byClass.at(&cppType)};
    return entry.second;
}

std::vector<const Type*> Registry::AllTypes() {
    const LockedTables tables;
    return {tables->types.begin(), tables->types.end()};
}

std::vector<const Type*> Registry::GenericDefinitions(std::string_view name) {
    const LockedTables tables;
    std::vector<const Type*> found;
    for (int arity = 1; arity <= BuiltIn::maxTypeParameters; ++arity)
        if (const auto entry = tables->byName.find(fmt::format("{}`{}", name, arity)); entry != tables->byName.end())
            found.push_back(entry->second);
    return found;
}

std::vector<const Method*> Registry::ExtensionMethods(const Type* extended) {
    // Gathered once, at the first call: a type with extension methods has to be defined before
    // that to be found.
    static const auto& all = *[] {
        auto* methods = new std::vector<const Method*>;
        for (const Type* type : AllTypes())
            if (type->definition.hasExtensionMethods)
                std::ranges::copy_if(type->Members().methods, std::back_inserter(*methods), &Method::IsExtension);
        return methods;
    }();
    std::vector<const Method*> found;
    std::ranges::copy_if(all, std::back_inserter(found), [&](const Method* method) {
        // Matches the first parameter's type exactly; extensions of a base or interface are not
        // included.
        return method->IsPublic() && method->Parameters()[0].type == extended;
    });
    return found;
}

std::vector<NestedType> Registry::NestedTypes(const Type* outer) {
    const LockedTables tables;
    std::vector<NestedType> found;
    const auto [first, last] = tables->byOuterName.equal_range(outer->FullName());
    for (auto entry = first; entry != last; ++entry)
        found.push_back({entry->second->Name(), entry->second, entry->second->definition.isPublic});
    const std::string prefix = outer->FullName() + "+";
    for (auto alias = tables->aliases.lower_bound(prefix);
         alias != tables->aliases.end() && alias->first.starts_with(prefix); ++alias)
        if (alias->first.find('+', prefix.size()) == std::string::npos && alias->second())
            found.push_back({alias->first.substr(prefix.size()), alias->second(), true});
    return found;
}

// Position 0 gives "T1". Define hands back the existing type on later calls, so all generic
// definitions share these parameters.
const Type* Registry::TypeParameter(int position) {
    return Define({.fullName = fmt::format("T{}", position + 1), .kind = TypeKind::GenericParameter});
}

const Type* Registry::DelegateType(const Type* returnType, std::span<const Parameter> parameters) {
    std::vector<const Type*> arguments;
    std::string references;
    for (const Parameter& parameter : parameters) {
        arguments.push_back(parameter.type);
        references += parameter.IsByReference() ? '&' : '-';
    }
    if (returnType)
        arguments.push_back(returnType);
    if (!std::ranges::all_of(arguments, CanBeArgument))
        return nullptr;
    const std::string family = returnType ? "System.Func" : "System.Action";
    // The return type comes last among the arguments, so a function from A to B is
    // "System.Func`2[A,B]". An arity that is not defined gives null through Find and Close.
    if (!arguments.empty() && references.find('&') == std::string::npos)
        return Close(Find(fmt::format("{}`{}", family, arguments.size())), arguments);

    TypeDefinition definition{.fullName = family};
    // The marks keep signatures apart that differ only in references: an action on A and a
    // reference to B is "System.Action[A,B]-&". With no arguments at all the name is plain
    // "System.Action".
    if (!arguments.empty())
        definition.fullName += fmt::format("[{}]{}", JoinedNames(arguments), references);
    BuiltIn::DescribeDelegate(definition, returnType, {parameters.begin(), parameters.end()});
    return Define(std::move(definition));
}

const Type* Registry::ArrayType(const Type* element) {
    if (!CanBeArgument(element))
        return nullptr;
    TypeDefinition definition{.fullName = element->FullName() + "[]", .kind = TypeKind::Array, .arguments = {element}};
    BuiltIn::DescribeArray(definition);
    return Define(std::move(definition));
}

const Type* Registry::Close(const Type* open, std::span<const Type* const> arguments) {
    if (!open || !open->IsGenericTypeDefinition() || arguments.size() != open->definition.arguments.size() ||
        !std::ranges::all_of(arguments, CanBeArgument))
        return nullptr;
    if (open->Kind() == TypeKind::Nullable && !arguments[0]->IsValueType())
        return nullptr;
    TypeDefinition closed{.fullName = fmt::format("{}[{}]", open->FullName(), JoinedNames(arguments)),
                          .genericDefinition = open,
                          .arguments = {arguments.begin(), arguments.end()}};
    // Fills in the rest of the definition for these arguments, the same function that
    // DefineGeneric runs on the open form. It runs even if the type exists already; Define then
    // drops the result.
    open->definition.close(closed);
    return Define(std::move(closed));
}

const Type* Registry::Define(TypeDefinition definition) {
    const LockedTables tables;
    // Reserves the name with a null type, which the last line of the function fills in.
    const auto [entry, isNew] = tables->byName.try_emplace(Dotted(definition.fullName));
    if (!isNew) {
        // Repeating a constructed type is normal and yields the first one; a second C++ class
        // under a taken name is an error.
        if (definition.cppType)
            throw std::logic_error("Two types are named " + definition.fullName);
        return entry->second;
    }
    auto* type = new Type(std::move(definition), static_cast<int>(tables->types.size()) + 1);
    tables->types.push_back(type);
    if (type->definition.cppType)
        tables->byClass[type->definition.cppType] = type;
    const std::string& name = type->FullName();
    // Splits at the last "+", so "A+B+C" is filed under "A+B". Names with a bracket are left out,
    // since their "+" may belong to an argument, as in "X`1[A+B]".
    if (const size_t plus = name.rfind('+'); plus != std::string::npos && name.find('[') == std::string::npos)
        tables->byOuterName.emplace(name.substr(0, plus), type);
    return entry->second = type;
}

const Type* Registry::DefineGeneric(std::string_view name, int arity, void (*close)(TypeDefinition&)) {
    const LockedTables tables;
    TypeDefinition open{.fullName = fmt::format("{}`{}", name, arity), .close = close};
    for (int position = 0; position < arity; ++position)
        open.arguments.push_back(TypeParameter(position));
    close(open);
    const Type* type = Define(std::move(open));
    // The definition names itself as its generic definition. This needs a name not defined before:
    // only then is the last type the new one.
    return tables->types.back()->definition.genericDefinition = type;
}

void Registry::DefineAlias(std::string fullName, TypeGetter type) {
    // The getter is stored, not called, so the type need not exist yet. The temporary holds the
    // lock until the end of the statement.
    LockedTables()->aliases[std::move(fullName)] = type;
}

// Needs all registered classes in the tables first, since LinkType passes over ancestors it does
// not find there.
void Registry::Link() {
    const LockedTables tables;
    for (Type* type : tables->types)
        if (type->definition.cppType)
            LinkType(*type);
    BuiltIn::DefineGenericTypes();
}

// Walks the ancestors level by level, nearest first, so the base is the nearest registered class:
// if C derives from B and B from A, and B is not registered, C gets A. Takes no lock itself; the
// caller must hold it.
void Registry::LinkType(Type& type) {
    const Tables& tables = TheTables();
    TypeDefinition& definition = type.definition;
    std::vector<const std::type_info*> ancestors = DirectBases(*definition.cppType);
    for (size_t i = 0; i < ancestors.size(); ++i) {
        // Done before the lookup, so the walk goes on through unregistered classes. The list grows
        // during the loop, which therefore counts by index.
        std::ranges::copy(DirectBases(*ancestors[i]), std::back_inserter(ancestors));
        const auto known = tables.byClass.find(ancestors[i]);
        if (known == tables.byClass.end())
            continue;
        const Type* ancestor = known->second;
        // Leaves out an interface that the type already has, through its base, another interface
        // or a second path.
        if (ancestor->IsInterface() && !ancestor->IsAssignableFrom(&type))
            definition.interfaces.push_back(ancestor);
        else if (!definition.base && ancestor->Kind() == TypeKind::Class)
            definition.base = ancestor;
    }
}

}

/*
 * Lists the uses that a sweep makes of a type's members, by walking its reflection data. TargetsOf
 * takes constructors first, then AddMethods and AddData append to the same list, each filtering by
 * visibility and by LeftOutBecause. ScriptPath and KindName turn types and kinds into the names
 * that the harness reads.
 */
#include "app/startup/sweep/sweep_targets.h"

#include <set>

namespace qx::Testing {

namespace {

using Kind = SweepTarget::Kind;
using Visibility = SweepTarget::Visibility;

std::vector<const Type*> TypesOf(std::span<const Parameter> parameters) {
    std::vector<const Type*> types;
    for (const Parameter& parameter : parameters)
        types.push_back(parameter.type);
    return types;
}

// Splits at each "+" outside square brackets, so that a nested type among generic arguments stays
// whole: "Outer+List`1[A+B]" gives "Outer" and "List`1[A+B]". The result holds at least one name,
// even for empty text.
std::vector<std::string> NestedNames(std::string_view name) {
    std::vector<std::string> names{""};
    int depth = 0;
    for (const char letter : name) {
        depth += letter == '[' ? 1 : letter == ']' ? -1 : 0;
        if (letter == '+' && depth == 0)
            names.emplace_back();
        else
            names.back() += letter;
    }
    return names;
}

Kind MethodKind(const Method& method) {
    // The names are tested before the plain static or instance choice; a static get_Item or
    // set_Item falls through to Static.
    if (method.Name() == "get_Item" && !method.IsStatic())
        return Kind::Index;
    if (method.Name() == "set_Item" && !method.IsStatic())
        return Kind::Store;
    if (method.Name().starts_with("op_"))
        return Kind::Operator;
    return method.IsStatic() ? Kind::Static : Kind::Method;
}

/// Whether the member belongs to the pass.
bool IsIn(bool isPublic, Visibility visibility) {
    return isPublic == (visibility == Visibility::Public);
}

void AddMethods(const Type& type, Visibility visibility, std::vector<SweepTarget>& targets) {
    const MemberList& members = type.Members();
    // Accessors are gathered first because AddData covers properties and events under their own
    // names; without this set they would be used a second time as plain methods. A missing
    // accessor adds a null, which matches no method.
    std::set<const Method*> accessors;
    for (const Property& property : members.properties)
        accessors.insert({property.getter, property.setter});
    for (const EventInfo& event : members.events)
        accessors.insert({event.add, event.remove});
    for (const Method* method : members.methods)
        if (IsIn(method->IsPublic(), visibility) && !method->ContainsGenericParameters() &&
            !accessors.contains(method) && !LeftOutBecause(type, method->Name()))
            targets.push_back({&type, MethodKind(*method), method->Name(), method->IsStatic(),
                               TypesOf(method->Parameters()), method->ReturnType()});
}

void AddData(const Type& type, Visibility visibility, std::vector<SweepTarget>& targets) {
    const MemberList& members = type.Members();
    for (const Property& property : members.properties) {
        if (!property.getter || LeftOutBecause(type, property.name))
            continue;
        if (IsIn(property.IsPublic(), visibility))
            targets.push_back({&type, Kind::Get, property.name, property.IsStatic(), {}, property.type});
        // The setter is judged by its own visibility: a public property with a non-public setter
        // gives its Get in the public pass and its Set in the other.
        if (property.setter && IsIn(property.setter->IsPublic(), visibility))
            targets.push_back({&type, Kind::Set, property.name, property.IsStatic(), {property.type}});
    }
    for (const Field& field : members.fields) {
        if (!IsIn(field.IsPublic(), visibility) || LeftOutBecause(type, field.name))
            continue;
        targets.push_back({&type, Kind::Get, field.name, field.IsStatic(), {}, field.type});
        if (!field.IsReadOnly())
            targets.push_back({&type, Kind::Set, field.name, field.IsStatic(), {field.type}});
    }
    for (const EventInfo& event : members.events)
        if (event.add && IsIn(event.IsPublic(), visibility) && !LeftOutBecause(type, event.name))
            targets.push_back({&type, Kind::Event, event.name, event.IsStatic(), {nullptr, event.handlerType}});
}

}

const char* KindName(Kind kind) {
    // Indexed by the enum's value, so the order must follow Kind's declaration: Get is 4, which
    // gives "get".
    constexpr const char* names[] = {"new", "static", "operator", "method", "get", "set", "index", "store", "event"};
    return names[static_cast<int>(kind)];
}

std::string ScriptPath(const Type& type) {
    std::string path;
    std::string_view name = type.FullName();
    // Only the namespace's dots become slashes. "Engine.UI.Image" in "Engine.UI" gives
    // "Engine/UI/" and leaves "Image"; dots inside generic arguments stay as they are.
    if (!type.Namespace().empty() && name.starts_with(type.Namespace() + ".")) {
        for (const char letter : type.Namespace())
            path += letter == '.' ? '/' : letter;
        path += '/';
        name.remove_prefix(type.Namespace().size() + 1);
    }
    for (const std::string& nested : NestedNames(name))
        path += nested + "/";
    // Drops the last slash; NestedNames gives at least one name, so there is one to drop.
    path.pop_back();
    return path;
}

bool IsSwept(const Type& type) {
    return !type.IsGenericParameter() && !type.ContainsGenericParameters() && !type.IsArray() &&
           !LeftOutBecause(type, "*");
}

std::vector<SweepTarget> TargetsOf(const Type& type, Visibility visibility) {
    std::vector<SweepTarget> targets;
    if (!IsSwept(type))
        return targets;
    // A constructor counts as static, as it needs no receiver, and its result is the type itself,
    // so that the new object can be kept.
    for (const Method* constructor : type.Members().constructors)
        if (IsIn(constructor->IsPublic(), visibility) && !LeftOutBecause(type, ".ctor"))
            targets.push_back({&type, Kind::New, ".ctor", true, TypesOf(constructor->Parameters()), &type});
    AddMethods(type, visibility, targets);
    AddData(type, visibility, targets);
    return targets;
}

}

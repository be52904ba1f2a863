#include "platform/runtime/reflection/generated.h"

#include "platform/runtime/console.h"
#include "platform/runtime/reflection/built_in.h"

#include <fmt/format.h>

namespace qx::Generated {

namespace {

/// The generator takes a class that is only forward-declared on trust; here it turns out whether it is reflected.
void ReportUnknownType(const Type& owner, const char* member, uint16_t flags) {
    if (!(flags & MemberFlags::NonPublic))
        Console::Error(fmt::format("{}.{} uses a type that is not reflected.", owner.FullName(), member));
}

void AddMethod(const MethodRecord& record, const Type& owner, MemberList& members) {
    std::vector<Parameter> parameters;
    for (const ParameterRecord& parameter : record.parameters)
        parameters.push_back({parameter.name, parameter.type(), parameter.flags});
    const Type* returnType = record.returnType ? record.returnType() : nullptr;
    if ((record.returnType && !returnType) || !std::ranges::all_of(parameters, &Parameter::type)) {
        ReportUnknownType(owner, record.name, record.flags);
        return;
    }
    std::vector<const Type*> genericArguments;
    for (const TypeGetter argument : record.genericArguments)
        genericArguments.push_back(argument());
    members.Add(record.name, returnType, std::move(parameters), record.flags, record.thunk,
                std::move(genericArguments));
}

void ListMembers(const TypeRecord& record, const Type& owner, MemberList& members) {
    for (const MethodRecord& method : record.methods)
        AddMethod(method, owner, members);
    std::erase_if(members.properties, [](const Property& property) { return !property.getter; });
    for (const FieldRecord& field : record.fields) {
        if (const Type* type = field.type())
            members.fields.push_back({field.name, &owner, type, field.flags, field.getter, field.setter});
        else
            ReportUnknownType(owner, field.name, field.flags);
    }
}

const Type* BaseOf(TypeKind kind) {
    switch (kind) {
    case TypeKind::Enum:
        return BuiltIn::EnumBase();
    case TypeKind::Struct:
        return BuiltIn::ValueTypeBase();
    case TypeKind::StaticClass:
        return TypeOf<Object>();
    default:
        return nullptr;
    }
}

}

void ThrowTooLong(size_t length, int count) {
    throw ArgumentException(fmt::format("An array of {} elements cannot take {}.", length, count));
}

const Type* Register(const TypeRecord& record, const TypeFacts& facts) {
    const auto isExtension = [](const MethodRecord& method) { return method.flags & MemberFlags::Extension; };
    return Registry::Define({
        .fullName = record.fullName,
        .kind = facts.kind,
        .cppType = facts.cppType,
        .base = BaseOf(facts.kind),
        .valueKind = facts.underlyingKind,
        .isAbstract = facts.isAbstract,
        .isWrapped = (record.flags & TypeRecord::Wrapped) != 0,
        .isPatchable = (record.flags & TypeRecord::Patchable) != 0,
        .isSerialized = (record.flags & TypeRecord::Serialized) != 0,
        .isPublic = !(record.flags & TypeRecord::NonPublic),
        .isMenuHidden = (record.flags & TypeRecord::MenuHidden) != 0,
        .hasExtensionMethods = std::ranges::any_of(record.methods, isExtension),
        .inlineSize = facts.inlineSize,
        .makeDefault = facts.makeDefault,
        .dropReferences = record.dropReferences,
        .enumerators = record.enumerators,
        .listMembers = [&record](const Type& owner, MemberList& members) { ListMembers(record, owner, members); },
    });
}

}

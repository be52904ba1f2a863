/*
 * Makes open generic types callable from scripts. Calls and selectors go to GenericHelper together
 * with the subject below, which says how a closed core becomes a result. Types, whether given or
 * inferred from a constructor, end in BindTypes, which closes the definition and caches the closed
 * type's core. GetTypeWrapper chooses the core for a name: one definition, a group of them, or
 * either beside a plain type.
 */
#include "script/dynamic/types/generic_types.h"

#include "script/dynamic/callables/generic_helper.h"

namespace qx {

namespace {

constexpr GenericHelper::Subject genericType{
    [](const Ref<ICallableCore>& closed, const Value&) -> Value {
        // The cast holds because each BindTypes of a type here gives a core from
        // ClrTypeCore::GetTypeCore, or null.
        return New<ClrTypeWrapper>(Cast<IClrTypeCore>(closed));
    },
    "Unable to determine types of the generic type from the calling args.",
    "Unable to determine types of the generic type from the calling args - empty args.",
};

/// A constructor of a definition. Inferring through it ends in the core of the closed type, whose call constructs.
class GenericConstructorCore final : public GenericCallableCore {
public:
    // The type parameters to infer belong to the definition and not to the constructor, so they
    // are passed along with it.
    GenericConstructorCore(ClrGenericTypeCore& owner, const Method* constructor)
        : GenericCallableCore(constructor, Types(owner.BindingType()->GenericArguments())), _GenericTypeCore(owner) {}

    Ref<ICallableCore> BindTypes(const Types& genericTypes) override {
        return _GenericTypeCore.BindTypes(genericTypes);
    }

private:
    // A plain reference, since the owner holds this core in _Constructors and a Ref back would
    // close a cycle.
    ClrGenericTypeCore& _GenericTypeCore;
};

Ref<OpenTypeCore> CoreOfDefinition(const Type* definition) {
    // The definition must still have open type parameters: for other types GetTypeCore builds a
    // ClrTypeCore, which is no OpenTypeCore.
    return Cast<OpenTypeCore>(Ref(ClrTypeCore::GetTypeCore(definition)));
}

}

CallResults OpenTypeCore::Call(Value& target, Arguments args) {
    return GenericHelper::CallOpen(genericType, *this, target, args);
}

Ref<BaseDynamic> OpenTypeCore::CreateOverloadSelector(const Value& target) {
    return GenericHelper::CreateSelector(genericType, this, target);
}

ClrGenericTypeCore::ClrGenericTypeCore(const Type* definition) : definition(definition) {
    for (const Method* constructor : definition->Members().constructors)
        if (constructor->IsPublic())
            _Constructors.push_back(New<GenericConstructorCore>(*this, constructor));
    // DetermineTypes hands the constructors to FirstDetermined in this order. The sort keeps
    // constructors that compare equal as they were listed.
    SortByComparison(_Constructors, [](const auto& a, const auto& b) {
        return GenericHelper::CompareGenericParamTypes(a->ParamTypes(), b->ParamTypes());
    });
}

Ref<ICallableCore> ClrGenericTypeCore::BindTypes(const Types& genericTypes) {
    if (const std::optional<Ref<ICallableCore>> known = _BindedGenericCache.Find(genericTypes))
        return *known;
    // A null from MakeGeneric is not cached, so the same types are tried afresh on the next call.
    const Type* closed = definition->MakeGeneric(genericTypes);
    return closed ? _BindedGenericCache.Store(genericTypes, ClrTypeCore::GetTypeCore(closed)) : nullptr;
}

GroupGenericTypeCore::GroupGenericTypeCore(std::span<const Type* const> definitions) {
    std::ranges::transform(definitions, std::back_inserter(_GenericTypeCores), CoreOfDefinition);
}

Ref<ICallableCore> GroupGenericTypeCore::BindTypes(const Types& genericTypes) {
    // The number of types selects the definition. With definitions of one and two parameters, two
    // types go to the second, and three give null.
    for (const Ref<OpenTypeCore>& core : _GenericTypeCores)
        if (std::ssize(core->BindingType()->GenericArguments()) == genericTypes.Count())
            return core->BindTypes(genericTypes);
    return nullptr;
}

ClrTypeCoreWithGeneric::ClrTypeCoreWithGeneric(Ref<IClrTypeCore> normalCore, Ref<OpenTypeCore> genericCore)
    : _NormalCore(std::move(normalCore)), _GenericCore(std::move(genericCore)) {}

CallResults ClrTypeCoreWithGeneric::Call(Value& target, Arguments args) {
    return GenericHelper::CallPlainOrOpen(genericType, *_NormalCore, *_GenericCore, target, args);
}

Ref<BaseDynamic> ClrTypeCoreWithGeneric::CreateOverloadSelector(const Value& target) {
    return GenericHelper::CreateSelector(genericType, _GenericCore, target, _NormalCore);
}

Ref<ClrTypeWrapper> GenericHelper::GetTypeWrapper(const Type* plainType, std::span<const Type* const> definitions) {
    if (definitions.empty())
        return plainType ? New<ClrTypeWrapper>(plainType) : nullptr;
    // A single definition keeps its own core, whose BindingType is not null, so its wrapper binds
    // the definition. A group has no BindingType, and its wrapper binds itself.
    const Ref<OpenTypeCore> open =
        definitions.size() == 1 ? CoreOfDefinition(definitions[0]) : New<GroupGenericTypeCore>(definitions);
    if (!plainType)
        return New<ClrTypeWrapper>(open);
    return New<ClrTypeWrapper>(New<ClrTypeCoreWithGeneric>(ClrTypeCore::GetTypeCore(plainType), open));
}

}

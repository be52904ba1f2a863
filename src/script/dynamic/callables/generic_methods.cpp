#include "script/dynamic/callables/generic_methods.h"

#include "foundation/logging/log.h"
#include "script/dynamic/callables/clr_callable.h"
#include "script/dynamic/callables/generic_helper.h"
#include "script/dynamic/model/dynamic_helper.h"

namespace qx {

namespace {

constexpr GenericHelper::Subject genericMethod{
    "method",
    [](const Ref<ICallableCore>& closed, const Value& target) -> Value { return New<ClrCallable>(closed, target); }};

}

GenericCallableCore::GenericCallableCore(const Method* method, Types genericParams)
    : UniqueCallableCore(method), genericParams(std::move(genericParams)) {}

Ref<ICallableCore> GenericCallableCore::BindTypes(const Types& genericTypes) {
    if (genericTypes.Count() != genericParams.Count())
        return nullptr;
    const Method* closed = method->MakeGeneric(genericTypes);
    if (!closed) {
        Log::Info("Unable to bind types to generic method.");
        return nullptr;
    }
    return bound.FindOrMake(genericTypes, [&] { return New<UniqueCallableCore>(closed); });
}

/// Null for a surplus argument.
const Type* GenericCallableCore::DeclaredTypeAt(int position, const Types& types) const {
    if (variadicPosition < 0 || position < variadicPosition)
        return paramTypes[position];
    const Type* arrayType = paramTypes[variadicPosition];
    const bool isWholeArray = types.Count() == paramTypes.Count() && types[position]->IsArray();
    return isWholeArray ? arrayType : arrayType->GetElementType();
}

Ref<ICallableCore> GenericCallableCore::DetermineTypes(const Types& types) {
    GenericHelper::Determined determined;
    for (int i = 0; i < types.Count(); ++i) {
        if (!types[i])
            continue;
        const Type* declared = DeclaredTypeAt(i, types);
        if (!declared || !GenericHelper::DetermineGenericTypeArg(declared, types[i], determined))
            return nullptr;
        if (!declared->ContainsGenericParameters() && !DynamicHelper::CanConvertRaw(types[i], declared))
            return nullptr;
    }
    Types genericTypes;
    for (const Type* parameter : genericParams)
        genericTypes.Add(determined[parameter]);
    return genericTypes.Contains(nullptr) ? nullptr : BindTypes(genericTypes);
}

CallResults GenericCallableCore::Call(Value& target, Arguments args) {
    return GenericHelper::CallOpen(genericMethod, *this, target, args);
}

Ref<BaseDynamic> GenericCallableCore::CreateOverloadSelector(const Value& target) {
    return GenericHelper::CreateSelector(genericMethod, this, target);
}

GroupGenericCore::GroupGenericCore(std::span<const Method* const> methods) {
    for (const Method* method : methods)
        overloads.push_back(New<GenericCallableCore>(method));
    SortByComparison(overloads, [](const auto& a, const auto& b) {
        const int byCount = a->GenericParamCount() - b->GenericParamCount();
        return byCount != 0 ? byCount : GenericHelper::CompareGenericParamTypes(a->ParamTypes(), b->ParamTypes());
    });
}

Ref<ICallableCore> GroupGenericCore::BindTypes(const Types& genericTypes) {
    std::vector<Ref<UniqueCallableCore>> closed;
    for (const Ref<GenericCallableCore>& overload : overloads)
        if (const Ref<ICallableCore> core = overload->BindTypes(genericTypes))
            closed.push_back(Cast<UniqueCallableCore>(core));
    if (closed.size() > 1)
        return New<GroupCallableCore>(std::move(closed));
    return closed.empty() ? nullptr : closed[0];
}

Ref<ICallableCore> GroupGenericCore::DetermineTypes(const Types& types) {
    return FirstDetermined(overloads, types);
}

CallResults GroupGenericCore::Call(Value& target, Arguments args) {
    return GenericHelper::CallOpen(genericMethod, *this, target, args);
}

Ref<BaseDynamic> GroupGenericCore::CreateOverloadSelector(const Value& target) {
    return GenericHelper::CreateSelector(genericMethod, this, target);
}

CallableCoreWithGeneric::CallableCoreWithGeneric(Ref<ICallableCore> normalCore, Ref<IGenericCore> genericCore)
    : normalCore(std::move(normalCore)), genericCore(std::move(genericCore)) {}

CallResults CallableCoreWithGeneric::Call(Value& target, Arguments args) {
    return GenericHelper::CallPlainOrOpen(genericMethod, *normalCore, *genericCore, target, args);
}

Ref<BaseDynamic> CallableCoreWithGeneric::CreateOverloadSelector(const Value& target) {
    return GenericHelper::CreateSelector(genericMethod, genericCore, target, normalCore);
}

}

#include "script/dynamic/callables/generic_methods.h"

#include "foundation/logging/log.h"
#include "script/dynamic/callables/clr_callable.h"
#include "script/dynamic/callables/generic_helper.h"
#include "script/dynamic/model/dynamic_helper.h"

namespace qx {

namespace {

constexpr GenericHelper::Subject genericMethod{
    [](const Ref<ICallableCore>& closed, const Value& target) -> Value { return New<ClrCallable>(closed, target); },
    "Unable to determine types of the generic method from the calling args.",
    "Unable to determine types of the generic method from the calling args - empty args.",
};

}

GenericCallableCore::GenericCallableCore(const Method* method, Types genericParams)
    : UniqueCallableCore(method), _GenericParams(std::move(genericParams)) {}

Ref<ICallableCore> GenericCallableCore::BindTypes(const Types& genericTypes) {
    if (genericTypes.Count() != _GenericParams.Count())
        return nullptr;
    const Method* closed = method->MakeGeneric(genericTypes);
    if (!closed) {
        Log::Info("Unable to bind types to generic method.");
        return nullptr;
    }
    return _BindedGenericCache.FindOrMake(genericTypes, [&] { return New<UniqueCallableCore>(closed); });
}

/// Null for a surplus argument.
const Type* GenericCallableCore::DeclaredTypeAt(int position, const Types& types) const {
    if (_LastIsParams < 0 || position < _LastIsParams)
        return _MethodParamTypes[position];
    const Type* arrayType = _MethodParamTypes[_LastIsParams];
    const bool isWholeArray = types.Count() == _MethodParamTypes.Count() && types[position]->IsArray();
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
    for (const Type* parameter : _GenericParams)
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
        _SeqCache.push_back(New<GenericCallableCore>(method));
    SortByComparison(_SeqCache, [](const auto& a, const auto& b) {
        const int byCount = a->GenericParamCount() - b->GenericParamCount();
        return byCount != 0 ? byCount : GenericHelper::CompareGenericParamTypes(a->ParamTypes(), b->ParamTypes());
    });
}

Ref<ICallableCore> GroupGenericCore::BindTypes(const Types& genericTypes) {
    std::vector<Ref<UniqueCallableCore>> closed;
    for (const Ref<GenericCallableCore>& overload : _SeqCache)
        if (const Ref<ICallableCore> core = overload->BindTypes(genericTypes))
            closed.push_back(Cast<UniqueCallableCore>(core));
    if (closed.size() > 1)
        return New<GroupCallableCore>(std::move(closed));
    return closed.empty() ? nullptr : closed[0];
}

Ref<ICallableCore> GroupGenericCore::DetermineTypes(const Types& types) {
    return FirstDetermined(_SeqCache, types);
}

CallResults GroupGenericCore::Call(Value& target, Arguments args) {
    return GenericHelper::CallOpen(genericMethod, *this, target, args);
}

Ref<BaseDynamic> GroupGenericCore::CreateOverloadSelector(const Value& target) {
    return GenericHelper::CreateSelector(genericMethod, this, target);
}

CallableCoreWithGeneric::CallableCoreWithGeneric(Ref<ICallableCore> normalCore, Ref<IGenericCore> genericCore)
    : _NormalCore(std::move(normalCore)), _GenericCore(std::move(genericCore)) {}

CallResults CallableCoreWithGeneric::Call(Value& target, Arguments args) {
    return GenericHelper::CallPlainOrOpen(genericMethod, *_NormalCore, *_GenericCore, target, args);
}

Ref<BaseDynamic> CallableCoreWithGeneric::CreateOverloadSelector(const Value& target) {
    return GenericHelper::CreateSelector(genericMethod, _GenericCore, target, _NormalCore);
}

}

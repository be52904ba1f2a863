#include "script/dynamic/callables/clr_callable.h"

#include "script/dynamic/callables/generic_methods.h"
#include "script/dynamic/callables/overloads.h"
#include "script/dynamic/model/dynamic_helper.h"
#include "script/dynamic/types/wrappers.h"

namespace qx {

using DynamicHelper::UnwrapDynamic;

namespace {

class CallableRebinder final : public NoBindingDynamic {
public:
    explicit CallableRebinder(Ref<ICallableCore> core) : _Core(std::move(core)) {}

    CallResults Call(Arguments args) override {
        return args.empty() ? std::nullopt : CallableHelper::Selected(_Core, UnwrapDynamic(args[0]));
    }

private:
    const Ref<ICallableCore> _Core;
};

const UniqueCallableCore* SingleMethodOf(const ICallableCore* core) {
    return core && typeid(*core) == typeid(UniqueCallableCore) ? static_cast<const UniqueCallableCore*>(core) : nullptr;
}

}

ClrCallable::ClrCallable(Ref<ICallableCore> core, Value target)
    : _Core(std::move(core)), singleMethod(SingleMethodOf(_Core.Get())), _Target(std::move(target)) {}

void ClrCallable::ShareTargetWith(Ref<ClrObjectWrapper> wrapper) {
    targetOwner = std::move(wrapper);
}

Value& ClrCallable::Target() {
    return targetOwner ? targetOwner->StoredBinding() : _Target;
}

CallResults ClrCallable::Call(Arguments args) {
    return CallableHelper::CallUnwrapped(*_Core, Target(), args);
}

Value ClrCallable::GetFieldImp(const Value& key) {
    if (key.IsNull())
        return nullptr;
    const Value name = UnwrapDynamic(key);
    if (name.IsString()) {
        if (name.AsString() == "___ol")
            return _Core->CreateOverloadSelector(Target());
        if (name.AsString() == "___bind")
            return New<CallableRebinder>(_Core);
        if (Value& delegate = StoredBinding(); !delegate.IsNull())
            return ClrTypeCore::GetTypeCore(delegate.GetType())->GetFieldFor(delegate, name);
    }
    return BaseDynamic::GetFieldImp(key);
}

namespace CallableHelper {

Ref<ICallableCore> CreateCallableCore(std::span<const Method* const> methods) {
    std::vector<const Method*> open;
    std::vector<const Method*> plain;
    for (const Method* method : methods)
        (method->ContainsGenericParameters() ? open : plain).push_back(method);

    Ref<ICallableCore> normalCore = PackedCallableCore::Create(plain);
    if (open.empty())
        return normalCore;
    const Ref<ICallableCore> genericCore =
        open.size() == 1 ? Ref<ICallableCore>(New<GenericCallableCore>(open[0])) : New<GroupGenericCore>(open);
    return normalCore ? New<CallableCoreWithGeneric>(normalCore, Cast<IGenericCore>(genericCore)) : genericCore;
}

Ref<ClrCallable> WrapDelegate(const Ref<DelegateObject>& delegate) {
    if (!delegate)
        return nullptr;
    const std::span<const Ref<Callee>> callees = delegate->Callees();
    const Ref<DelegateObject> last =
        callees.size() == 1 ? delegate : New<DelegateObject>(delegate->GetType(), callees.back());
    const Ref<ClrCallable> callable = New<ClrCallable>(New<UniqueCallableCore>(&*delegate->Method()), last);
    callable->Binding(delegate);
    return callable;
}

CallResults CallUnwrapped(ICallableCore& core, Value& target, Arguments args) {
    if (std::ranges::none_of(args, &Value::AsObject))
        return core.Call(target, args);
    ValueList unwrapped;
    for (const Value& argument : args)
        unwrapped.emplace_back(UnwrapDynamic(argument));
    return core.Call(target, unwrapped);
}

CallResults Selected(const Ref<ICallableCore>& core, const Value& target) {
    return core ? OneResult(New<ClrCallable>(core, target)) : std::nullopt;
}

Value UnwrapReturnValues(const CallResults& results) {
    return UnwrapDynamic(FirstResult(results));
}

Value UnwrapReturnValues(const CallResults& results, const Type* type) {
    return DynamicHelper::ConvertType(UnwrapReturnValues(results), type);
}

}

}
